// The real tarnwick-cli program, started with QProcess on a program folder of its
// own, against the gateway emulator running in the test on 127.0.0.1. The test
// target defines TARNWICK_CLI, the program's path.
#pragma once

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>
#include <memory>

#include "Gateway.h"
#include "support/GatewayAccount.h"

namespace tarnwick::test {

using namespace tarnwick::gateway;

struct Result {
    int code = -1;
    QString out;
    QString err;
};

// An account on the emulator and a program folder whose tarnwick.ini points at it.
struct CliRig {
    explicit CliRig(GatewayOptions options = {}, int credits = 500) {
        options.passwordIterations = 1;
        gateway = std::make_unique<Gateway>(options);
        gateway->addAccount(kEmail, kPassword, credits, QStringLiteral("Kenya"));
        port = gateway->listen();
        writeFile(QStringLiteral("tarnwick.ini"),
                  QStringLiteral("[General]\nServiceRoot=http://127.0.0.1:%1\nTransferTimeoutMs=5000\n")
                      .arg(port)
                      .toUtf8());
        QObject::connect(gateway.get(), &Gateway::requestReceived, gateway.get(),
                         [this](const QString &path, const QUrlQuery &) { requests.append(path); });
    }

    QString file(const QString &name) const { return dir.filePath(name); }
    void writeFile(const QString &name, const QByteArray &bytes) const {
        QFile f(file(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray readFile(const QString &name) const {
        QFile f(file(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Starts the program; the event loop keeps running (the emulator lives on it).
    std::unique_ptr<QProcess> start(const QStringList &args, const QByteArray &input = {}) {
        auto process = std::make_unique<QProcess>();
        process->setProgram(QStringLiteral(TARNWICK_CLI));
        process->setArguments(args + QStringList{QStringLiteral("--folder"), dir.path()});
        process->start();
        process->waitForStarted();
        process->write(input);
        process->closeWriteChannel();
        return process;
    }
    static Result finish(QProcess &process) {
        const bool ended = QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, 60000);
        Result r;
        r.code = ended && process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        r.out = QString::fromUtf8(process.readAllStandardOutput());
        r.err = QString::fromUtf8(process.readAllStandardError());
        return r;
    }
    Result run(const QStringList &args, const QByteArray &input = {}) {
        const auto process = start(args, input);
        return finish(*process);
    }
    Result login() {
        return run(
            {QStringLiteral("login"), QStringLiteral("--email"), kEmail, QStringLiteral("--password-stdin")},
            kPassword.toUtf8() + "\n");
    }
    int sends() const { return int(requests.count(kSendPath)); }

    QTemporaryDir dir;
    std::unique_ptr<Gateway> gateway;
    quint16 port = 0;
    QStringList requests;
};

inline QString numbersFile(const QStringList &numbers) {
    // One a line, as a CRM export gives them.
    return numbers.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

// The sent log with the time stamps left out.
inline QString withoutStamps(const QByteArray &log) {
    static const QRegularExpression stamp(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d "),
                                          QRegularExpression::MultilineOption);
    return QString::fromUtf8(log).replace(stamp, QString());
}

}  // namespace tarnwick::test
