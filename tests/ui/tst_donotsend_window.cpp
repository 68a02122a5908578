// The do-not-send list from the window: kept in its dialog from the Log menu by
// keyboard, and left out by every send the window makes (a typed list in any
// spelling, the numbers an unfinished run puts back), against the gateway emulator.

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QTest>

#include "core/DoNotSend.h"
#include "sending/SendJournal.h"
#include "support/EventQueue.h"
#include "support/FileSizeLimit.h"
#include "support/WindowControls.h"
#include "ui/DoNotSendWindow.h"
#include "ui/SendRig.h"
#include "workbooks/WorkbookReaders.h"

using namespace tarnwick;
using namespace tarnwick::test;

namespace {

const QString kKenya = QStringLiteral("Kenya +254");

void selectCountry(Form1 &form, const QString &entry) {
    auto *countries = ctl<QComboBox>(form, "Country_Code");
    const int index = countries->findText(entry);
    QVERIFY(index >= 0);
    countries->setCurrentIndex(index);
}

void writeList(const TestContext &t, const QStringList &numbers) {
    QVERIFY(DoNotSend::save(t.file(DoNotSend::kFileName), numbers));
}

QStringList numbersReceived(const Gateway &gateway) {
    QStringList numbers;
    for (const StoredMessage &m : gateway.messages(kEmail)) {
        numbers.append(m.number);
    }
    numbers.sort();
    return numbers;
}

DoNotSendWindow *openDialog(Form1 &form) {
    auto *action = form.findChild<QAction *>(QStringLiteral("doNotSend"));
    if (!action) {
        return nullptr;
    }
    action->trigger();
    return form.doNotSendWindow();
}

}  // namespace

class TestDoNotSendWindow : public QObject {
    Q_OBJECT

private slots:
    void theDialogIsKeptByKeyboard();
    void aWorkbookColumnIsAdded();
    void aFailedSaveKeepsTheListAsItWas();
    void aListThatCannotBeReadCannotBeChanged();

    void aWindowSendLeavesOutEverySpelling_data();
    void aWindowSendLeavesOutEverySpelling();
    void aListOfListedNumbersOnlySendsNothing();
    void aListThatCannotBeReadStopsEverySend();
    void numbersAnUnfinishedRunPutsBackAreLeftOut();
};

void TestDoNotSendWindow::theDialogIsKeptByKeyboard() {
    TestContext t;
    Form1 form(t.context);
    form.Form_Load();
    selectCountry(form, kKenya);
    DoNotSendWindow *dialog = openDialog(form);
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    QVERIFY(dialog->windowTitle().contains(QStringLiteral("Do-not-send")));
    auto *number = ctl<QLineEdit>(*dialog, "txtNumber");
    auto *list = ctl<QListWidget>(*dialog, "lstNumbers");
    QCOMPARE(list->count(), 0);

    // Typed in the national form, Enter adds it in international digits.
    number->setFocus();
    QTest::keyClicks(number, QStringLiteral("0712 345 678"));
    QTest::keyClick(number, Qt::Key_Return);
    QCOMPARE(t.readFile(DoNotSend::kFileName), QByteArray("254712345678\r\n"));
    QVERIFY(number->text().isEmpty());
    QVERIFY(dialog->isVisible());  // Enter does not close the dialog

    // The same number in another spelling is there already; two more in one go.
    QTest::keyClicks(number, QStringLiteral("+254712345678; 00254722000111, 0733 111 222"));
    QTest::keyClick(number, Qt::Key_Return);
    QCOMPARE(t.readFile(DoNotSend::kFileName),
             QByteArray("254712345678\r\n254722000111\r\n254733111222\r\n"));
    QCOMPARE(list->count(), 3);
    QCOMPARE(ctl<QLabel>(*dialog, "lblCount")->text(), QStringLiteral("3 numbers"));

    // Something that is no number adds nothing and says so.
    QTest::keyClicks(number, QStringLiteral("0744 111 222, call me"));
    QTest::keyClick(number, Qt::Key_Return);
    QVERIFY(t.messageBoxes.texts().last().contains(QStringLiteral("call me")));
    QCOMPARE(list->count(), 3);
    number->clear();

    // Tab goes from the number box to Add, Remove, then the list; Delete removes the chosen number.
    dialog->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    number->setFocus();
    QTest::keyClick(number, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), ctl<QPushButton>(*dialog, "cmdAdd"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), ctl<QPushButton>(*dialog, "cmdRemove"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), list);
    list->setCurrentRow(1);
    QTest::keyClick(list, Qt::Key_Delete);
    QCOMPARE(t.readFile(DoNotSend::kFileName), QByteArray("254712345678\r\n254733111222\r\n"));
    QCOMPARE(list->count(), 2);

    // Remove with nothing chosen takes the typed numbers off, in any spelling.
    list->clearSelection();
    number->setText(QStringLiteral("+254 733 111 222"));
    ctl<QPushButton>(*dialog, "cmdRemove")->click();
    QCOMPARE(t.readFile(DoNotSend::kFileName), QByteArray("254712345678\r\n"));
    QVERIFY((QFile::permissions(t.file(DoNotSend::kFileName)) &
             (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther)) == 0);

    ctl<QPushButton>(*dialog, "cmdClose")->click();
    QVERIFY(!dialog->isVisible());
}

