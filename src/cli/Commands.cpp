#include "cli/Commands.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSocketNotifier>
#include <QTimer>
#include <memory>

#include "cli/CliSendWindow.h"
#include "cli/HelpText.h"
#include "cli/Terminal.h"
#include "core/AppContext.h"
#include "core/Blanks.h"
#include "core/CountryList.h"
#include "core/NumberList.h"
#include "core/SavedState.h"
#include "import/DuplicateCheck.h"
#include "import/PhoneImport.h"
#include "platform/Clock.h"
#include "platform/WorkbookReaders.h"
#include "sending/BulkSend.h"
#include "sending/SendJournal.h"
#include "service/Account.h"
#include "service/AsyncRead.h"
#include "service/ServiceUrls.h"
#include "service/UserProfile.h"

namespace tarnwick::cli {

namespace {

const QString kConfirmTitle = QStringLiteral("Check mobile phones before send");

// The program folder, its settings and the outside world as the command line has it.
struct Session {
    AppState state;
    AppContext ctx;
    SystemClock clock;
    TerminalMessageBoxes boxes;
    std::unique_ptr<WorkbookReader> reader;

    explicit Session(const QString &folderOption) {
        ctx.state = &state;
        const QString exeFolder = QCoreApplication::applicationDirPath();
        ctx.folder = folderOption.isEmpty() ? ProgramFolder::forExecutable(exeFolder)
                                            : ProgramFolder(folderOption, exeFolder);
        ctx.settings = Settings::load(ctx.folder.file(QStringLiteral("tarnwick.ini")));
        ctx.platform.clock = &clock;
        ctx.platform.messageBoxes = &boxes;
        ctx.endProgram = [] { QCoreApplication::exit(kUsageError); };
    }
};

// The profile file as the login window's two boxes.
struct ProfileFields : ProfileBoxes {
    QString e;
    QString p;
    QString email() const override { return e; }
    void setEmail(const QString &text) override { e = text; }
    QString password() const override { return p; }
    void setPassword(const QString &text) override { p = text; }
};

void readProfile(Session &s, ProfileFields &fields) {
    UserProfile::ReadWriteUserProfile(0, fields, s.ctx.folder.file(UserProfile::fileName()),
                                      s.ctx.settings.profileKey);
}

// One transfer on a channel, waited for.
AsyncProperty transfer(AsyncRead &channel, const QString &tag, const QString &url) {
    AsyncProperty result;
    QEventLoop loop;
    QObject::connect(&channel, &AsyncRead::AsyncReadComplete, &loop, [&](const AsyncProperty &prop) {
        result = prop;
        loop.quit();
    });
    channel.setPropName(tag);
    channel.setDataFromURL(url);
    loop.exec();
    return result;
}

// Logs in as the login window does.
int login(Session &s, const QString &email, const QString &password) {
    if (!s.ctx.settings.problem.isEmpty()) {
        return fail(kUsageError, s.ctx.settings.problem);
    }
    AppState &st = s.state;
    st.PrevEmail = st.Email;
    st.Email = trimBlanks(email);
    st.Password = trimBlanks(password);
    if (st.Email.isEmpty() || st.Password.isEmpty()) {
        return fail(kUsageError, QStringLiteral("no login: run tarnwick-cli login --email E first"));
    }
    AsyncRead channel;
    channel.applySettings(s.ctx.settings);
    const QString url = ServiceUrls::login(s.ctx.settings.serviceRoot, st.Email, st.Password, s.clock.now());
    const AsyncProperty prop = transfer(channel, Account::loginTag(), url);
    if (prop.StatusCode != AsyncProperty::kComplete) {
        return fail(kRefused, QStringLiteral("login failed: ") +
                                  (prop.FailureReason.isEmpty() ? QStringLiteral("the service did not answer")
                                                                : prop.FailureReason));
    }
    switch (Account::applyLoginReply(channel.DataFromURL(), email, st)) {
        case Account::LoginStep::Refused:
            return fail(kRefused, QStringLiteral("login refused: wrong e-mail or password"));
        case Account::LoginStep::NoCredits:
        case Account::LoginStep::NoAccountField:
            return fail(kRefused, QStringLiteral("login failed: the service's reply was not understood"));
        case Account::LoginStep::Accepted:
            break;
    }
    return kAllAccepted;
}

// After an accepted login: the profile holds it, or the user is told why not.
int keepLogin(Session &s, const QString &email, const QString &password) {
    ProfileFields fields;
    fields.e = email;
    fields.p = password;
    const QString path = s.ctx.folder.file(UserProfile::fileName());
    const QString notKept = UserProfile::whyNotKept(email, password, s.ctx.settings.profileKey);
    const TextFile::Result saved =
        UserProfile::ReadWriteUserProfile(1, fields, path, s.ctx.settings.profileKey);
    if (!notKept.isEmpty()) {
        err(QStringLiteral("tarnwick-cli: the login will not be remembered: %1; give --email again next time")
                .arg(notKept));
        return kAllAccepted;
    }
    if (!saved) {
        return fail(kNotSaved, QStringLiteral("logged in, but the login could not be saved in %1 (%2): "
                                              "the next command would not use it")
                                   .arg(path, saved.error));
    }
    return kAllAccepted;
}

int loginWithProfile(Session &s) {
    if (!s.ctx.settings.problem.isEmpty()) {
        return fail(kUsageError, s.ctx.settings.problem);
    }
    ProfileFields fields;
    readProfile(s, fields);
    return login(s, fields.e, fields.p);
}

// A parser with the common options; help is handled here, not by Qt.
struct CommandLine {
    QCommandLineParser parser;
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")},
                            QStringLiteral("Show the manual.")};
    QCommandLineOption folder{QStringLiteral("folder"), QStringLiteral("Program folder."),
                              QStringLiteral("dir")};
    CommandLine() {
        parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
        parser.addOption(help);
        parser.addOption(folder);
    }
    QCommandLineOption add(const QString &name, const QString &value = {}) {
        QCommandLineOption option(name, name, value);
        parser.addOption(option);
        return option;
    }
};

// The list as the number box would hold it: items separated by ",".
QString listOf(const QString &raw) {
    static const QRegularExpression separators(QStringLiteral("[,;\\r\\n]"));
    QStringList items;
    for (const QString &item : raw.split(separators, Qt::SkipEmptyParts)) {
        const QString number = item.trimmed();
        if (!number.isEmpty()) {
            items.append(number);
        }
    }
    return items.join(QLatin1Char(','));
}

std::optional<QString> readFile(const QString &path) {
    if (path == QLatin1String("-")) {
        return readStdin();
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    return QString::fromUtf8(file.readAll());
}

// Ctrl+C during a send, delivered to the event loop through a pipe.
int gSignalPipe[2] = {-1, -1};
void onSignal(int) {
    const char c = 1;
    [[maybe_unused]] const ssize_t n = ::write(gSignalPipe[1], &c, 1);
}

struct Country {
    QString text;
    int index = -1;
};

std::optional<Country> countryFromOptions(const QString &countryOption, const QString &codeOption) {
    const QStringList &entries = CountryList::entries();
    if (!countryOption.isEmpty()) {
        for (int i = 0; i < entries.size(); ++i) {
            if (entries.at(i) == countryOption.trimmed()) {
                return Country{entries.at(i), i};
            }
        }
        if (const auto match = Account::findCountryEntry(entries, countryOption.trimmed())) {
            return Country{entries.at(*match), *match};
        }
        return std::nullopt;
    }
    QString code = codeOption.trimmed();
    if (code.startsWith(QLatin1Char('+'))) {
        code.remove(0, 1);
    }
    static const QRegularExpression digits(QStringLiteral("^\\d+( \\d+)?$"));
    if (!digits.match(code).hasMatch()) {
        return std::nullopt;
    }
    for (int i = 0; i < entries.size(); ++i) {
        if (NumberList::countryCodeOf(entries.at(i)) == code) {
            return Country{entries.at(i), i};
        }
    }
    return Country{QStringLiteral("+") + code, -1};
}

// ---- commands ----

int cmdLogin(const QStringList &args) {
    CommandLine cl;
    const auto email = cl.add(QStringLiteral("email"), QStringLiteral("E"));
    const auto passwordStdin = cl.add(QStringLiteral("password-stdin"));
    if (!cl.parser.parse(args)) {
        return fail(kUsageError, cl.parser.errorText());
    }
    if (cl.parser.isSet(cl.help)) {
        out(helpText(QStringLiteral("login")));
        return kAllAccepted;
    }
    if (!cl.parser.positionalArguments().isEmpty()) {
        return fail(kUsageError, QStringLiteral("login takes no arguments (the password is never one)"));
    }
    Session s(cl.parser.value(cl.folder));
    if (!cl.parser.isSet(email)) {
        if (cl.parser.isSet(passwordStdin)) {
            return fail(kUsageError, QStringLiteral("--password-stdin needs --email"));
        }
        const int code = loginWithProfile(s);
        if (code == kAllAccepted) {
            out(QStringLiteral("Logged in as %1, %2 credits")
                    .arg(s.state.LoginEmail, trimBlanks(s.state.CreditText)));
        }
        return code;
    }
    std::optional<QString> password;
    if (cl.parser.isSet(passwordStdin)) {
        password = readStdinLine();
    } else if (stdinIsTerminal()) {
        password = readSecret(QStringLiteral("Password: "));
    } else {
        return fail(kUsageError, QStringLiteral("no password: give --password-stdin or run on a terminal"));
    }
    if (!password || trimBlanks(*password).isEmpty()) {
        return fail(kUsageError, QStringLiteral("no password given"));
    }
    int code = login(s, cl.parser.value(email), *password);
    if (code == kAllAccepted) {
        code = keepLogin(s, cl.parser.value(email), *password);
    }
    if (code == kAllAccepted) {
        out(QStringLiteral("Logged in as %1, %2 credits")
                .arg(s.state.LoginEmail, trimBlanks(s.state.CreditText)));
    }
    return code;
}

int cmdCredit(const QStringList &args) {
    CommandLine cl;
    if (!cl.parser.parse(args)) {
        return fail(kUsageError, cl.parser.errorText());
    }
    if (cl.parser.isSet(cl.help)) {
        out(helpText(QStringLiteral("credit")));
        return kAllAccepted;
    }
    Session s(cl.parser.value(cl.folder));
    const int code = loginWithProfile(s);
    if (code == kAllAccepted) {
        out(trimBlanks(s.state.CreditText));
    }
    return code;
}

int cmdSend(const QStringList &args) {
    CommandLine cl;
    const auto to = cl.add(QStringLiteral("to"), QStringLiteral("list"));
    const auto toFile = cl.add(QStringLiteral("to-file"), QStringLiteral("file"));
    const auto text = cl.add(QStringLiteral("text"), QStringLiteral("text"));
    const auto textFile = cl.add(QStringLiteral("text-file"), QStringLiteral("file"));
    const auto country = cl.add(QStringLiteral("country"), QStringLiteral("country"));
    const auto code = cl.add(QStringLiteral("code"), QStringLiteral("code"));
    const auto unicode = cl.add(QStringLiteral("unicode"));
    const auto yes = cl.add(QStringLiteral("yes"));
    const auto allowRepeat = cl.add(QStringLiteral("allow-repeat"));
    const auto dryRun = cl.add(QStringLiteral("dry-run"));
    const auto resume = cl.add(QStringLiteral("resume"));
    if (!cl.parser.parse(args)) {
        return fail(kUsageError, cl.parser.errorText());
    }
    QCommandLineParser &p = cl.parser;
    if (p.isSet(cl.help)) {
        out(helpText(QStringLiteral("send")));
        return kAllAccepted;
    }
    const bool resuming = p.isSet(resume);
    const QStringList positional = p.positionalArguments();
    if (positional.size() > (resuming ? 1 : 0)) {
        return fail(kUsageError, QStringLiteral("unexpected argument: ") + positional.last());
    }
    if (resuming &&
        (p.isSet(to) || p.isSet(toFile) || p.isSet(text) || p.isSet(textFile) || p.isSet(unicode))) {
        return fail(kUsageError, QStringLiteral("--resume takes the numbers and the text from the journal"));
    }
    if (!resuming && int(p.isSet(to)) + int(p.isSet(toFile)) != 1) {
        return fail(kUsageError, QStringLiteral("give the numbers with one of --to and --to-file"));
    }
    if (!resuming && int(p.isSet(text)) + int(p.isSet(textFile)) != 1) {
        return fail(kUsageError, QStringLiteral("give the text with one of --text and --text-file"));
    }
    if (p.isSet(country) && p.isSet(code)) {
        return fail(kUsageError, QStringLiteral("give the country with --country or --code, not both"));
    }
    const bool fromStdin = p.value(toFile) == QLatin1String("-") || p.value(textFile) == QLatin1String("-");
    const bool dry = p.isSet(dryRun);
    if (!dry && !p.isSet(yes) && (!stdinIsTerminal() || fromStdin)) {
        return fail(kUsageError,
                    QStringLiteral("nothing sent: there is no terminal to confirm the send on; add --yes"));
    }

    Session s(p.value(cl.folder));
    s.boxes.assumeYes = p.isSet(yes);
    s.boxes.allowRepeats = p.isSet(allowRepeat);
    s.boxes.canAsk = stdinIsTerminal() && !fromStdin;
    SavedState::load(s.ctx.folder.file(SavedState::kFileName), s.state);

    CliSendWindow window(s.ctx);
    BulkSend engine(s.ctx, window);
    window.setEngine(&engine);

    QString numbers;
    QString message;
    bool asUnicode = p.isSet(unicode);
    std::optional<Country> chosen;
    if (p.isSet(country) || p.isSet(code)) {
        chosen = countryFromOptions(p.value(country), p.value(code));
        if (!chosen) {
            return fail(kUsageError, QStringLiteral("unknown country: ") + p.value(country) + p.value(code));
        }
    }
    std::optional<qint64> resumedRun;
    if (resuming) {
        SendJournal &journal = engine.journal();
        if (!journal.isOpen()) {
            return fail(kNotAllSent,
                        QStringLiteral("the send journal could not be opened: ") + journal.lastError());
        }
        bool ok = true;
        const qint64 wanted = positional.isEmpty() ? 0 : positional.first().toLongLong(&ok);
        if (!ok) {
            return fail(kUsageError, QStringLiteral("--resume takes a run number"));
        }
        const QList<SendJournal::Run> runs = journal.runs(true);
        for (auto it = runs.crbegin(); it != runs.crend(); ++it) {
            if ((wanted == 0 || it->id == wanted) && it->notSent() > 0 && !SendJournal::ownerIsRunning(*it)) {
                resumedRun = it->id;
                numbers = journal.unsentNumbers(it->id);
                message = it->text;
                asUnicode = it->unicode;
                if (!chosen) {
                    const int index = int(CountryList::entries().indexOf(it->country));
                    chosen = Country{it->country, index};
                }
                break;
            }
        }
        if (!resumedRun) {
            return fail(kUsageError, QStringLiteral("no unfinished send to resume"));
        }
    } else {
        const std::optional<QString> raw =
            p.isSet(to) ? std::optional<QString>(p.value(to)) : readFile(p.value(toFile));
        if (!raw) {
            return fail(kUsageError, QStringLiteral("cannot read the numbers from ") + p.value(toFile));
        }
        numbers = listOf(*raw);
        std::optional<QString> typed =
            p.isSet(text) ? std::optional<QString>(p.value(text)) : readFile(p.value(textFile));
        if (!typed) {
            return fail(kUsageError, QStringLiteral("cannot read the text from ") + p.value(textFile));
        }
        while (typed->endsWith(QLatin1Char('\n')) || typed->endsWith(QLatin1Char('\r'))) {
            typed->chop(1);
        }
        message = *typed;
    }
    if (trimBlanks(numbers).isEmpty() || trimBlanks(message).isEmpty()) {
        return fail(kUsageError, QStringLiteral("Mobile phone # or SMS text can not be empty !!"));
    }

    if (dry) {
        if (!chosen) {
            const int saved = s.state.SavedCountryIndex;
            if (saved <= 0 || saved >= CountryList::entries().size()) {
                return fail(kUsageError, QStringLiteral("--dry-run needs --country or --code"));
            }
            chosen = Country{CountryList::entries().at(saved), saved};
        }
        const QString normalised = trimBlanks(
            NumberList::AddCountryCode(trimBlanks(numbers), NumberList::countryCodeOf(chosen->text)));
        const QStringList requests = sendRequests(normalised);
        out(QStringLiteral("Dry run: %1 phone numbers, %2 request(s), country %3; nothing is sent")
                .arg(NumberList::CountNumbers(normalised))
                .arg(requests.size())
                .arg(chosen->text));
        for (int i = 0; i < requests.size(); ++i) {
            out(QStringLiteral("Batch %1 (%2 numbers): %3")
                    .arg(i + 1)
                    .arg(NumberList::CountNumbers(requests.at(i)))
                    .arg(requests.at(i)));
        }
        return kAllAccepted;
    }

    if (const int loggedIn = loginWithProfile(s); loggedIn != kAllAccepted) {
        return loggedIn;
    }
    if (!chosen) {
        const auto match = Account::findCountryEntry(CountryList::entries(), s.state.AccountCountry);
        if (!match) {
            return fail(kUsageError,
                        QStringLiteral("the account names no country: give --country or --code"));
        }
        chosen = Country{CountryList::entries().at(*match), *match};
    }
    s.state.AccountCountryIndex = std::int16_t(qMax(chosen->index, 0));
    window.loadHistories();
    window.setCountry(chosen->text, chosen->index);
    window.setUnicodeTicked(asUnicode);
    window.setMessageText(message);
    window.setNumbersText(numbers);
    window.setCreditCaption(trimBlanks(s.state.CreditText));
    QObject::connect(window.sendChannel(), &AsyncRead::AsyncReadComplete, &engine,
                     &BulkSend::AsyncRead1_AsyncReadComplete);
    int creditReplies = 0;
    QString creditLeft;
    QObject::connect(
        window.creditChannel(), &AsyncRead::AsyncReadComplete, &window, [&](const AsyncProperty &prop) {
            ++creditReplies;
            if (prop.StatusCode == AsyncProperty::kComplete) {
                creditLeft =
                    Account::creditFromReply(window.creditChannel()->DataFromURL()).value_or(QString());
            }
        });

    // Ctrl+C: stop after the batch on its way; a second one quits at once.
    bool quitNow = false;
    int interrupts = 0;
    std::unique_ptr<QSocketNotifier> notifier;
    if (::pipe2(gSignalPipe, O_CLOEXEC | O_NONBLOCK) == 0) {
        notifier = std::make_unique<QSocketNotifier>(gSignalPipe[0], QSocketNotifier::Read);
        QObject::connect(notifier.get(), &QSocketNotifier::activated, &window, [&] {
            char c = 0;
            while (::read(gSignalPipe[0], &c, 1) == 1) {
                ++interrupts;
            }
            if (interrupts == 1) {
                err(QStringLiteral(
                    "tarnwick-cli: stopping after the batch on its way (Ctrl+C again quits now)"));
                engine.stopAfterBatch();
            } else {
                quitNow = true;
            }
        });
        struct sigaction action {};
        action.sa_handler = onSignal;
        sigemptyset(&action.sa_mask);
        ::sigaction(SIGINT, &action, nullptr);
        ::sigaction(SIGTERM, &action, nullptr);
    }

    engine.cmdSend_Click();
    if (resumedRun && engine.isRunning()) {
        // The new run holds the numbers now (the journal has it before anything goes
        // out): the old one is done with, as when the window takes a run back.
        engine.journal().closeRun(*resumedRun);
    }
    if (!engine.isRunning()) {
        // The run did not start; the reason was printed.
        for (const MessageBoxRequest &box : s.boxes.shown) {
            if (box.text.startsWith(QLatin1String("No SMS send due to no SMS credits")) ||
                box.text.startsWith(QLatin1String("Credit left : "))) {
                return kRefused;
            }
            if (box.icon == MessageBoxRequest::Icon::Critical) {
                return kNotAllSent;
            }
        }
        if (s.boxes.refusedRepeat) {
            return fail(kUsageError,
                        QStringLiteral("nothing sent: some of these numbers got this text within the "
                                       "last 24 hours; add --allow-repeat to send anyway"));
        }
        return fail(kUsageError, QStringLiteral("nothing sent: the send was cancelled"));
    }
    const qint64 runId = engine.latestJournalRun();
    {
        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (!engine.isRunning() || quitNow) {
                loop.quit();
            }
        });
        poll.start(20);
        loop.exec();
    }
    if (quitNow && engine.isRunning()) {
        engine.windowClosing();
        window.batchRunEnded();
        window.saveAddedHistories();
        SavedState::save(s.ctx.folder.file(SavedState::kFileName), s.state);
        return fail(kNotAllSent,
                    QStringLiteral("quit during a send: the numbers not sent are in the send journal "
                                   "(run %1); tarnwick-cli send --resume sends them")
                        .arg(runId));
    }
    // The credit update after the send; its answer is printed when it comes in time.
    {
        QEventLoop loop;
        QTimer::singleShot(s.ctx.settings.transferTimeoutMs, &loop, &QEventLoop::quit);
        QObject::connect(window.creditChannel(), &AsyncRead::AsyncReadComplete, &loop, &QEventLoop::quit);
        if (creditReplies == 0) {
            loop.exec();
        }
    }
    const bool historiesSaved = window.saveAddedHistories();
    const bool stateSaved = bool(SavedState::save(s.ctx.folder.file(SavedState::kFileName), s.state));
    if (!historiesSaved || !stateSaved) {
        err(QStringLiteral("tarnwick-cli: the histories or the saved state could not be written"));
    }
    const std::optional<SendJournal::Run> done = engine.journal().run(runId);
    if (!creditLeft.isEmpty()) {
        out(QStringLiteral("Credit left: ") + creditLeft);
    }
    if (!done) {
        return fail(kNotAllSent,
                    QStringLiteral("the send journal could not be read: ") + engine.journal().lastError());
    }
    out(QStringLiteral("Sent: %1 of %2 phone numbers accepted").arg(done->accepted).arg(done->total));
    if (done->notSent() > 0) {
        return fail(kNotAllSent,
                    QStringLiteral("%1 of %2 phone numbers not sent (%3 refused, %4 unknown, %5 pending); "
                                   "they are in the send journal (run %6): tarnwick-cli send --resume")
                        .arg(done->notSent())
                        .arg(done->total)
                        .arg(done->refused)
                        .arg(done->unknown)
                        .arg(done->pending)
                        .arg(runId));
    }
    return kAllAccepted;
}

