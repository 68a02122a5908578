// Times the whole import (open, read, check, duplicates) of a 32,767-row column
// in .xlsx and .xls, and python3-openpyxl (read-only) and python3-xlrd reading
// the same column of the same files in the same run; and the peak memory of each
// process.
//   bench_import [work folder]
#include <xlsxwriter.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "import/PhoneImport.h"
#include "workbooks/WorkbookReaders.h"

using namespace tarnwick;

namespace {

constexpr int kRows = 32767;  // a heading in row 1, numbers below
constexpr int kRuns = 10;

// Distinct 11-digit numbers with every 50th row repeating an earlier one.
std::vector<qint64> numbers() {
    QRandomGenerator random(1234);
    std::vector<qint64> out;
    for (int i = 0; i < kRows - 1; ++i) {
        if (i > 0 && i % 50 == 0) {
            out.push_back(out[random.bounded(i)]);
        } else {
            out.push_back(13000000000LL + 97LL * i + random.bounded(97));
        }
    }
    return out;
}

bool writeXlsx(const QString &path, const std::vector<qint64> &values) {
    lxw_workbook *book = workbook_new(path.toLocal8Bit().constData());
    lxw_worksheet *sheet = workbook_add_worksheet(book, "Sheet1");
    worksheet_write_string(sheet, 0, 1, "Mobile", nullptr);
    for (std::size_t i = 0; i < values.size(); ++i) {
        worksheet_write_number(sheet, static_cast<lxw_row_t>(i + 1), 1, static_cast<double>(values[i]),
                               nullptr);
    }
    return workbook_close(book) == LXW_NO_ERROR;
}

bool python(const QString &script, const QStringList &args, QString *out = nullptr) {
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), QStringList{QStringLiteral("-c"), script} + args);
    if (!p.waitForFinished(600000) || p.exitCode() != 0) {
        std::fprintf(stderr, "python failed: %s\n", p.readAllStandardError().constData());
        return false;
    }
    if (out) {
        *out = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    }
    return true;
}

const char *kWriteXls = R"(
import sys, xlwt
book = xlwt.Workbook(); sheet = book.add_sheet("Sheet1"); sheet.write(0, 1, "Mobile")
for i, line in enumerate(open(sys.argv[1])):
    sheet.write(i + 1, 1, int(line))
book.save(sys.argv[2])
)";

// The best of ten runs, in seconds, of reading column B (rows 1 to 32767).
const char *kOpenpyxl = R"(
import sys, time, openpyxl
best = 1e9
for _ in range(10):
    t = time.perf_counter()
    book = openpyxl.load_workbook(sys.argv[1], read_only=True)
    column = [row[0] for row in book["Sheet1"].iter_rows(min_row=1, max_row=32767, min_col=2, max_col=2, values_only=True)]
    book.close()
    best = min(best, time.perf_counter() - t)
import resource
print(best, resource.getrusage(resource.RUSAGE_SELF).ru_maxrss)
)";

const char *kXlrd = R"(
import sys, time, xlrd
best = 1e9
for _ in range(10):
    t = time.perf_counter()
    book = xlrd.open_workbook(sys.argv[1])
    column = book.sheet_by_name("Sheet1").col_values(1, 0, 32767)
    book.release_resources()
    best = min(best, time.perf_counter() - t)
import resource
print(best, resource.getrusage(resource.RUSAGE_SELF).ru_maxrss)
)";

double importSeconds(WorkbookReader &reader, const QString &path, QString &list) {
    double best = 1e9;
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer timer;
        timer.start();
        QString importResult;
        // The last row, 32767, ends in the row-counter failure after every row was read.
        importNumbers(&reader, {path, "Sheet1", "B", "1", QString::number(kRows)}, importResult);
        best = std::min(best, timer.nsecsElapsed() / 1e9);
        list = importResult;
    }
    return best;
}

