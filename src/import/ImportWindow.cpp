/*
 * Moves the five import fields between the window's boxes, the shared AppState and a small text
 * file, and supplies the sample values and the joined number list. keepImportFields trims the
 * boxes' texts into the state; ReadWritePath saves them from there or loads them back, and
 * storedImportFields hands them out.
 */
#include "import/ImportWindow.h"

#include <QDir>
#include <QFileInfo>

#include "core/Blanks.h"
#include "core/TextFile.h"

namespace tarnwick {

QString getFilePath(const QString &path) {
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    if (slash < 0) {
        return QDir::homePath() + QLatin1Char('/');
    }
    return path.left(slash + 1);
}

TextFile::Result ReadWritePath(std::int16_t write, const ProgramFolder &folder, AppState &state) {
    const QString path = folder.file(kImportPathFile);
    // This order is the file's line order for loading and saving alike; changing it would put the
    // lines of existing files into the wrong fields.
    QString *fields[] = {&state.ImportFile, &state.ImportSheet, &state.ImportColumn, &state.ImportFirstRow,
                         &state.ImportLastRow};
    if (write == 0) {
        const std::optional<QStringList> lines = TextFile::readLines(path);
        if (lines) {
            for (qsizetype i = 0; i < 5 && i < lines->size(); ++i) {
                *fields[i] = lines->at(i);
            }
        }
        return {true, {}};
    }
    QStringList lines;
    for (const QString *field : fields) {
        lines.append(*field);
    }
    return TextFile::writeLines(path, lines);
}

ImportFields storedImportFields(const AppState &state) {
    return {state.ImportFile, state.ImportSheet, state.ImportColumn, state.ImportFirstRow,
            state.ImportLastRow};
}

void keepImportFields(const ImportFields &boxes, AppState &state) {
    state.ImportFile = trimBlanks(boxes.file);
    state.ImportSheet = trimBlanks(boxes.sheet);
    state.ImportColumn = trimBlanks(boxes.column);
    state.ImportFirstRow = trimBlanks(boxes.firstRow);
    state.ImportLastRow = trimBlanks(boxes.lastRow);
}

std::optional<ImportFields> sampleImportFields(const ProgramFolder &folder) {
    const QString sample = folder.sampleWorkbook();
    if (!QFileInfo::exists(sample)) {
        return std::nullopt;
    }
    return ImportFields{sample, QStringLiteral("Sheet1"), QStringLiteral("B"), QStringLiteral("2"),
                        QStringLiteral("9")};
}

QString appendImported(const QString &numberBox, const QString &importResult) {
    // A box with nothing but blanks is replaced, so the list does not begin with a stray comma;
    // otherwise "1,2" and "3" give "1,2,3".
    if (trimBlanks(numberBox).isEmpty()) {
        return importResult;
    }
    return numberBox + QLatin1Char(',') + importResult;
}

}  // namespace tarnwick
