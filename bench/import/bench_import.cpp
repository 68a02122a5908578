// Times the whole import (open, read, check, duplicates) of a 32,767-row column
// in .xlsx and .xls, and python3-openpyxl (read-only) and python3-xlrd reading
// the same column of the same files in the same run; and the peak memory of each
// process. Then, as whole processes: the command line's start and whole import
// against a bare Qt program and unzip, and the window's start to its first paint
// and its peak memory against a bare Qt window's.
//   bench_import [--processes-only] [work folder]
#include <xlsxwriter.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <utility>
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

// One run of a program: its wall time and its peak memory (maximum resident set).
struct ProcessRun {
    double seconds = -1;  // negative when it cannot be started or does not end with 0
    long peakKiB = 0;
};

// One run of a program, its output thrown away.
ProcessRun runProcess(const QStringList &command) {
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
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    QElapsedTimer timer;
    timer.start();
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        return {};
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const double seconds = timer.nsecsElapsed() / 1e9;
    return {WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1, usage.ru_maxrss};
}

// The median time and the median peak memory of that many runs of a program and of
// its baseline, taken in turns so that both see the same load (the machine is shared:
// single runs vary). Negative times when a run fails.
std::pair<ProcessRun, ProcessRun> medianRuns(const QStringList &program, const QStringList &baseline,
                                             int runs) {
    std::vector<double> times[2];
    std::vector<long> peaks[2];
    for (int i = 0; i < runs; ++i) {
        for (int which = 0; which < 2; ++which) {
            const QStringList &command = which == 0 ? program : baseline;
            const ProcessRun run = runProcess(command);
            if (run.seconds < 0) {
                std::fprintf(stderr, "failed: %s\n", qPrintable(command.join(QLatin1Char(' '))));
                return {};
            }
            times[which].push_back(run.seconds);
            peaks[which].push_back(run.peakKiB);
        }
    }
    ProcessRun median[2];
    for (int which = 0; which < 2; ++which) {
        std::sort(times[which].begin(), times[which].end());
        std::sort(peaks[which].begin(), peaks[which].end());
        median[which] = {times[which][times[which].size() / 2], peaks[which][peaks[which].size() / 2]};
    }
    return {median[0], median[1]};
}

// Our whole import against the Python readers of the same files, in this process.
bool compareReaders(const QString &xlsx, const QString &xls) {
    const std::unique_ptr<WorkbookReader> reader = makeWorkbookReader();
    QString xlsxList, xlsList;
    const double ownXlsx = importSeconds(*reader, xlsx, xlsxList);
    const double ownXls = importSeconds(*reader, xls, xlsList);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const long ownPeak = usage.ru_maxrss;  // KiB
    if (xlsxList != xlsList || xlsxList.count(QLatin1Char(',')) < 30000) {
        std::fprintf(stderr, "the two imports disagree or read too little\n");
        return false;
    }
    QString openpyxlText, xlrdText;
    if (!python(QString::fromUtf8(kOpenpyxl), {xlsx}, &openpyxlText) ||
        !python(QString::fromUtf8(kXlrd), {xls}, &xlrdText)) {
        return false;
    }
    const double openpyxl = openpyxlText.section(QLatin1Char(' '), 0, 0).toDouble();
    const double xlrd = xlrdText.section(QLatin1Char(' '), 0, 0).toDouble();
    const long openpyxlPeak = openpyxlText.section(QLatin1Char(' '), 1, 1).toLong();
    const long xlrdPeak = xlrdText.section(QLatin1Char(' '), 1, 1).toLong();
    std::printf("rows: %d (heading + %d numbers), best of %d runs\n", kRows, kRows - 1, kRuns);
    std::printf(".xlsx  import %.3f s   openpyxl read-only %.3f s   ratio %.1fx\n", ownXlsx, openpyxl,
                openpyxl / ownXlsx);
    std::printf(".xls   import %.3f s   xlrd               %.3f s   ratio %.1fx\n", ownXls, xlrd,
                xlrd / ownXls);
    std::printf("peak memory (whole process): ours %ld MiB, openpyxl %ld MiB, xlrd %ld MiB\n", ownPeak / 1024,
                openpyxlPeak / 1024, xlrdPeak / 1024);
    return true;
}

constexpr int kProcessRuns = 31;

