// Sends 10,000 numbers (200 batches of 50) from the main window to the gateway
// program on 127.0.0.1, then makes the same 200 requests one after another with
// curl, and prints both times, their ratio and the program's peak memory.
//
// bench_sending [rounds]   (QT_QPA_PLATFORM=offscreen is set when missing)

#include <sys/resource.h>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>

#include "../../tests/support/WindowControls.h"
#include "core/NumberList.h"
#include "sending/SendJournal.h"
#include "service/ServiceUrls.h"
#include "support/Doubles.h"
#include "ui/Form1.h"

using namespace tarnwick;

namespace {

const QString kEmail = QStringLiteral("bench@example.com");
const QString kPassword = QStringLiteral("bench pass");
constexpr int kNumbers = 10000;
constexpr int kCredits = 1000000;

double cpuMs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec * 1e3 + usage.ru_utime.tv_usec / 1e3 + usage.ru_stime.tv_sec * 1e3 +
           usage.ru_stime.tv_usec / 1e3;
}

long peakKib() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

quint16 freePort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// Kenyan mobile numbers in their international form, as a customer list holds
// them: every one passes the confirmation's phone check.
QString numberList() {
    QStringList numbers;
    for (int i = 0; i < kNumbers; ++i) {
        numbers.append(QStringLiteral("2547%1").arg(i, 8, 10, QLatin1Char('0')));
    }
    return numbers.join(QLatin1Char(','));
}

// Calls back when the watched widget is enabled or disabled.
class EndWatch : public QObject {
public:
    explicit EndWatch(std::function<void()> changed) : changed_(std::move(changed)) {}
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::EnabledChange) {
            changed_();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> changed_;
};

// The program's CPU time of all runs (this process: the window, the transfers, the journal).
double programCpuMs = 0;
// Of it, the Send click: the checks, the confirmation, the journal's run and the first request.
double clickCpuMs = 0;

// A send journal after a year of use: one run of 10,000 numbers a day for 365
// days, all finished, in the file agedPath.
bool buildAgedJournal(const QString &agedPath, const QString &numbers) {
    QStringList batches;
    QString pending = numbers;
    while (!pending.isEmpty()) {
        const QString list = pending;
        batches.append(NumberList::getPhone(list, pending));
    }
    SendJournal journal(agedPath);
    if (!journal.open()) {
        return false;
    }
    const QDateTime now = QDateTime::currentDateTime();
    for (int day = 365; day >= 1; --day) {
        const std::optional<qint64> id =
            journal.beginRun(now.addDays(-day), kEmail, QStringLiteral("Day %1's message").arg(day), false,
                             QStringLiteral("Kenya +254"), batches);
        if (!id) {
            return false;
        }
        for (int b = 1; b <= batches.size(); ++b) {
            journal.setBatchState(*id, b, SendJournal::State::Accepted);
        }
        if (!journal.closeRun(*id)) {
            return false;
        }
    }
    return true;
}

// The program: one batch run of the whole list, from the Send click to the end of
// the run; with agedJournal, its folder starts with a copy of that journal.
double programRun(const QString &root, const QString &numbers, const QString &agedJournal = QString()) {
    test::TestContext t;
    if (!agedJournal.isEmpty() && !QFile::copy(agedJournal, t.file(QStringLiteral("sendJournal.sqlite")))) {
        std::fprintf(stderr, "cannot copy the year-old journal\n");
        return -1;
    }
    t.context.settings.serviceRoot = root;
    t.state.Email = kEmail;
    t.state.Password = kPassword;
    t.state.LoginEmail = kEmail;
    Form1 form(t.context);
    form.Form_Load();
    form.showCredit(QString::number(kCredits));
    form.show();
    // The list is already in its international form for the country chosen.
    ctl<QComboBox>(form, "Country_Code")->setCurrentText(QStringLiteral("Kenya +254"));
    if (ctl<QComboBox>(form, "Country_Code")->currentText() != QStringLiteral("Kenya +254")) {
        std::fprintf(stderr, "the country list has no \"Kenya +254\"\n");
        return -1;
    }
    ctl<TextBox>(form, "txtMobil")->setText(numbers);
    ctl<TextBox>(form, "txtMsg")->setText(QStringLiteral("Benchmark message"));
    QElapsedTimer timer;
    const double cpuBefore = cpuMs();
    timer.start();
    ctl<QPushButton>(form, "cmdSend")->click();
    clickCpuMs += cpuMs() - cpuBefore;
    // A plain event loop: the replies are handled the moment they arrive (a test
    // wait would sleep between its looks and slow every batch down), and the end of
    // the run is seen when the Send button comes back: a timer looking often would
    // wake the program up between the replies and add to its CPU time.
    double ms = -1;
    QEventLoop loop;
    const auto ended = [&] {
        if (ms < 0 && !form.isSending()) {
            ms = double(timer.nsecsElapsed()) / 1e6;
            loop.quit();
        }
    };
    EndWatch watch(ended);
    ctl<QPushButton>(form, "cmdSend")->installEventFilter(&watch);
    QTimer check;  // should the button's change be missed
    QObject::connect(&check, &QTimer::timeout, &loop, ended);
    check.start(250);
    ended();
    if (ms < 0) {
        loop.exec();
    }
    programCpuMs += cpuMs() - cpuBefore;
    if (!ctl<TextBox>(form, "returnLog")->text().contains(QStringLiteral("Sent 50 SMS")) ||
        ctl<TextBox>(form, "returnLog")->text().contains(QStringLiteral(" failed: "))) {
        std::fprintf(stderr, "the batch run did not send everything:\n%s\n",
                     qPrintable(ctl<TextBox>(form, "returnLog")->text()));
        return -1;
    }
    // The send journal was on: every batch is recorded as accepted.
    SendJournal journal(t.file(QStringLiteral("sendJournal.sqlite")));
    const QList<SendJournal::Run> runs = journal.runs();
    if (runs.isEmpty() || runs.last().accepted != kNumbers ||
        runs.size() != (agedJournal.isEmpty() ? 1 : 366)) {
        std::fprintf(stderr, "the send journal does not hold the run\n");
        return -1;
    }
    return ms;
}