void TestDoNotSendWindow::aWorkbookColumnIsAdded() {
    TestContext t;
    // A workbook as a spreadsheet program saves it: a heading, numbers in column B.
    t.writeFile(QStringLiteral("optouts.csv"),
                "Name,Mobile\r\nAnn,0712345678\r\nBen,+254722000111\r\nCy,not given\r\nDi,0712345678\r\n");
    writeList(t, {QStringLiteral("254799000111")});
    const std::unique_ptr<WorkbookReader> reader = makeWorkbookReader();  // the program's own readers
    t.context.workbookReader = reader.get();
    Form1 form(t.context);
    form.Form_Load();
    selectCountry(form, kKenya);
    DoNotSendWindow *dialog = openDialog(form);
    QVERIFY(dialog);
    ctl<QLineEdit>(*dialog, "tSheet")->setText(QStringLiteral("optouts"));
    ctl<QLineEdit>(*dialog, "tCol")->setText(QStringLiteral("B"));
    ctl<QLineEdit>(*dialog, "tRow1")->setText(QStringLiteral("1"));
    ctl<QLineEdit>(*dialog, "tRow2")->setText(QStringLiteral("5"));

    t.fileDialogs.nextFile.clear();  // the user cancels the file dialog: nothing changes
    ctl<QPushButton>(*dialog, "cmdImport")->click();
    QCOMPARE(DoNotSend::load(t.file(DoNotSend::kFileName)).numbers.size(), 1);

    t.fileDialogs.nextFile = t.file(QStringLiteral("optouts.csv"));
    ctl<QPushButton>(*dialog, "cmdImport")->click();
    QStringList numbers = DoNotSend::load(t.file(DoNotSend::kFileName)).numbers;
    QCOMPARE(numbers.takeFirst(), QStringLiteral("254799000111"));  // the new ones after the old
    numbers.sort();
    QCOMPARE(numbers, (QStringList{QStringLiteral("254712345678"), QStringLiteral("254722000111")}));
    QCOMPARE(ctl<QListWidget>(*dialog, "lstNumbers")->count(), 3);
    // The heading and the row without a number are named as left out; no number row is lost.
    const QString told = t.messageBoxes.texts().last();
    QVERIFY2(told.startsWith(QStringLiteral("2 numbers added; 1 was on the list already.")),
             qPrintable(told));
    QVERIFY2(told.contains(QStringLiteral("row 1 \"Mobile\"")) && told.contains(QStringLiteral("not given")),
             qPrintable(told));
}

void TestDoNotSendWindow::aFailedSaveKeepsTheListAsItWas() {
    TestContext t;
    QStringList many;
    for (int i = 0; i < 200; ++i) {
        many.append(QString::number(254700000000LL + i));
    }
    writeList(t, many);
    const QByteArray before = t.readFile(DoNotSend::kFileName);
    Form1 form(t.context);
    form.Form_Load();
    selectCountry(form, kKenya);
    DoNotSendWindow *dialog = openDialog(form);
    QVERIFY(dialog);
    {
        const FileSizeLimit limit(64);  // the new file cannot grow past 64 bytes
        QVERIFY(limit.ok());
        ctl<QLineEdit>(*dialog, "txtNumber")->setText(QStringLiteral("0799 999 999"));
        ctl<QPushButton>(*dialog, "cmdAdd")->click();
    }
    QCOMPARE(t.readFile(DoNotSend::kFileName), before);
    QCOMPARE(ctl<QListWidget>(*dialog, "lstNumbers")->count(), 200);  // shows the file's list again
    QCOMPARE(t.messageBoxes.shown.last().icon, MessageBoxRequest::Icon::Critical);
    QVERIFY(t.messageBoxes.texts().last().contains(QDir::toNativeSeparators(t.file(DoNotSend::kFileName))));
    QCOMPARE(QDir(t.folder()).entryList({QStringLiteral("doNotSend*")}, QDir::Files | QDir::Hidden),
             QStringList{DoNotSend::kFileName});
}

