#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/QuitAfterFirstPaint.h"
#include "core/PrivateFiles.h"
#include "core/ProgramFiles.h"
#include "platform/AppContext.h"
#include "platform/PrivatePage.h"
#include "platform/QtPlatform.h"
#include "platform/ShutdownSignals.h"
#include "ui/Form1.h"
#include "workbooks/WorkbookReader.h"
#include "workbooks/WorkbookReaders.h"

using namespace tarnwick;

#ifndef TARNWICK_APP_ID
#define TARNWICK_APP_ID "org.tarnwick.Tarnwick"
#endif
#ifndef TARNWICK_VERSION
#define TARNWICK_VERSION "1.0"
#endif

namespace {

void print(FILE *stream, const QString &text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

// The translation for the system's language, when one is installed, and Qt's own
// (for the texts of standard buttons). The English catalogue, built into the
// program and loaded first, holds only the texts with a count ("1 phone number",
// "2 phone numbers"): it serves every language without a catalogue of its own,
// the C locale included.
void loadTranslations(QCoreApplication &app, const ProgramFolder &folder) {
    const QString shippedTranslations = QFileInfo(folder.shippedFile(files::kHandCursor)).absolutePath() +
                                        QLatin1Char('/') + files::kTranslations;
    auto *english = new QTranslator(&app);
    if (english->load(QStringLiteral("tarnwick_en"), QStringLiteral(":/translations"))) {
        QCoreApplication::installTranslator(english);
    }
    auto *own = new QTranslator(&app);
    if (own->load(QLocale(), QStringLiteral("tarnwick"), QStringLiteral("_"), shippedTranslations)) {
        QCoreApplication::installTranslator(own);
    }
    auto *qt = new QTranslator(&app);
    if (qt->load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(qt);
    }
}

// What to do after reading the command line: go on and open the window, or end
// with this exit code (after --help, --version or a wrong argument).
struct CommandLine {
    bool run = true;
    int exitCode = 0;
};

// Read before the window system is touched, so --help and --version work without
// a display. Qt's own window options (-platform, -style, ...) are let through.
CommandLine readCommandLine(int argc, char *argv[]) {
    QCoreApplication probe(argc, argv);
    // The help and the errors in the user's language, from the same folder as the window's texts.
    loadTranslations(probe, ProgramFolder::forExecutable(QCoreApplication::applicationDirPath()));
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);  // -platform, -style
    parser.setApplicationDescription(QCoreApplication::translate(
        "main", "Sends one SMS text to a list of mobile numbers through a web SMS gateway."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QCoreApplication::translate("main", "Show this help and exit."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QCoreApplication::translate("main", "Show the version and exit."));
    parser.addOption(help);
    parser.addOption(version);
    for (const char *name : {"platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry",
                             "qwindowicon", "qwindowtitle", "session", "style", "stylesheet", "display",
                             "geometry", "name", "title", "visual"}) {
        QCommandLineOption qtOption(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        qtOption.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(qtOption);
    }
    for (const char *name : {"reverse", "widgetcount", "nograb", "dograb", "sync"}) {
        QCommandLineOption qtOption(QString::fromLatin1(name));
        qtOption.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(qtOption);
    }

    const QString program = QStringLiteral("tarnwick");
    if (!parser.parse(QCoreApplication::arguments())) {
        print(stderr,
              program + QStringLiteral(": ") + parser.errorText() + QLatin1Char('\n') +
                  QCoreApplication::translate("main", "Try '%1 --help' for the options.").arg(program) +
                  QLatin1Char('\n'));
        return {false, 2};
    }
    if (parser.isSet(help)) {
        print(stdout, parser.helpText());
        return {false, 0};
    }
    if (parser.isSet(version)) {
        print(stdout, program + QStringLiteral(" ") + QStringLiteral(TARNWICK_VERSION) + QLatin1Char('\n'));
        return {false, 0};
    }
    if (!parser.positionalArguments().isEmpty()) {
        print(stderr,
              program + QStringLiteral(": ") +
                  QCoreApplication::translate("main", "unexpected argument: %1")
                      .arg(parser.positionalArguments().constFirst()) +
                  QLatin1Char('\n') +
                  QCoreApplication::translate("main", "Try '%1 --help' for the options.").arg(program) +
                  QLatin1Char('\n'));
        return {false, 2};
    }
    return {};
}

}  // namespace

int main(int argc, char *argv[]) {
    tarnwick::PrivateFiles::restrictNewFiles();
    QCoreApplication::setApplicationName(QStringLiteral("tarnwick"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TARNWICK_VERSION));
    // Without arguments there is nothing to read (the usual start from a launcher).
    if (const CommandLine line = argc > 1 ? readCommandLine(argc, argv) : CommandLine{}; !line.run) {
        return line.exitCode;
    }

    QApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral(TARNWICK_APP_ID));
    QApplication::setQuitOnLastWindowClosed(false);

    AppState state;
    AppContext context;
    context.state = &state;
    // The same folder as the command line's, by the same rule.
    context.folder = ProgramFolder::forExecutable(QCoreApplication::applicationDirPath());
    loadTranslations(app, context.folder);
    context.settings = Settings::load(context.folder.file(files::kSettings));
    context.endProgram = [] { QCoreApplication::exit(0); };

    QtPlatform qt;
    const std::unique_ptr<WorkbookReader> workbookReader = makeWorkbookReader();
    context.workbookReader = workbookReader.get();
    if (!context.settings.problem.isEmpty()) {
        // A login saved under a key that cannot scramble would read back as no login.
        std::fprintf(stderr, "tarnwick: %s\n", context.settings.problem.toLocal8Bit().constData());
        qt.platform(nullptr).messageBoxes->show({context.settings.problem, QString(),
                                                 MessageBoxRequest::Buttons::Ok,
                                                 MessageBoxRequest::Icon::Critical});
        return 1;
    }
    // Hand-off pages a crashed run left behind hold a password: they go now.
    PrivatePages::removeExpired();
    auto *form = new Form1(context);
    QApplication::setWindowIcon(form->windowIcon());
    QtTray tray(form->windowIcon(), form->trayMenu());
    context.platform = qt.platform(&tray);

    // A logout, kill, a lost terminal or the end of the session: the same
    // shut-down as closing the window, so the histories and the saved state are
    // written.
    ShutdownSignals shutdownRequests;
    QObject::connect(&shutdownRequests, &ShutdownSignals::shutdownRequested, form, &QWidget::close);

    form->Form_Load();
    QuitAfterFirstPaint quitAfterFirstPaint;
    if (qEnvironmentVariableIsSet("TARNWICK_QUIT_AFTER_FIRST_PAINT")) {
        form->installEventFilter(&quitAfterFirstPaint);
    }
    form->show();
    const int code = QApplication::exec();
    delete form;
    return code;
}