// The wall time of one run of a program, its output thrown away; negative when it
// cannot be started or does not end with 0.
double runSeconds(const QStringList &command) {
    std::vector<QByteArray> args;
    for (const QString &a : command) {
        args.push_back(a.toLocal8Bit());
    }
    std::vector<char *> argv;
    for (QByteArray &a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    QElapsedTimer timer;
    timer.start();
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        return -1;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    const double seconds = timer.nsecsElapsed() / 1e9;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1;
}

// The median of that many runs (the machine is shared: single runs vary).
double medianSeconds(const QStringList &command, int runs) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const double t = runSeconds(command);
        if (t < 0) {
            std::fprintf(stderr, "failed: %s\n", qPrintable(command.join(QLatin1Char(' '))));
            return -1;
        }
        times.push_back(t);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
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
    const std::vector<qint64> values = numbers();
    const QString list = dir + "/numbers.txt";
    {
        QFile f(list);
        if (!f.open(QIODevice::WriteOnly)) {
            return 1;
        }
        for (qint64 v : values) {
            f.write(QByteArray::number(v) + '\n');
        }
    }
    const QString xlsx = dir + "/column.xlsx";
    const QString xls = dir + "/column.xls";
    if (!writeXlsx(xlsx, values) || !python(QString::fromUtf8(kWriteXls), {list, xls})) {
        return 1;
    }

    const std::unique_ptr<WorkbookReader> reader = makeWorkbookReader();
    QString xlsxList, xlsList;
    const double ownXlsx = importSeconds(*reader, xlsx, xlsxList);
    const double ownXls = importSeconds(*reader, xls, xlsList);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const long ownPeak = usage.ru_maxrss;  // KiB
    if (xlsxList != xlsList || xlsxList.count(QLatin1Char(',')) < 30000) {
        std::fprintf(stderr, "the two imports disagree or read too little\n");
        return 1;
    }
    QString openpyxlText, xlrdText;
    if (!python(QString::fromUtf8(kOpenpyxl), {xlsx}, &openpyxlText) ||
        !python(QString::fromUtf8(kXlrd), {xls}, &xlrdText)) {
        return 1;
    }
    const double openpyxl = openpyxlText.section(QLatin1Char(' '), 0, 0).toDouble();
    const double xlrd = xlrdText.section(QLatin1Char(' '), 0, 0).toDouble();
    const long openpyxlPeak = openpyxlText.section(QLatin1Char(' '), 1, 1).toLong();
    const long xlrdPeak = xlrdText.section(QLatin1Char(' '), 1, 1).toLong();
    std::printf("rows: %d (heading + %zu numbers), best of %d runs\n", kRows, values.size(), kRuns);
    std::printf(".xlsx  import %.3f s   openpyxl read-only %.3f s   ratio %.1fx\n", ownXlsx, openpyxl,
                openpyxl / ownXlsx);
    std::printf(".xls   import %.3f s   xlrd               %.3f s   ratio %.1fx\n", ownXls, xlrd,
                xlrd / ownXls);
    std::printf("peak memory (whole process): ours %ld MiB, openpyxl %ld MiB, xlrd %ld MiB\n", ownPeak / 1024,
                openpyxlPeak / 1024, xlrdPeak / 1024);

    // The command line as a whole process, against baselines timed in the same run.
    constexpr int kProcessRuns = 21;
    const QString three = dir + "/three.csv";
    {
        QFile f(three);
        if (!f.open(QIODevice::WriteOnly)) {
            return 1;
        }
        f.write("Mobile\r\n17387654321\r\n12061234567\r\n");
    }
    const QString cli = QStringLiteral(TARNWICK_CLI);
    const double bare = medianSeconds({QStringLiteral(TARNWICK_BARE_START)}, kProcessRuns);
    const double small =
        medianSeconds({cli, "import", three, "--sheet", "three", "--column", "A"}, kProcessRuns);
    const double unzip = medianSeconds({"unzip", "-p", xlsx}, kProcessRuns);
    const double whole = medianSeconds(
        {cli, "import", xlsx, "--sheet", "Sheet1", "--column", "B", "--rows", "1:32767"}, kProcessRuns);
    if (bare < 0 || small < 0 || unzip < 0 || whole < 0) {
        return 1;
    }
    std::printf("processes, median of %d runs:\n", kProcessRuns);
    std::printf(
        "tarnwick-cli import of 3 rows %.3f s   bare Qt program start %.3f s   ratio %.2fx (goal <= 2)\n",
        small, bare, small / bare);
    std::printf("tarnwick-cli import of the .xlsx %.3f s   unzip -p of it %.3f s   ratio %.2fx (goal <= 3)\n",
                whole, unzip, whole / unzip);
    return 0;
}