void TestDoNotSendWindow::aListThatCannotBeReadCannotBeChanged() {
    TestContext t;
    QByteArray huge;
    for (int i = 0; i <= DoNotSend::kMaxNumbers; ++i) {
        huge += QByteArray::number(254700000000LL + i) + "\r\n";
    }
    t.writeFile(DoNotSend::kFileName, huge);
    Form1 form(t.context);
    form.Form_Load();
    DoNotSendWindow *dialog = openDialog(form);
    QVERIFY(dialog);
    QCOMPARE(t.messageBoxes.shown.last().icon, MessageBoxRequest::Icon::Critical);
    QVERIFY(!ctl<QPushButton>(*dialog, "cmdAdd")->isEnabled());
    QVERIFY(!ctl<QPushButton>(*dialog, "cmdImport")->isEnabled());
    QCOMPARE(t.readFile(DoNotSend::kFileName), huge);
}

void TestDoNotSendWindow::aWindowSendLeavesOutEverySpelling_data() {
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::newRow("national forms with the leading 0") << "0712 345 678"
                                                       << "0722000111";
    QTest::newRow("+ and 00 forms") << "+254712345678"
                                    << "00254722000111";
    QTest::newRow("bare international digits, on a line of their own") << "254712345678"
                                                                       << "\r\n254722000111";
    QTest::newRow("national forms without the 0") << "712345678"
                                                  << "722-000-111";
}

void TestDoNotSendWindow::aWindowSendLeavesOutEverySpelling() {
    QFETCH(QString, first);
    QFETCH(QString, second);
    Rig rig;
    writeList(rig.t, {QStringLiteral("254712345678"), QStringLiteral("254722000111")});
    selectCountry(*rig.form, kKenya);
    rig.send(QStringLiteral("0733111222,") + first + QStringLiteral(",0744111222,") + second,
             QStringLiteral("Hello"));
    QVERIFY(rig.settle(1));

    // The confirmation counted the others and said why two are missing.
    const QString confirmation = rig.t.messageBoxes.texts().first();
    QVERIFY2(confirmation.startsWith(QStringLiteral("Total : 2.")), qPrintable(confirmation));
    QVERIFY2(confirmation.contains(QStringLiteral("2 numbers are on the do-not-send list and are left out")),
             qPrintable(confirmation));
    QVERIFY(!confirmation.contains(QStringLiteral("712345678")));
    QCOMPARE(numbersReceived(*rig.gateway),
             (QStringList{QStringLiteral("254733111222"), QStringLiteral("254744111222")}));
    QCOMPARE(rig.gateway->credits(kEmail), 498);
    QVERIFY(rig.logLines().contains(kStamp + QStringLiteral(" Total sending to 2 phone numbers")));

    // The journal keeps them as left out: not unsent, so nothing offers them back.
    SendJournal journal(BulkSend::journalFile(rig.t.context.folder));
    const QList<SendJournal::Run> runs = journal.runs();
    QCOMPARE(runs.size(), 1);
    QCOMPARE(runs.first().total, 2);
    QCOMPARE(runs.first().notSent(), 0);
    QVERIFY(runs.first().closed);
    QCOMPARE(journal.excludedNumbers(runs.first().id),
             (QStringList{QStringLiteral("254712345678"), QStringLiteral("254722000111")}));
    QVERIFY(!rig.t.readFile(QStringLiteral("sentLog.txt")).contains("712345678"));
}

