// Both programs in the user's language. The language comes from the environment
// (LANG, LC_ALL, LANGUAGE), which the programs started here get; no locale needs to
// be installed on the machine. In English and the C locale a count reads right.

#include <QAction>
#include <QMenuBar>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

#include "support/Doubles.h"
#include "ui/Form1.h"

using namespace tarnwick;
using namespace tarnwick::test;

namespace {

// What a finished program left: its exit code and both outputs, read as UTF-8. The code stays -1
// when the program did not start or crashed.
struct Run {
    int code = -1;
    QString out;
    QString err;
};

// The program with the variables of the language (and none of the caller's),
// "NAME=value" each; input goes to its standard input.
Run run(const QString &program, const QStringList &args, const QStringList &language,
        const QByteArray &input = {}) {
    // The rest of the caller's environment is kept, since the programs may need it to start; just
    // the language variables are taken out, or the developer's own settings could decide a row.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"LANG", "LANGUAGE", "LC_ALL", "LC_MESSAGES"}) {
        env.remove(QString::fromLatin1(name));
    }
    for (const QString &setting : language) {
        // The name is what stands before the first "=", the value all that follows it:
        // "LANG=de_DE.UTF-8" gives "LANG" and "de_DE.UTF-8".
        env.insert(setting.section(QLatin1Char('='), 0, 0), setting.section(QLatin1Char('='), 1));
    }
    QProcess process;
    // Has to come before start(), as a running process keeps the environment it was given.
    process.setProcessEnvironment(env);
    process.start(program, args);
    process.write(input);
    // Closing the channel gives the program its end of input; one reading standard input to the
    // end would otherwise keep waiting, and so would the unlimited wait below.
    process.closeWriteChannel();
    Run r;
    // -1 means no time limit. A program that failed to start makes the wait return false, and a
    // crash fails the second test.
    if (process.waitForFinished(-1) && process.exitStatus() == QProcess::NormalExit) {
        r.code = process.exitCode();
    }
    r.out = QString::fromUtf8(process.readAllStandardOutput());
    r.err = QString::fromUtf8(process.readAllStandardError());
    return r;
}

}  // namespace

// The first test translates a window inside this process; the second starts the real programs and
// reads what they print. Each takes its rows from the _data function of the same name.
class TestLanguages : public QObject {
    Q_OBJECT

private slots:
    void theWindowSpeaksTheUsersLanguage_data();
    void theWindowSpeaksTheUsersLanguage();
    void theProgramsSpeakTheLanguageOfTheEnvironment_data();
    void theProgramsSpeakTheLanguageOfTheEnvironment();
};

// The column names and types must match the QFETCH lines of the test. The "&" of a menu or caption
// marks its shortcut letter and is part of the text compared.
void TestLanguages::theWindowSpeaksTheUsersLanguage_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("menus");
    QTest::addColumn<QString>("noSentLog");
    QTest::addColumn<QString>("numbersCaption");
    QTest::newRow("in German the menus, the captions and a message box are German")
        << "de_DE" << QStringList{"&Einrichtung", "&Protokoll", "&Hilfe"}
        << "Es gibt noch kein Sendeprotokoll: Es wird mit dem ersten Versand angelegt."
        << "&Mobilnummer";
    // French puts a space before a colon; the expected text has the no-break one, so an ordinary
    // space in the catalogue would fail the row.
    QTest::newRow("in French the menus, the captions and a message box are French")
        << "fr_FR" << QStringList{"&Configuration", "&Journal", "&Aide"}
        << QString::fromUtf8(
               "Il n'y a pas encore de journal des envois\u00a0: il commence avec le premier envoi.")
        << "Numéro de &mobile";
}

// Loads the catalogue for the row's locale, builds the main window under it, and compares the menu
// titles, one caption and one message box.
void TestLanguages::theWindowSpeaksTheUsersLanguage() {
    QFETCH(QString, locale);
    QFETCH(QStringList, menus);
    QFETCH(QString, noSentLog);
    QFETCH(QString, numbersCaption);
    // The catalogue as the program picks it: by the locale, from its translations folder.
    QTranslator translator;
    // Qt tries the file name with the full locale first and then shorter forms, so a catalogue
    // named for "de" alone also serves "de_DE".
    QVERIFY(translator.load(QLocale(locale), QStringLiteral("tarnwick"), QStringLiteral("_"),
                            QStringLiteral(TARNWICK_TRANSLATIONS)));
    // Installed before the form is made, so that texts set while it is built and loaded are looked
    // up in the catalogue. The translator is declared before the form and so outlives it; its
    // destructor uninstalls it, which leaves the next row to start untranslated.
    QVERIFY(QCoreApplication::installTranslator(&translator));

    TestContext tc;
    Form1 f(tc.context);
    f.Form_Load();
    QStringList titles;
    for (const QAction *menu : f.menuBar()->actions()) {
        // Hidden menus are left out: the row lists only what a user sees.
        if (menu->isVisible()) {
            titles.append(menu->text());
        }
    }
    QCOMPARE(titles, menus);
    QVERIFY2(f.findChild<QLabel *>(QStringLiteral("Label1"))->text() == numbersCaption,
             qPrintable(f.findChild<QLabel *>(QStringLiteral("Label1"))->text()));
    // Log > Check local log file, in a new program folder without a sent log.
    f.findChild<QAction *>(QStringLiteral("checklocal"))->trigger();
    // The whole list is compared, so a further box, even one shown while the form loaded, fails
    // the test as well.
    QCOMPARE(tc.messageBoxes.texts(), QStringList{noSentLog});
}

