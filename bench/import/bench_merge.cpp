// Times personalising and grouping a 32,767-row worksheet (each row's text from a
// template, recipients with identical texts put into batches of 50) against the
// import itself of the number column of the same workbook, in the same run.
//   bench_merge [work folder]
#include <xlsxwriter.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>

#include "import/MergeRows.h"
#include "import/PhoneImport.h"
#include "sending/TextGroups.h"
#include "workbooks/WorkbookReaders.h"

using namespace tarnwick;

namespace {

constexpr int kRows = 32767;  // headings in row 1, people below
constexpr int kRuns = 20;

// Number, name (one of 400), town (one of 20): many texts share, many do not.
bool writeXlsx(const QString &path) {
    lxw_workbook *book = workbook_new(path.toLocal8Bit().constData());
    lxw_worksheet *sheet = workbook_add_worksheet(book, "Sheet1");
    worksheet_write_string(sheet, 0, 0, "Mobile", nullptr);
    worksheet_write_string(sheet, 0, 1, "Name", nullptr);
    worksheet_write_string(sheet, 0, 2, "Town", nullptr);
    for (int i = 1; i < kRows; ++i) {
        const auto row = static_cast<lxw_row_t>(i);
        worksheet_write_number(sheet, row, 0, 13000000000.0 + 97.0 * i, nullptr);
        worksheet_write_string(sheet, row, 1, QStringLiteral("Name%1").arg(i % 400).toUtf8().constData(),
                               nullptr);
        worksheet_write_string(sheet, row, 2, QStringLiteral("Town%1").arg(i % 20).toUtf8().constData(),
                               nullptr);
    }
    return workbook_close(book) == LXW_NO_ERROR;
}

}  // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir temp;
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : temp.path();
    if (!QDir().mkpath(dir)) {
        std::fprintf(stderr, "cannot make the work folder %s\n", qPrintable(dir));
        return 1;
    }
    const QString xlsx = QDir(dir).filePath(QStringLiteral("people.xlsx"));
    if (!writeXlsx(xlsx)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(xlsx));
        return 1;
    }
    const std::unique_ptr<WorkbookReader> reader = makeWorkbookReader();
    const ImportFields fields{xlsx, QStringLiteral("Sheet1"), QStringLiteral("A"), QStringLiteral("1"),
                              QString::number(kRows)};
    const QString templateText =
        QStringLiteral("Dear {name}, your order in {Town} is ready. Reply STOP to end.");

    // Reading the two other columns (each whole), once, for the personalising below.
    std::optional<MergeRows> rows;
    {
        ImportOutcome outcome;
        rows = readMergeRows(reader.get(), fields, QList<int>{2, 3}, outcome);
    }
    if (!rows) {
        std::fprintf(stderr, "the rows could not be read\n");
        return 1;
    }

    // Taken in turns, so that both see the same load of the machine: the import of the
    // number column (the baseline), personalising and grouping (each row's text, then
    // batches by text), and reading the two other columns.
    QString importResult;
    int imported = 0;
    int recipients = 0;
    qsizetype batches = 0;
    double importTime = 1e9;
    double mergeTime = 1e9;
    double readTime = 1e9;
    const auto timed = [](double &fastest, const std::function<void()> &work) {
        QElapsedTimer timer;
        timer.start();
        work();
        fastest = std::min(fastest, timer.nsecsElapsed() / 1e9);
    };
    for (int run = 0; run < kRuns; ++run) {
        timed(importTime, [&] {
            const ImportOutcome outcome = importNumbers(reader.get(), fields, importResult);
            imported = outcome.count.value_or(0);
        });
        timed(mergeTime, [&] {
            const Personalised p = personalise(*rows, templateText, false);
            const QList<TextBatch> grouped = batchesByText(p.recipients);
            recipients = int(p.recipients.size());
            batches = grouped.size();
        });
        timed(readTime, [&] {
            ImportOutcome outcome;
            readMergeRows(reader.get(), fields, QList<int>{2, 3}, outcome);
        });
    }
    const qsizetype texts = groupsByText(personalise(*rows, templateText, false).recipients).size();
    if (recipients != kRows - 1 || imported < kRows - 1) {
        std::fprintf(stderr, "read too little: %d recipients, %d imported\n", recipients, imported);
        return 1;
    }
    std::printf("rows: %d (headings + %d people), %lld distinct texts, %lld batches, best of %d runs\n",
                kRows, recipients, static_cast<long long>(texts), static_cast<long long>(batches), kRuns);
    std::printf("import of the number column          %.4f s (baseline)\n", importTime);
    std::printf("personalising and grouping           %.4f s   ratio %.2f of the import\n", mergeTime,
                mergeTime / importTime);
    std::printf("reading the two other columns        %.4f s   ratio %.2f of the import\n", readTime,
                readTime / importTime);
    return 0;
}
