// tarnwick-gateway: serves the SMS service's endpoints on this machine, so the desktop
// client can be tried out and tested end to end without a real account.

#include "Gateway.h"

#include <sys/stat.h>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <cstdio>
#include <optional>

namespace {

const QString kDemoEmail = QStringLiteral("demo@example.com");
const QString kDemoPassword = QStringLiteral("demo1234");
constexpr int kDemoCredits = 500;
const QString kDemoCountry = QStringLiteral("Kenya");

// Flushes after each line, so a program reading the output through a pipe sees it at once and not
// when a buffer fills up.
void print(FILE *stream, const QString &line) {
    std::fputs(line.toUtf8().constData(), stream);
    std::fputc('\n', stream);
    std::fflush(stream);
}

// Hands back the exit code so that main can write "return fail(...)". Code 2 covers wrong
// arguments and a failed start; an account that exists already ends with 1 instead.
int fail(const QString &message) {
    print(stderr, QStringLiteral("tarnwick-gateway: ") + message);
    return 2;
}

// Both bounds are allowed values. Text that is empty, not a whole number or too large for an int
// gives nullopt, just like a number out of range: with 0 and 65535 as bounds, "65535" passes and
// "65536" does not.
std::optional<int> readInt(const QString &text, int min, int max) {
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < min || value > max) {
        return std::nullopt;
    }
    return value;
}

// Both ends are allowed: "0" and "1" pass, "1.5" and "-0.1" give nullopt.
std::optional<double> readRate(const QString &text) {
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || value < 0.0 || value > 1.0) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

