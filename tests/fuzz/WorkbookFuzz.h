#pragma once

#include <QFileInfo>
#include <QStringList>
#include <memory>

#include "FuzzSupport.h"
#include "import/PhoneImport.h"
#include "workbooks/WorkbookReaders.h"

namespace tarnwick::fuzz {

// Opens the input as a workbook file of that name through the program's reader
// (which picks the format by content, as for the user's files) and reads what an
// import would: a few sheets by name, and the cells of their first rows and
// columns sorted into numbers and repeats.
inline int readExistingWorkbook(const QString &path) {
    const QString fileName = QFileInfo(path).fileName();
    static const std::unique_ptr<WorkbookReader> reader = makeWorkbookReader();
    const std::unique_ptr<Workbook> book = reader->open(path);
    if (!book) {
        return 0;
    }
    static const QStringList columns = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                                        QStringLiteral("D"), QStringLiteral("E"), QStringLiteral("F")};
    const QStringList sheetNames = {QStringLiteral("Sheet1"), QStringLiteral("sheet2"),
                                    QFileInfo(fileName).completeBaseName()};
    for (const QString &name : sheetNames) {
        const std::unique_ptr<Worksheet> sheet = book->sheet(name);
        if (!sheet) {
            continue;
        }
        FUZZ_CHECK(!sheet->cell(0, QStringLiteral("A")));
        FUZZ_CHECK(!sheet->cell(1, QString()));
        FUZZ_CHECK(!sheet->cell(1, QStringLiteral("XFE")));
        sheet->cell(65536, QStringLiteral("XFD"));
        for (const QString &column : columns) {
            NumberCollector numbers;
            for (int row = 1; row <= 40; ++row) {
                const std::optional<CellValue> cell = sheet->cell(row, column);
                if (!cell) {
                    continue;
                }
                const std::optional<QString> text = cellText(*cell);
                if (!text) {
                    continue;
                }
                if (row == 1) {
                    numbers.start(*text);
                } else if (checkPhone(*text)) {
                    numbers.add(*text);
                }
            }
            numbers.repeats();
        }
    }
    return 0;
}

inline int readWorkbook(const QString &fileName, const std::uint8_t *data, std::size_t size) {
    return readExistingWorkbook(writeInput(fileName, data, size));
}

}  // namespace tarnwick::fuzz