void TestDoNotSendWindow::aListOfListedNumbersOnlySendsNothing() {
    Rig rig;
    writeList(rig.t, {QStringLiteral("254712345678")});
    selectCountry(*rig.form, kKenya);
    rig.send(QStringLiteral("0712345678, +254712345678"), QStringLiteral("Hello"));
    QVERIFY(rig.quiet());  // nothing on its way
    QCOMPARE(
        rig.t.messageBoxes.texts(),
        QStringList{QStringLiteral("Nothing was sent: every number of the list is on the do-not-send list")});
    QVERIFY(rig.gateway->messages(kEmail).isEmpty());
    QVERIFY(!QFile::exists(BulkSend::journalFile(rig.t.context.folder)));
    // The box keeps what was typed.
    QCOMPARE(ctl<TextBox>(rig.form, "txtMobil")->text(), QStringLiteral("0712345678, +254712345678"));
}

void TestDoNotSendWindow::aListThatCannotBeReadStopsEverySend() {
    Rig rig;
    // Edited by hand past what the program keeps: nobody knows which numbers to leave out.
    QByteArray huge;
    for (int i = 0; i <= DoNotSend::kMaxNumbers; ++i) {
        huge += QByteArray::number(254700000000LL + i) + "\r\n";
    }
    rig.t.writeFile(DoNotSend::kFileName, huge);
    selectCountry(*rig.form, kKenya);
    rig.send(QStringLiteral("0733111222"), QStringLiteral("Hello"));
    QVERIFY(rig.quiet());  // nothing on its way
    QCOMPARE(rig.t.messageBoxes.shown.size(), 1);
    QCOMPARE(rig.t.messageBoxes.shown.first().icon, MessageBoxRequest::Icon::Critical);
    QVERIFY2(rig.t.messageBoxes.texts().first().startsWith(
                 QStringLiteral("Nothing was sent: the do-not-send list could not be read")),
             qPrintable(rig.t.messageBoxes.texts().first()));
    QVERIFY(rig.gateway->messages(kEmail).isEmpty());
    QCOMPARE(ctl<TextBox>(rig.form, "txtMobil")->text(), QStringLiteral("0733111222"));
}

void TestDoNotSendWindow::numbersAnUnfinishedRunPutsBackAreLeftOut() {
    Rig rig;
    // The window's own look for unfinished runs is done before there is one.
    QVERIFY(runQueuedEvents());
    QVERIFY(rig.t.messageBoxes.shown.isEmpty());
    // A run a crash cut off: batch 1 never went out, batch 2 may have been delivered.
    // Both hold a number that went on the do-not-send list since.
    {
        SendJournal journal(BulkSend::journalFile(rig.t.context.folder));
        const auto id = journal.beginRun(
            rig.t.clock.current.addSecs(-600), kEmail, QStringLiteral("Crash text"), false, kKenya,
            {QStringLiteral("254733111222,254712345678"), QStringLiteral("254722000111")});
        QVERIFY(id);
        QVERIFY(journal.setBatchState(*id, 2, SendJournal::State::Unknown));
    }
    writeList(rig.t, {QStringLiteral("254712345678"), QStringLiteral("254722000111")});
    selectCountry(*rig.form, kKenya);

    // The window's offer at its next start: Yes to the numbers, Yes to those that may have gone out.
    rig.t.messageBoxes.setNextAnswer(MessageBoxAnswer::Ok);
    rig.t.messageBoxes.setNextAnswer(MessageBoxAnswer::Ok);
    Form1 again(rig.t.context);
    again.Form_Load();
    selectCountry(again, kKenya);
    again.showCredit(QStringLiteral("500"));
    QTRY_COMPARE(rig.t.messageBoxes.shown.size(), 2);
    QCOMPARE(ctl<TextBox>(again, "txtMobil")->text(),
             QStringLiteral("254733111222,254712345678,254722000111"));

    ctl<QPushButton>(again, "cmdSend")->click();
    QTRY_VERIFY(!again.isSending() && rig.gateway->messages(kEmail).size() >= 1);
    const QString confirmation = rig.t.messageBoxes.texts().at(2);
    QVERIFY2(confirmation.contains(QStringLiteral("2 numbers are on the do-not-send list and are left out")),
             qPrintable(confirmation));
    QCOMPARE(numbersReceived(*rig.gateway), QStringList{QStringLiteral("254733111222")});
}

QTEST_MAIN(TestDoNotSendWindow)
#include "tst_donotsend_window.moc"