int main(int argc, char *argv[]) {
    // Files and folders the gateway creates are its owner's alone.
    ::umask(::umask(077) | 077);
    QCoreApplication app(argc, argv);
    // The default database folder is derived from this name, so it has to be set before
    // writableLocation() is asked, and changing it would make the gateway look for its database
    // elsewhere.
    QCoreApplication::setApplicationName(QStringLiteral("tarnwick-gateway"));
    QCoreApplication::setApplicationVersion(QStringLiteral("1.0"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "A local stand-in for the SMS service of the Tarnwick client. It keeps accounts, credits "
        "and sent messages in an SQLite database; nothing is really delivered."));
    parser.addHelpOption();
    parser.addVersionOption();
    // Defaults are given as text because they take the same way through readInt and readRate as
    // typed values; a default outside the accepted range would stop every start that leaves the
    // option out.
    const QCommandLineOption portOption(QStringLiteral("port"),
                                        QStringLiteral("TCP port (0: any free port)."),
                                        QStringLiteral("port"), QStringLiteral("8808"));
    const QCommandLineOption listenOption(QStringLiteral("listen"), QStringLiteral("Address to listen on."),
                                          QStringLiteral("address"), QStringLiteral("127.0.0.1"));
    const QCommandLineOption dbOption(QStringLiteral("db"),
                                      QStringLiteral("SQLite database file (default: gateway.sqlite in the "
                                                     "gateway's data folder)."),
                                      QStringLiteral("file"));
    const QCommandLineOption countryOption(QStringLiteral("country"),
                                           QStringLiteral("Answer of the country lookup."),
                                           QStringLiteral("name"), QStringLiteral("Kenya"));
    const QCommandLineOption registerCreditsOption(
        QStringLiteral("register-credits"),
        QStringLiteral("Credits of an account made by the registration form."), QStringLiteral("n"),
        QStringLiteral("100"));
    const QCommandLineOption addAccountOption(
        QStringLiteral("add-account"),
        QStringLiteral(
            "Add the account EMAIL PASSWORD CREDITS COUNTRY (given as the four arguments) and exit."));
    // The help text takes its values from the same constants that create the account, so the two
    // cannot drift apart.
    const QCommandLineOption demoOption(
        QStringLiteral("demo"),
        QStringLiteral("Create the account %1 (password %2, %3 credits) if it is missing.")
            .arg(kDemoEmail, kDemoPassword, QString::number(kDemoCredits)));
    const QCommandLineOption delayOption(QStringLiteral("delay-ms"),
                                         QStringLiteral("Wait this long before answering each request."),
                                         QStringLiteral("ms"), QStringLiteral("0"));
    const QCommandLineOption failOption(QStringLiteral("fail-rate"),
                                        QStringLiteral("Share of requests answered with HTTP 500 (0..1)."),
                                        QStringLiteral("rate"), QStringLiteral("0"));
    const QCommandLineOption dropOption(
        QStringLiteral("drop-rate"),
        QStringLiteral("Share of requests whose connection is closed unanswered (0..1)."),
        QStringLiteral("rate"), QStringLiteral("0"));
    const QCommandLineOption garbageOption(
        QStringLiteral("garbage-rate"),
        QStringLiteral("Share of requests answered with random bytes 128..255 (0..1)."),
        QStringLiteral("rate"), QStringLiteral("0"));
    const QCommandLineOption dropAfterStoreOption(
        QStringLiteral("drop-after-store-rate"),
        QStringLiteral("Share of send requests carried out (batch stored, credits taken) and then closed "
                       "unanswered (0..1)."),
        QStringLiteral("rate"), QStringLiteral("0"));
    const QCommandLineOption sendReplyOption(
        QStringLiteral("send-reply"),
        QStringLiteral("Answer a send that was carried out with this text instead of \"Sent N SMS<br>Credit "
                       "left C\" (another service's wording, e.g. \"Messages queued\")."),
        QStringLiteral("text"));
    const QCommandLineOption seedOption(
        QStringLiteral("seed"), QStringLiteral("Seed of the fault draws; a seed replays the same faults."),
        QStringLiteral("n"), QStringLiteral("1"));
    parser.addOptions({portOption, listenOption, dbOption, countryOption, registerCreditsOption,
                       addAccountOption, demoOption, delayOption, failOption, dropOption, garbageOption,
                       dropAfterStoreOption, sendReplyOption, seedOption});
    // This only describes the arguments for --help. The parser does not check how many there are;
    // that is done by hand further down.
    parser.addPositionalArgument(QStringLiteral("account"),
                                 QStringLiteral("With --add-account: EMAIL PASSWORD CREDITS COUNTRY."),
                                 QStringLiteral("[EMAIL PASSWORD CREDITS COUNTRY]"));
    // process() ends the program itself for --help, --version and unknown options, so the code
    // below runs only with a command line that could be parsed.
    parser.process(app);

    tarnwick::gateway::GatewayOptions options;
    // A path given with --db is taken as it stands, and no folder is created for it here. Only the
    // default location is prepared.
    if (parser.isSet(dbOption)) {
        options.databasePath = parser.value(dbOption);
    } else {
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        // The order matters: mkpath() needs a location, and the permissions need a folder that
        // exists. They are set on every start that uses the default, because the umask affects
        // only new folders and one made earlier may be open to others.
        if (folder.isEmpty() || !QDir().mkpath(folder) ||
            !QFile::setPermissions(
                folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner)) {
            return fail(QStringLiteral("no data folder for the database; give one with --db"));
        }
        options.databasePath = QDir(folder).filePath(QStringLiteral("gateway.sqlite"));
    }
    options.country = parser.value(countryOption);

    // All numbers are read and checked before the Gateway is built, so a mistyped value ends the
    // program before any account is touched.
    const auto registerCredits = readInt(parser.value(registerCreditsOption), 0, 1000000000);
    const auto port = readInt(parser.value(portOption), 0, 65535);
    const auto delay = readInt(parser.value(delayOption), 0, 3600000);
    const auto failRate = readRate(parser.value(failOption));
    const auto dropRate = readRate(parser.value(dropOption));
    const auto garbageRate = readRate(parser.value(garbageOption));
    const auto dropAfterStoreRate = readRate(parser.value(dropAfterStoreOption));
    bool seedOk = false;
    // No range check is needed here, as toUInt() itself refuses what does not fit 32 bits:
    // 4294967295 is accepted, 4294967296 is not.
    const quint32 seed = parser.value(seedOption).toUInt(&seedOk);
    if (!registerCredits) {
        return fail(QStringLiteral("--register-credits needs a whole number of 0 or more"));
    }
    // This tests whether a value is present, not whether it is zero: port 0 was read successfully
    // and passes, and so does a delay of 0.
    if (!port) {
        return fail(QStringLiteral("--port needs a number from 0 to 65535"));
    }
    if (!delay) {
        return fail(QStringLiteral("--delay-ms needs a number of milliseconds (0 to 3600000)"));
    }
    if (!failRate || !dropRate || !garbageRate || !dropAfterStoreRate) {
        return fail(QStringLiteral("the fault rates need numbers from 0 to 1"));
    }
    if (!seedOk) {
        return fail(QStringLiteral("--seed needs a whole number from 0 to 4294967295"));
    }
    // Reading the optionals with * is valid only from here on, after the checks above have
    // returned for the empty ones.
    options.registrationCredits = *registerCredits;
    options.delayMs = *delay;
    options.failRate = *failRate;
    options.dropRate = *dropRate;
    options.garbageRate = *garbageRate;
    options.dropAfterStoreRate = *dropAfterStoreRate;
    options.seed = seed;
    // The option has no default, so the text is empty when it was not given.
    options.sendReply = parser.value(sendReplyOption);

    const QStringList arguments = parser.positionalArguments();
    // Stray words are refused unless --add-account claims them, so a forgotten "--" in front of an
    // option name is reported and not ignored.
    if (!parser.isSet(addAccountOption) && !arguments.isEmpty()) {
        return fail(
            QStringLiteral("unexpected arguments: %1 (see --help)").arg(arguments.join(QLatin1Char(' '))));
    }

    // Adding an account and serving requests both go through this object, and so work on the same
    // database path.
    tarnwick::gateway::Gateway gateway(options);
    if (!gateway.isReady()) {
        return fail(gateway.errorString());
    }

    // This branch returns on every path, so --add-account never starts listening, and --demo or
    // --listen given along with it have no effect.
    if (parser.isSet(addAccountOption)) {
        // The count has to be checked before the at() calls below, which require a valid index.
        if (arguments.size() != 4) {
            return fail(QStringLiteral("--add-account needs EMAIL PASSWORD CREDITS COUNTRY"));
        }
        const auto credits = readInt(arguments.at(2), 0, 1000000000);
        if (!credits) {
            return fail(QStringLiteral("the credits need a whole number of 0 or more"));
        }
        // Exit code 1 lets a script tell an account that is already there from a real failure,
        // which ends with 2. The existing account is left as it is.
        if (gateway.hasAccount(arguments.at(0))) {
            print(stderr,
                  QStringLiteral("tarnwick-gateway: the account %1 exists already").arg(arguments.at(0)));
            return 1;
        }
        // An empty text means there is no objection. Asking first gives the user a reason, which
        // the plain true or false of addAccount() could not.
        const QString problem = tarnwick::gateway::Gateway::accountProblem(arguments.at(0), arguments.at(1),
                                                                           *credits, arguments.at(3));
        if (!problem.isEmpty()) {
            return fail(QStringLiteral("cannot add the account: ") + problem);
        }
        if (!gateway.addAccount(arguments.at(0), arguments.at(1), *credits, arguments.at(3))) {
            return fail(QStringLiteral("cannot add the account to the database"));
        }
        print(stdout,
              QStringLiteral("Added the account %1 with %2 credits, country %3 (database %4)")
                  .arg(arguments.at(0), QString::number(*credits), arguments.at(3), options.databasePath));
        return 0;
    }

    if (parser.isSet(demoOption)) {
        // addAccount() runs only if the account is missing, so starting again with --demo on the
        // same database neither fails nor resets the credits.
        if (!gateway.hasAccount(kDemoEmail) &&
            !gateway.addAccount(kDemoEmail, kDemoPassword, kDemoCredits, kDemoCountry)) {
            return fail(QStringLiteral("cannot create the demo account"));
        }
        // The credits are read back from the gateway and not taken from kDemoCredits, because an
        // account that existed before may hold another amount.
        print(stdout, QStringLiteral("Demo account: e-mail %1  password %2  (%3 credits)")
                          .arg(kDemoEmail, kDemoPassword, QString::number(gateway.credits(kDemoEmail))));
    }

    QHostAddress address;
    if (!address.setAddress(parser.value(listenOption))) {
        return fail(QStringLiteral("--listen needs an IP address, not %1").arg(parser.value(listenOption)));
    }
    // Connected before listen(), so that a line logged while the port is being opened is printed
    // too.
    QObject::connect(&gateway, &tarnwick::gateway::Gateway::logLine, &app,
                     [](const QString &line) { print(stdout, line); });
    // The cast loses nothing, since readInt() kept the port within 0 to 65535. The result is the
    // port really in use, and 0 stands for failure.
    const quint16 bound = gateway.listen(address, quint16(*port));
    if (bound == 0) {
        return fail(gateway.errorString());
    }
    const QString host = address.protocol() == QAbstractSocket::IPv6Protocol
                             ? QStringLiteral("[%1]").arg(address.toString())
                             : address.toString();
    // Prints the bound port and not the requested one, as with --port 0 this line is where the
    // user learns which port was picked. The absolute path shows where a relative --db ended up.
    print(stdout, QStringLiteral("tarnwick-gateway listening on http://%1:%2 (database %3)")
                      .arg(host, QString::number(bound), QFileInfo(options.databasePath).absoluteFilePath()));
    // A seed alone prints nothing here, since it matters only once a fault rate is above 0.
    if (options.delayMs > 0 || options.failRate > 0 || options.dropRate > 0 || options.garbageRate > 0 ||
        options.dropAfterStoreRate > 0) {
        print(stdout, QStringLiteral(
                          "Faults: delay %1 ms, fail %2, drop %3, garbage %4, drop after store %5, seed %6")
                          .arg(QString::number(options.delayMs), QString::number(options.failRate),
                               QString::number(options.dropRate), QString::number(options.garbageRate),
                               QString::number(options.dropAfterStoreRate), QString::number(options.seed)));
    }
    if (!options.sendReply.isEmpty()) {
        print(stdout, QStringLiteral("A send carried out is answered: %1").arg(options.sendReply));
    }
    // Runs the event loop until the program is ended. The gateway was created after app, so it is
    // destroyed before it.
    return app.exec();
}