int cmdImport(const QStringList &args) {
    CommandLine cl;
    const auto sheet = cl.add(QStringLiteral("sheet"), QStringLiteral("name"));
    const auto column = cl.add(QStringLiteral("column"), QStringLiteral("letters"));
    const auto rows = cl.add(QStringLiteral("rows"), QStringLiteral("first:last"));
    const auto format = cl.add(QStringLiteral("format"), QStringLiteral("format"));
    if (!cl.parser.parse(args)) {
        return fail(kUsageError, cl.parser.errorText());
    }
    QCommandLineParser &p = cl.parser;
    if (p.isSet(cl.help)) {
        out(helpText(QStringLiteral("import")));
        return kAllAccepted;
    }
    if (p.positionalArguments().size() != 1) {
        return fail(kUsageError, QStringLiteral("import takes one workbook file"));
    }
    if (!p.isSet(sheet) || !p.isSet(column) || !p.isSet(rows)) {
        return fail(kUsageError, QStringLiteral("import needs --sheet, --column and --rows"));
    }
    const QStringList range = p.value(rows).split(QLatin1Char(':'));
    if (range.size() != 2) {
        return fail(kUsageError, QStringLiteral("--rows takes FIRST:LAST, for example 2:5000"));
    }
    const QString fmt = p.isSet(format) ? p.value(format) : QStringLiteral("list");
    if (fmt != QLatin1String("list") && fmt != QLatin1String("csv") && fmt != QLatin1String("json")) {
        return fail(kUsageError, QStringLiteral("--format is list, csv or json"));
    }
    Session s(p.value(cl.folder));
    s.reader = makeWorkbookReader();
    const ImportFields fields{p.positionalArguments().first(), p.value(sheet), p.value(column), range.at(0),
                              range.at(1)};
    QString result;
    const ImportOutcome outcome = importNumbers(s.reader.get(), fields, result);
    if (outcome.result == ImportOutcome::Result::SelectFileFirst) {
        return fail(kUsageError, selectFileFirstBox().text);
    }
    if (outcome.result == ImportOutcome::Result::Failed) {
        return fail(kImportFailed,
                    importErrorBox().text + QStringLiteral(" (") + fields.file + QLatin1Char(')'));
    }
    const QStringList numbers = listOf(outcome.nonRepeat).split(QLatin1Char(','), Qt::SkipEmptyParts);
    const QStringList repeats = listOf(outcome.repeat).split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (fmt == QLatin1String("json")) {
        QJsonObject o;
        o.insert(QStringLiteral("numbers"), QJsonArray::fromStringList(numbers));
        o.insert(QStringLiteral("repeats"), QJsonArray::fromStringList(repeats));
        o.insert(QStringLiteral("count"), outcome.count ? int(*outcome.count) : int(numbers.size()));
        o.insert(QStringLiteral("repeatCount"), int(outcome.duplicateCount));
        out(QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Indented)).trimmed());
    } else if (fmt == QLatin1String("csv")) {
        out(numbers.join(QLatin1Char(',')));
    } else {
        for (const QString &n : numbers) {
            out(n);
        }
    }
    return kAllAccepted;
}