// The command line as a whole process, against baselines timed in the same run.
bool compareCommandLine(const QString &dir, const QString &xlsx) {
    const QString three = dir + "/three.csv";
    {
        QFile f(three);
        if (!f.open(QIODevice::WriteOnly)) {
            return false;
        }
        f.write("Mobile\r\n17387654321\r\n12061234567\r\n");
    }
    const QString cli = QStringLiteral(TARNWICK_CLI);
    const auto [smallRun, bareRun] = medianRuns({cli, "import", three, "--sheet", "three", "--column", "A"},
                                                {QStringLiteral(TARNWICK_BARE_START)}, kProcessRuns);
    const auto [wholeRun, unzipRun] =
        medianRuns({cli, "import", xlsx, "--sheet", "Sheet1", "--column", "B", "--rows", "1:32767"},
                   {"unzip", "-p", xlsx}, kProcessRuns);
    const double bare = bareRun.seconds, small = smallRun.seconds;
    const double unzip = unzipRun.seconds, whole = wholeRun.seconds;
    if (bare < 0 || small < 0 || unzip < 0 || whole < 0) {
        return false;
    }
    std::printf("processes, median of %d runs each, taken in turns with the baseline:\n", kProcessRuns);
    std::printf(
        "tarnwick-cli import of 3 rows %.3f s   bare Qt program start %.3f s   ratio %.2fx (goal <= 2)\n",
        small, bare, small / bare);
    std::printf("tarnwick-cli import of the .xlsx %.3f s   unzip -p of it %.3f s   ratio %.2fx (goal <= 3)\n",
                whole, unzip, whole / unzip);
    return true;
}

// The window program to its first painted window against a bare Qt window, on the
// platform named (with the display given). The window runs from a copy in the work
// folder, which is then its program folder (a first run: no histories, no login).
bool compareWindow(const QString &dir, const QByteArray &platform, const QByteArray &display) {
    const QString folder = dir + "/window";
    const QString program = folder + "/tarnwick";
    const QString built = QStringLiteral(TARNWICK_WINDOW);
    QDir(folder).removeRecursively();
    if (!QDir().mkpath(folder) || !QFile::copy(built, program)) {
        std::fprintf(stderr, "cannot copy the window program to %s\n", qPrintable(folder));
        return false;
    }
    const QString cursor = QFileInfo(built).absolutePath() + "/Hand-m.cur";
    QFile::copy(cursor, folder + "/Hand-m.cur");
    qputenv("QT_QPA_PLATFORM", platform);
    qputenv("DISPLAY", display);
    qputenv("TARNWICK_QUIT_AFTER_FIRST_PAINT", "1");
    // One run untimed first: the timed ones find the program's files in the page cache.
    if (runProcess({program}).seconds < 0) {
        std::fprintf(stderr, "the window program failed\n");
        return false;
    }
    const auto [window, bare] = medianRuns({program}, {QStringLiteral(TARNWICK_BARE_WINDOW)}, kProcessRuns);
    if (bare.seconds < 0 || window.seconds < 0) {
        return false;
    }
    std::printf("window, %s:\n", platform.constData());
    std::printf(
        "tarnwick to its first painted window %.3f s   bare Qt window %.3f s   ratio %.2fx (goal <= 1.5)\n",
        window.seconds, bare.seconds, window.seconds / bare.seconds);
    std::printf("peak memory: tarnwick %.1f MiB   bare Qt window %.1f MiB   ratio %.2fx (goal <= 1.5)\n",
                window.peakKiB / 1024.0, bare.peakKiB / 1024.0,
                double(window.peakKiB) / double(bare.peakKiB));
    return true;
}

// The same on an X display where the window is mapped: a virtual one (Xvfb) of our
// own, when Xvfb is installed; true without it (nothing measured).
bool compareWindowOnX(const QString &dir) {
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty()) {
        std::printf("window, xcb: not measured (no Xvfb)\n");
        return true;
    }
    int number = 90;
    while (number < 200 && QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(number))) {
        ++number;
    }
    QProcess server;
    server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    server.setStandardOutputFile(QProcess::nullDevice());
    server.start(xvfb, {QStringLiteral(":%1").arg(number), QStringLiteral("-screen"), QStringLiteral("0"),
                        QStringLiteral("1280x800x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    const QString socket = QStringLiteral("/tmp/.X11-unix/X%1").arg(number);
    QElapsedTimer waited;
    waited.start();
    while (server.state() != QProcess::NotRunning && !QFile::exists(socket) && waited.elapsed() < 10000) {
        QThread::msleep(20);
    }
    const bool measured =
        QFile::exists(socket) && compareWindow(dir, "xcb", QStringLiteral(":%1").arg(number).toLatin1());
    server.terminate();
    server.waitForFinished(5000);
    return measured;
}

}  // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments().mid(1);
    // Only the processes' start and the whole command line, without the Python readers.
    const bool processesOnly = args.removeAll(QStringLiteral("--processes-only")) > 0;
    QTemporaryDir temp;
    const QString dir = args.isEmpty() ? temp.path() : args.first();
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
    if (!writeXlsx(xlsx, values) || (!processesOnly && !python(QString::fromUtf8(kWriteXls), {list, xls}))) {
        return 1;
    }
    if (!processesOnly && !compareReaders(xlsx, xls)) {
        return 1;
    }
    return compareCommandLine(dir, xlsx) && compareWindow(dir, "offscreen", QByteArray()) &&
                   compareWindowOnX(dir)
               ? 0
               : 1;
}