// Each row names a program, its arguments, the language variables, the standard input and the
// pieces of text that must turn up in the output.
void TestLanguages::theProgramsSpeakTheLanguageOfTheEnvironment_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QStringList>("language");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QStringList>("expected");  // in standard output and standard error together

    const QString cli = QStringLiteral(TARNWICK_CLI);
    // The "-" stands for standard input, which is where the row's numbers are written.
    const QStringList dedupe{QStringLiteral("dedupe"), QStringLiteral("-")};
    // The third number repeats the first, so one is removed and the message needs its singular.
    const QByteArray oneRepeat("254700000001,254700000002,254700000001\n");
    // Here the third and fourth repeat the first two, so two are removed and the message needs its
    // plural.
    const QByteArray twoRepeats("254700000001,254700000002,254700000001,254700000002\n");
    QTest::newRow("LANG=de_DE: the command line's help is German")
        << cli << QStringList{"--help"} << QStringList{"LANG=de_DE.UTF-8"} << QByteArray()
        << QStringList{"BEFEHLE", "Einen Text an eine Liste von Rufnummern senden.", "RÜCKGABEWERT"};
    QTest::newRow("LANG=fr_FR: a command's manual is French")
        << cli << QStringList{"send", "--help"} << QStringList{"LANG=fr_FR.UTF-8"} << QByteArray()
        << QStringList{"OPTIONS COMMUNES", "tarnwick-cli send - envoyer un texte à une liste de numéros"};
    // LC_ALL overrides LANG, so a German answer here would mean the variables are read in the
    // wrong order.
    QTest::newRow("LC_ALL=fr_FR wins over LANG=de_DE: an unknown command is a French error")
        << cli << QStringList{"frobnicate"} << QStringList{"LANG=de_DE.UTF-8", "LC_ALL=fr_FR.UTF-8"}
        << QByteArray() << QStringList{"commande inconnue", "frobnicate", "voir tarnwick-cli --help"};
    // LANGUAGE chooses the language of messages ahead of LANG, while the locale itself stays
    // en_US.
    QTest::newRow("LANGUAGE=de picks German for the messages under LANG=en_US")
        << cli << QStringList{"frobnicate"} << QStringList{"LANG=en_US.UTF-8", "LANGUAGE=de"} << QByteArray()
        << QStringList{"unbekannter Befehl: frobnicate"};
    QTest::newRow("LANG=de_DE: one repeat removed, in the German singular")
        << cli << dedupe << QStringList{"LANG=de_DE.UTF-8"} << oneRepeat
        << QStringList{"1 doppelte Rufnummer entfernt: 254700000001"};
    QTest::newRow("LANG=fr_FR: two repeats removed, in the French plural")
        << cli << dedupe << QStringList{"LANG=fr_FR.UTF-8"} << twoRepeats
        << QStringList{"2 numéros en double supprimés", "254700000001,254700000002"};
    QTest::newRow("LANG=en_GB: one repeat removed reads as one phone")
        << cli << dedupe << QStringList{"LANG=en_GB.UTF-8"} << oneRepeat
        << QStringList{"1 duplicate phone removed: 254700000001"};
    // The C locale names no language, so English is expected, with the count still choosing
    // between "phones" here and "phone" in the next row.
    QTest::newRow("the C locale: two repeats removed read as phones")
        << cli << dedupe << QStringList{"LC_ALL=C"} << twoRepeats
        << QStringList{"2 duplicate phones removed: 254700000001,254700000002"};
    QTest::newRow("the C locale: one repeat removed reads as one phone")
        << cli << dedupe << QStringList{"LC_ALL=C"} << oneRepeat
        << QStringList{"1 duplicate phone removed: 254700000001"};
    // The window program is checked only with arguments that make it print and end, since run()
    // waits for the exit without a time limit.
    QTest::newRow("LANG=de_DE: the window program's help is German, without a display")
        << QStringLiteral(TARNWICK_WINDOW) << QStringList{"--help"} << QStringList{"LANG=de_DE.UTF-8"}
        << QByteArray()
        << QStringList{"Diese Hilfe anzeigen und beenden.", "Die Version anzeigen und beenden."};
    QTest::newRow("LANG=fr_FR: a wrong argument of the window program is a French error")
        << QStringLiteral(TARNWICK_WINDOW) << QStringList{"extra"} << QStringList{"LANG=fr_FR.UTF-8"}
        << QByteArray() << QStringList{"argument inattendu", "extra"};
}

void TestLanguages::theProgramsSpeakTheLanguageOfTheEnvironment() {
    QFETCH(QString, program);
    QFETCH(QStringList, args);
    QFETCH(QStringList, language);
    QFETCH(QByteArray, input);
    QFETCH(QStringList, expected);
    QTemporaryDir folder;
    // The command line works in a new temporary folder, so it neither reads nor changes a real
    // one. The window program gets its arguments exactly as the row gives them.
    if (program == QStringLiteral(TARNWICK_CLI)) {
        args += {QStringLiteral("--folder"), folder.path()};
    }
    const Run r = run(program, args, language, input);
    // Only rules out a program that did not start or crashed. Some rows expect an error message,
    // so a nonzero exit code is no failure here.
    QVERIFY2(r.code >= 0, qPrintable(r.err));
    // Joined, so that a row need not say whether its text is a result or an error message.
    const QString both = r.out + r.err;
    for (const QString &text : expected) {
        // On a failure the whole output is shown, which tells a wrong language from a changed
        // wording.
        QVERIFY2(both.contains(text), qPrintable(text + QStringLiteral(" not in:\n") + both));
    }
}

QTEST_MAIN(TestLanguages)
#include "tst_languages.moc"