int cmdDedupe(const QStringList &args) {
    CommandLine cl;
    const auto format = cl.add(QStringLiteral("format"), QStringLiteral("format"));
    if (!cl.parser.parse(args)) {
        return fail(kUsageError, cl.parser.errorText());
    }
    QCommandLineParser &p = cl.parser;
    if (p.isSet(cl.help)) {
        out(helpText(QStringLiteral("dedupe")));
        return kAllAccepted;
    }
    if (p.positionalArguments().size() > 1) {
        return fail(kUsageError, QStringLiteral("dedupe takes one list file, or - for standard input"));
    }
    const QString fmt = p.isSet(format) ? p.value(format) : QStringLiteral("list");
    if (fmt != QLatin1String("list") && fmt != QLatin1String("csv")) {
        return fail(kUsageError, QStringLiteral("--format is list or csv"));
    }
    const QString path = p.positionalArguments().value(0, QStringLiteral("-"));
    const std::optional<QString> raw = readFile(path);
    if (!raw) {
        return fail(kUsageError, QStringLiteral("cannot read the list from ") + path);
    }
    const DuplicateSplit split = splitDuplicates(listOf(*raw));
    const QStringList kept = split.kept.split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (fmt == QLatin1String("csv")) {
        out(kept.join(QLatin1Char(',')));
    } else {
        for (const QString &n : kept) {
            out(n);
        }
    }
    if (split.duplicates.isEmpty()) {
        err(QStringLiteral("No duplicate phones found"));
    } else {
        err(QStringLiteral("%1 duplicate phones removed: %2")
                .arg(NumberList::CountNumbers(split.duplicates))
                .arg(split.duplicates));
    }
    return kAllAccepted;
}