// curl: the same 200 requests, one after another, in one curl process on one
// kept-alive connection.
double curlRun(const QString &root, const QString &numbers, const QString &configPath) {
    QFile config(configPath);
    if (!config.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        return -1;
    }
    QString pending = numbers;
    while (!pending.isEmpty()) {
        const QString list = pending;
        const QString batch = NumberList::getPhone(list, pending);
        const QString url =
            ServiceUrls::send(root, kEmail, kPassword, batch, 0, QStringLiteral("Benchmark message"));
        config.write("url = \"" + url.toUtf8() + "\"\noutput = \"/dev/null\"\n");
    }
    config.close();
    QProcess curl;
    QElapsedTimer timer;
    timer.start();
    curl.start(QStringLiteral("curl"), {QStringLiteral("-sS"), QStringLiteral("-K"), configPath});
    if (!curl.waitForFinished(600000) || curl.exitCode() != 0) {
        std::fprintf(stderr, "curl failed: %s\n", curl.readAllStandardError().constData());
        return -1;
    }
    return double(timer.nsecsElapsed()) / 1e6;
}

}  // namespace

int main(int argc, char *argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 3;

    QTemporaryDir dir;
    const QString db = dir.filePath(QStringLiteral("gateway.sqlite"));
    const QString gatewayProgram = QStringLiteral(TARNWICK_GATEWAY_PROGRAM);
    if (QProcess::execute(gatewayProgram,
                          {QStringLiteral("--db"), db, QStringLiteral("--add-account"), kEmail, kPassword,
                           QString::number(kCredits), QStringLiteral("Kenya")}) != 0) {
        std::fprintf(stderr, "cannot add the benchmark account\n");
        return 1;
    }
    const quint16 port = freePort();
    QProcess gateway;
    gateway.setStandardOutputFile(QProcess::nullDevice());
    gateway.start(gatewayProgram,
                  {QStringLiteral("--db"), db, QStringLiteral("--port"), QString::number(port)});
    const QString root = QStringLiteral("http://127.0.0.1:%1").arg(port);
    QTcpSocket probe;
    if (!QTest::qWaitFor(
            [&] {
                probe.abort();
                probe.connectToHost(QHostAddress::LocalHost, port);
                return probe.waitForConnected(100);
            },
            10000)) {
        std::fprintf(stderr, "the gateway did not start\n");
        return 1;
    }
    probe.abort();

    const QString numbers = numberList();
    const QString aged = dir.filePath(QStringLiteral("aged.sqlite"));
    QElapsedTimer building;
    building.start();
    if (!buildAgedJournal(aged, numbers)) {
        std::fprintf(stderr, "cannot build the year-old journal\n");
        return 1;
    }
    std::printf("year-old journal: 365 runs of 10,000 numbers, %.0f MB, built in %.1f s\n",
                double(QFileInfo(aged).size()) / 1e6, double(building.elapsed()) / 1e3);
    const long before = peakKib();
    QList<double> program, curl, programAged;
    const QString config = dir.filePath(QStringLiteral("curl.cfg"));
    for (int i = 0; i < rounds; ++i) {
        program.append(programRun(root, numbers));
        curl.append(curlRun(root, numbers, config));
        // Fewer CPU figures would mix the two journals: only the empty one's count.
        const double cpu = programCpuMs;
        const double click = clickCpuMs;
        programAged.append(programRun(root, numbers, aged));
        programCpuMs = cpu;
        clickCpuMs = click;
        std::printf("round %d: program %.0f ms, curl %.0f ms, program with a year-old journal %.0f ms\n",
                    i + 1, program.last(), curl.last(), programAged.last());
        std::fflush(stdout);
        if (program.last() < 0 || curl.last() < 0 || programAged.last() < 0) {
            return 1;
        }
    }
    const auto median = [](QList<double> times) {
        std::sort(times.begin(), times.end());
        return times.at(times.size() / 2);
    };
    const double p = median(program);
    const double c = median(curl);
    std::printf("build type: %s (the program and the gateway)\n", TARNWICK_BUILD_TYPE);
    std::printf("median of %d rounds: program %.0f ms, curl %.0f ms, ratio %.2f (goal <= 1.2)\n", rounds, p,
                c, p / c);
    const double a = median(programAged);
    std::printf("with a year-old journal: %.0f ms, %.2f times the empty journal's (goal <= 1.1)\n", a, a / p);
    std::printf(
        "program CPU time: %.2f ms a batch (the window, the transfers and the send journal; goal <= 0.5)\n",
        programCpuMs / rounds / (kNumbers / 50));
    std::printf(
        "  of it the Send click (the checks of the list, the confirmation, the journal's new run): %.1f ms "
        "a run\n",
        clickCpuMs / rounds);
    std::printf("peak memory: %ld KiB (%ld KiB before the first run)\n", peakKib(), before);
    gateway.terminate();
    gateway.waitForFinished(5000);
    return 0;
}