int cmdJournal(const QStringList &args) {
    CommandLine cl;
    const auto unfinished = cl.add(QStringLiteral("unfinished"));
    if (!cl.parser.parse(args)) {
        return fail(kUsageError, cl.parser.errorText());
    }
    QCommandLineParser &p = cl.parser;
    if (p.isSet(cl.help)) {
        out(helpText(QStringLiteral("journal")));
        return kAllAccepted;
    }
    if (!p.positionalArguments().isEmpty()) {
        return fail(kUsageError, QStringLiteral("journal takes no arguments"));
    }
    Session s(p.value(cl.folder));
    CliSendWindow window(s.ctx);
    BulkSend engine(s.ctx, window);
    SendJournal &journal = engine.journal();
    if (!journal.isOpen()) {
        return fail(kUsageError,
                    QStringLiteral("the send journal could not be opened: ") + journal.lastError());
    }
    out(QStringLiteral("%1  %2  %3 %4 %5 %6 %7  %8  %9")
            .arg(QStringLiteral("RUN"), 5)
            .arg(QStringLiteral("STARTED"), -19)
            .arg(QStringLiteral("ACCEPTED"), 8)
            .arg(QStringLiteral("REFUSED"), 7)
            .arg(QStringLiteral("UNKNOWN"), 7)
            .arg(QStringLiteral("PENDING"), 7)
            .arg(QStringLiteral("TOTAL"), 6)
            .arg(QStringLiteral("STATE"), -10)
            .arg(QStringLiteral("ACCOUNT / TEXT")));
    for (const SendJournal::Run &r : journal.runs(p.isSet(unfinished))) {
        QString shortText = r.text.simplified();
        if (shortText.size() > 40) {
            shortText = shortText.left(37) + QStringLiteral("...");
        }
        const QString state = r.closed                         ? QStringLiteral("finished")
                              : SendJournal::ownerIsRunning(r) ? QStringLiteral("sending")
                                                               : QStringLiteral("unfinished");
        out(QStringLiteral("%1  %2  %3 %4 %5 %6 %7  %8  %9")
                .arg(r.id, 5)
                .arg(r.started.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), -19)
                .arg(r.accepted, 8)
                .arg(r.refused, 7)
                .arg(r.unknown, 7)
                .arg(r.pending, 7)
                .arg(r.total, 6)
                .arg(state, -10)
                .arg(r.email + QStringLiteral(" / ") + shortText));
    }
    return kAllAccepted;
}

}  // namespace

int run(const QStringList &arguments) {
    // The command is the first argument that is not an option (or the value of --folder).
    int at = -1;
    for (int i = 1; i < arguments.size(); ++i) {
        const QString &a = arguments.at(i);
        if (a == QLatin1String("--folder")) {
            ++i;
            continue;
        }
        if (!a.startsWith(QLatin1Char('-'))) {
            at = i;
            break;
        }
    }
    if (at < 0) {
        if (arguments.contains(QStringLiteral("--version")) || arguments.contains(QStringLiteral("-v"))) {
            out(QStringLiteral("tarnwick-cli ") + QCoreApplication::applicationVersion());
            return kAllAccepted;
        }
        if (arguments.contains(QStringLiteral("--help")) || arguments.contains(QStringLiteral("-h"))) {
            out(helpText(QString()));
            return kAllAccepted;
        }
        err(QStringLiteral(
            "usage: tarnwick-cli COMMAND [OPTIONS]   (tarnwick-cli --help lists the commands)"));
        return kUsageError;
    }
    const QString command = arguments.at(at);
    QStringList rest = arguments;
    rest.removeAt(at);
    rest[0] = arguments.at(0) + QLatin1Char(' ') + command;
    if (command == QLatin1String("login")) {
        return cmdLogin(rest);
    }
    if (command == QLatin1String("credit")) {
        return cmdCredit(rest);
    }
    if (command == QLatin1String("send")) {
        return cmdSend(rest);
    }
    if (command == QLatin1String("import")) {
        return cmdImport(rest);
    }
    if (command == QLatin1String("dedupe")) {
        return cmdDedupe(rest);
    }
    if (command == QLatin1String("journal")) {
        return cmdJournal(rest);
    }
    return fail(kUsageError,
                QStringLiteral("unknown command: ") + command + QStringLiteral(" (see tarnwick-cli --help)"));
}

}  // namespace tarnwick::cli
