/*
 * Drives the main window through simulated typing, clicks and signals and reads the results back
 * from its labels, boxes, lists, state and pointer. A new context and a newly loaded, shown window
 * are made for each test function and each data row, so no case sees the settings or files of
 * another. The doubles in the context stand in for the outside: they record beeps, message boxes
 * and files opened in the editor, and they give the answer a test has queued beforehand. Files a
 * case depends on are written to the context's program folder before the action that looks for
 * them.
 */
#include <QFile>
#include <QMouseEvent>
#include <QTest>
#include <memory>

#include "core/History.h"
#include "support/Doubles.h"
#include "ui/Form1.h"

using namespace tarnwick;
using tarnwick::test::TestContext;

// The composer, the history lists and the small commands of the main window,
// on a window started in an empty program folder.
class TestForm1Composer : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls init before and cleanup after every test function and, where a _data slot
    // exists, around each of its rows.
    void init();
    void cleanup();

    void typingCountsDownAndBeepsAtTheLimit();
    void tickingUnicodeSwitchesTheLimitWithoutABeep();
    void blanksCountWhenTypingButNotWhenTicking();
    void partsAndUnicodeNoticeFollowTheText();
    void confirmationShowsWhatGoesOut();
    // A slot ending in _data is not a test: Qt Test pairs it by name with the slot that follows
    // and runs that one once per row.
    void clickIntoABoxRemovesItsPlaceholder_data();
    void clickIntoABoxRemovesItsPlaceholder();
    void totalCountFollowsTheNumberBox_data();
    void totalCountFollowsTheNumberBox();
    void clearLabelsEmptyTheBoxes();
    void countryPickIsRemembered();

    void pickingANumberEntry_data();
    void pickingANumberEntry();
    void pickingATextEntry_data();
    void pickingATextEntry();
    void addingKeepsThePromptAndTheLimit();
    void clearEmptiesAHistoryList();
    void sentLogOpensInTheEditorOrTellsThereIsNone();

    void onTopSwitchesStackingAndKeepsTheWindowShown();
    void handPointerOverLinksDefaultOverTheBackground();
    void missingPointerFileKeepsTheDefault();

private:
    void pick(QComboBox *combo, const QString &entry);
    void moveMouseOver(QWidget *widget);

    // The form is built from this context, so the context is declared first; members are destroyed
    // in reverse order, which also takes the form down first.
    std::unique_ptr<TestContext> tc_;
    std::unique_ptr<Form1> form_;
};

void TestForm1Composer::init() {
    tc_ = std::make_unique<TestContext>();
    form_ = std::make_unique<Form1>(tc_->context);
    form_->Form_Load();
    form_->show();
    // Focus, key and mouse events are only dependable on a window that is really on screen, so the
    // test does not start before that.
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
}

void TestForm1Composer::cleanup() {
    // The form goes before the context it was built on; the other order would leave it with a dead
    // context while it is being destroyed.
    form_.reset();
    tc_.reset();
}

void TestForm1Composer::pick(QComboBox *combo, const QString &entry) {
    const int index = combo->findText(entry, Qt::MatchExactly);
    // A failed check leaves only this helper: the test is marked as failed, but the caller runs
    // on.
    QVERIFY2(index >= 0, qPrintable(entry));
    combo->setCurrentIndex(index);
    // Setting the index from code never emits activated, which Qt keeps for a choice made by the
    // user, so the signal is sent by hand to complete the pick.
    emit combo->activated(index);
}

void TestForm1Composer::moveMouseOver(QWidget *widget) {
    const QPointF at(2, 2);
    // The event is built and delivered directly, so the result does not depend on where the real
    // pointer is or on mouse tracking.
    QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

void TestForm1Composer::typingCountsDownAndBeepsAtTheLimit() {
    Form1 &f = *form_;
    QCOMPARE(f.charLeft->text(), QStringLiteral("155 chars left"));
    f.txtMsg->setFocus();
    QTest::keyClicks(f.txtMsg, QString(154, QLatin1Char('a')));
    QCOMPARE(f.charLeft->text(), QStringLiteral("1 chars left"));
    QCOMPARE(tc_->beeper.beeps, 0);
    // The 155th character brings the counter to 0 and gives the first beep; each further key beeps
    // again, and the counter goes below zero instead of blocking the input.
    QTest::keyClicks(f.txtMsg, QStringLiteral("b"));
    QCOMPARE(f.charLeft->text(), QStringLiteral("0 chars left"));
    QCOMPARE(tc_->beeper.beeps, 1);
    QTest::keyClicks(f.txtMsg, QStringLiteral("c"));
    QCOMPARE(f.charLeft->text(), QStringLiteral("-1 chars left"));
    QCOMPARE(tc_->beeper.beeps, 2);
    // A line break counts two.
    f.txtMsg->setText(QStringLiteral("ab\r\ncd"));
    QCOMPARE(f.charLeft->text(), QStringLiteral("149 chars left"));
}

// The beep belongs to typing: a tick may push the text far over the limit and still stay silent.
void TestForm1Composer::tickingUnicodeSwitchesTheLimitWithoutABeep() {
    Form1 &f = *form_;
    f.chkUnicode->setChecked(true);
    QCOMPARE(f.charLeft->text(), QStringLiteral("65 chars left"));
    QCOMPARE(f.state().MaxChars, 65);
    QCOMPARE(f.state().UnicodeFlag, 1);

    f.chkUnicode->setChecked(false);
    // 70 characters fit the plain limit (155 - 70 = 85) but not the Unicode one (65 - 70 = -5), so
    // the next click crosses the limit without a key being typed.
    f.txtMsg->setText(QString(70, QLatin1Char('x')));
    QCOMPARE(f.charLeft->text(), QStringLiteral("85 chars left"));
    f.chkUnicode->click();
    QVERIFY(f.chkUnicode->isChecked());
    QCOMPARE(f.charLeft->text(), QStringLiteral("-5 chars left"));
    QCOMPARE(tc_->beeper.beeps, 0);
    f.txtMsg->setFocus();
    // The cursor is put at the end so that the key adds a 71st character there. It is typed beyond
    // the limit and must beep once.
    QTest::keyClick(f.txtMsg, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(f.txtMsg, QStringLiteral("y"));
    QCOMPARE(f.charLeft->text(), QStringLiteral("-6 chars left"));
    QCOMPARE(tc_->beeper.beeps, 1);
    f.chkUnicode->click();
    QCOMPARE(f.state().MaxChars, 155);
    QCOMPARE(f.state().UnicodeFlag, 0);
    QCOMPARE(f.charLeft->text(), QStringLiteral("84 chars left"));
}

// There are two ways of counting: a change of the text counts it as it stands, a change of the
// tick counts it without outer blanks.
void TestForm1Composer::blanksCountWhenTypingButNotWhenTicking() {
    Form1 &f = *form_;
    f.txtMsg->setText(QStringLiteral("  abc  "));
    QCOMPARE(f.charLeft->text(), QStringLiteral("148 chars left"));
    // The text has 7 characters, 3 of them without the blanks: 155 - 7 = 148 after the change of
    // text, then 65 - 3 = 62 and 155 - 3 = 152 after the ticks.
    f.chkUnicode->setChecked(true);
    QCOMPARE(f.charLeft->text(), QStringLiteral("62 chars left"));
    f.chkUnicode->setChecked(false);
    QCOMPARE(f.charLeft->text(), QStringLiteral("152 chars left"));
}

void TestForm1Composer::partsAndUnicodeNoticeFollowTheText() {
    Form1 &f = *form_;
    f.txtMsg->setText(QString());
    QCOMPARE(f.lblParts->text(), QString());
    QCOMPARE(f.lblNeedsUnicode->text(), QString());
    // Both the accented e and the euro sign exist in the GSM alphabet, so the text is not plain
    // ASCII and still needs no Unicode; the check mark added next is outside that alphabet.
    f.txtMsg->setText(QStringLiteral("Caf\u00E9 at 5\u20AC"));
    QCOMPARE(f.lblParts->text(), QStringLiteral("1 SMS"));
    QCOMPARE(f.lblNeedsUnicode->text(), QString());
    f.txtMsg->setText(f.txtMsg->text() + QStringLiteral(" \u2713"));
    QCOMPARE(f.lblNeedsUnicode->text(), QStringLiteral("Needs Unicode"));
    // Only told: the box stays as the user left it.
    QVERIFY(!f.chkUnicode->isChecked());
    QCOMPARE(f.state().UnicodeFlag, 0);
    f.chkUnicode->click();
    QCOMPARE(f.lblNeedsUnicode->text(), QString());
    // A single Unicode SMS holds 70 characters, so 71 need two parts, while the same text without
    // the tick fits into one of 160.
    f.txtMsg->setText(QString(71, QLatin1Char('a')));
    QCOMPARE(f.lblParts->text(), QStringLiteral("2 SMS"));
    f.chkUnicode->click();
    QCOMPARE(f.lblParts->text(), QStringLiteral("1 SMS"));
    // The counter goes on counting what one SMS carries.
    f.txtMsg->setText(QString(161, QLatin1Char('a')));
    // The parts follow the real SMS size, the counter the window's own limit: 161 characters are 2
    // parts and 155 - 161 = -6 left.
    QCOMPARE(f.lblParts->text(), QStringLiteral("2 SMS"));
    QCOMPARE(f.charLeft->text(), QStringLiteral("-6 chars left"));
}

// One send that earns every warning at once, so the order and the spacing of the paragraphs in the
// confirmation are checked too.
void TestForm1Composer::confirmationShowsWhatGoesOut() {
    Form1 &f = *form_;
    f.showCredit(QStringLiteral("100"));
    f.Country_Code->setCurrentIndex(f.Country_Code->findText(QStringLiteral("Kenya +254")));
    // The box is answered within the click on Send, so the answer has to be queued before it.
    tc_->messageBoxes.setNextAnswer(MessageBoxAnswer::Cancel);
    // 157 characters: 150 letters, then a blank, the check mark, a blank and "done". The cut at
    // 155 therefore falls inside the last word and leaves "do". The limit is the plain one, as
    // Unicode is not ticked.
    const QString text = QString(150, QLatin1Char('x')) + QStringLiteral(" \u2713 done");
    f.txtMobil->setText(QStringLiteral("0712345678, 0722000111,\r\n0733000111,John,071234567"));
    f.txtMsg->setText(text);
    f.cmdSend->click();

    // The country code replaces a leading 0 and goes in front of anything else, even a name, while
    // commas, blanks and line breaks stay as typed. The numbers box is rewritten this way before
    // the question, so it keeps the new form after Cancel.
    const QString numbers = QStringLiteral("254712345678, 254722000111,\r\n254733000111,254John,25471234567");
    QCOMPARE(f.txtMobil->text(), numbers);
    QCOMPARE(tc_->messageBoxes.shown.size(), 1);
    const MessageBoxRequest box = tc_->messageBoxes.shown.first();
    QCOMPARE(box.buttons, MessageBoxRequest::Buttons::OkCancel);
    QCOMPARE(
        box.text,
        QStringLiteral("Total : 5. Click OK to send or Cancel\r\n\r\n") + numbers +
            QStringLiteral("\r\n\r\n2 entries do not look like phone numbers: 254John, 25471234567"
                           "\r\n\r\nThis text needs Unicode: tick \"Unicode text for local language\" or "
                           "the recipients may see garbled characters"
                           "\r\n\r\nThe text is longer than 155 characters and is cut; it goes out as:\r\n") +
            text.left(155) + QStringLiteral("[cut]"));
    // Cancel sends nothing: the text stays, unticked.
    QCOMPARE(f.txtMsg->text(), text);
    QVERIFY(!f.chkUnicode->isChecked());
    QCOMPARE(f.returnLog->text(), QString());
}

void TestForm1Composer::clickIntoABoxRemovesItsPlaceholder_data() {
    QTest::addColumn<bool>("numbersBox");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("label");
    QTest::newRow("the message placeholder goes") << false << "Put sms text here\r\n"
                                                  << ""
                                                  << "155 chars left";
    // The placeholder is searched for anywhere in the text, and the whole box is emptied, not just
    // the found words.
    QTest::newRow("the message placeholder inside other text empties the box too")
        << false << "x Put sms text here y"
        << ""
        << "155 chars left";
    // The search is case-sensitive: with a small p these are 17 characters of the user's own text,
    // leaving 155 - 17 = 138.
    QTest::newRow("a message without the placeholder stays") << false << "put sms text here"
                                                             << "put sms text here"
                                                             << "138 chars left";
    QTest::newRow("the numbers placeholder goes")
        << true << "Put mobile # here. Separate by , or click import from excel\r\n"
        << ""
        << "0";
    QTest::newRow("numbers without the placeholder stay") << true << "1,2"
                                                          << "1,2"
                                                          << "2";
}

void TestForm1Composer::clickIntoABoxRemovesItsPlaceholder() {
    QFETCH(bool, numbersBox);
    QFETCH(QString, text);
    QFETCH(QString, after);
    QFETCH(QString, label);
    Form1 &f = *form_;
    TextBox *box = numbersBox ? f.txtMobil : f.txtMsg;
    QLabel *shown = numbersBox ? f.totalCount : f.charLeft;
    box->setText(text);
    // The viewport of a scrolling text box receives the mouse events, so the click goes there and
    // not to the box itself.
    QTest::mouseClick(box->viewport(), Qt::LeftButton);
    QCOMPARE(box->text(), after);
    QCOMPARE(shown->text(), label);
}

void TestForm1Composer::totalCountFollowsTheNumberBox_data() {
    QTest::addColumn<QString>("numbers");
    QTest::addColumn<QString>("count");
    QTest::newRow("three numbers") << "1,2,3"
                                   << "3";
    QTest::newRow("only blanks") << "    "
                                 << "0";
    QTest::newRow("a trailing comma") << "1,2,"
                                      << "2";
    // Only commas separate numbers; line breaks alone leave a single entry.
    QTest::newRow("numbers on lines are one") << "1\r\n2\r\n3"
                                              << "1";
    // Zero-padding to seven digits gives 40,000 different numbers of equal length, from
    // 15550000000 to 15550039999, in one large change of text.
    QStringList many;
    for (int i = 0; i < 40000; ++i) {
        many.append(QStringLiteral("1555%1").arg(i, 7, 10, QLatin1Char('0')));
    }
    QTest::newRow("40,000 numbers from an import, one a line")
        << many.join(QStringLiteral(",\r\n")) << "40000";
}

void TestForm1Composer::totalCountFollowsTheNumberBox() {
    QFETCH(QString, numbers);
    QFETCH(QString, count);
    form_->txtMobil->setText(numbers);
    QCOMPARE(form_->totalCount->text(), count);
}

void TestForm1Composer::clearLabelsEmptyTheBoxes() {
    Form1 &f = *form_;
    f.txtMobil->setText(QStringLiteral("1,2"));
    f.txtMsg->setText(QStringLiteral("hello"));
    QTest::mouseClick(f.iAddress_Clear, Qt::LeftButton);
    QCOMPARE(f.txtMobil->text(), QString());
    QCOMPARE(f.totalCount->text(), QStringLiteral("0"));
    QCOMPARE(f.txtMsg->text(), QStringLiteral("hello"));
    QTest::mouseClick(f.Label7, Qt::LeftButton);
    QCOMPARE(f.txtMsg->text(), QString());
    QCOMPARE(f.charLeft->text(), QStringLiteral("155 chars left"));
}

void TestForm1Composer::countryPickIsRemembered() {
    Form1 &f = *form_;
    // The remembered value is the position in the list, not the text, so inserting or reordering
    // countries changes what a stored index means, and this pair has to be updated with it.
    f.Country_Code->setCurrentIndex(114);
    QCOMPARE(f.Country_Code->currentText(), QStringLiteral("Monaco +33 93"));
    QCOMPARE(f.state().SavedCountryIndex, 114);
}

void TestForm1Composer::pickingANumberEntry_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("opensLog");
    QTest::addColumn<QString>("numbers");
    QTest::newRow("the sample fills the box whole")
        << History::kNumbersSample << false << History::kNumbersSample;
    // An entry ending in "... more" does not hold all its numbers, so the box is left empty and
    // the log is opened instead. The next row shows that a capital M does not count as this mark.
    QTest::newRow("a shortened entry opens the sent log") << "1234567890 ... more" << true << "";
    QTest::newRow("More with a capital is a list") << "123,456 More" << false << "123,456 More";
}

void TestForm1Composer::pickingANumberEntry() {
    QFETCH(QString, entry);
    QFETCH(bool, opensLog);
    QFETCH(QString, numbers);
    Form1 &f = *form_;
    // The log must exist before the pick, because without it the window has nothing to open in the
    // editor.
    tc_->writeFile(QStringLiteral("sentLog.txt"), "2026-03-07 09:05:04 ...\r\n");
    f.addToHphone(entry);
    pick(f.Hphone, entry);
    QCOMPARE(f.txtMobil->text(), numbers);
    QCOMPARE(tc_->launcher.editedFiles,
             opensLog ? QStringList{tc_->file(QStringLiteral("sentLog.txt"))} : QStringList{});
}

void TestForm1Composer::pickingATextEntry_data() {
    QTest::addColumn<bool>("tickedBefore");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<QString>("label");
    QTest::newRow("the sample, trimmed, unticks Unicode")
        << true << History::kTextsSample << History::kTextsSample.trimmed() << false << "106 chars left";
    // The star is a mark for Unicode and is taken off the text: two characters remain, and 65 - 2
    // = 63. Only the first position counts, as the next row shows.
    QTest::newRow("a leading star ticks Unicode") << false << "*\u4f60\u597d"
                                                  << "\u4f60\u597d" << true << "63 chars left";
    QTest::newRow("a star elsewhere stays in the text and unticks") << true << "a*b"
                                                                    << "a*b" << false << "152 chars left";
}

void TestForm1Composer::pickingATextEntry() {
    QFETCH(bool, tickedBefore);
    QFETCH(QString, entry);
    QFETCH(QString, text);
    QFETCH(bool, ticked);
    QFETCH(QString, label);
    Form1 &f = *form_;
    // Starting from the opposite tick in each row proves that the pick sets the box both ways and
    // does not merely leave it alone.
    f.chkUnicode->setChecked(tickedBefore);
    f.addToHsent(entry);
    pick(f.hSent, entry);
    QCOMPARE(f.txtMsg->text(), text);
    QCOMPARE(f.chkUnicode->isChecked(), ticked);
    QCOMPARE(f.state().MaxChars, ticked ? 65 : 155);
    QCOMPARE(f.charLeft->text(), label);
}

void TestForm1Composer::addingKeepsThePromptAndTheLimit() {
    Form1 &f = *form_;
    QCOMPARE(f.Hphone->currentText(), History::kNumbersPrompt);
    QCOMPARE(f.hSent->currentText(), History::kTextsPrompt);
    // The list starts with one entry, so 199 additions fill it to exactly 200 without dropping
    // anything.
    for (int i = 1; i < 200; ++i) {
        f.addToHphone(QStringLiteral("n%1").arg(i));
    }
    QCOMPARE(f.state().HphoneCount, 200);
    QCOMPARE(f.Hphone->currentText(), History::kNumbersPrompt);
    f.addToHphone(QStringLiteral("newest"));
    QCOMPARE(f.state().HphoneCount, 200);
    QCOMPARE(f.Hphone->count(), 200);
    // At the limit the oldest entry, the one present at the start, makes room at the top, and the
    // new one goes to the end. The prompt in the edit field survives both.
    QCOMPARE(f.Hphone->itemText(0), QStringLiteral("n1"));
    QCOMPARE(f.Hphone->itemText(199), QStringLiteral("newest"));
    QCOMPARE(f.Hphone->currentText(), History::kNumbersPrompt);
}

void TestForm1Composer::clearEmptiesAHistoryList() {
    Form1 &f = *form_;
    f.addToHsent(QStringLiteral("second"));
    QTest::mouseClick(f.hSentClr, Qt::LeftButton);
    QCOMPARE(f.hSent->count(), 0);
    QCOMPARE(f.hSent->currentText(), QString());
    QCOMPARE(f.state().HsentCount, 0);
    // Each clear label empties its own list only: the numbers list still has its starting entry
    // here.
    QCOMPARE(f.Hphone->count(), 1);
    QTest::mouseClick(f.hPhoneClr, Qt::LeftButton);
    QCOMPARE(f.Hphone->count(), 0);
    QCOMPARE(f.state().HphoneCount, 0);
    // Adding after a clear starts a new list and leaves the edit field alone.
    f.addToHphone(QStringLiteral("1,2"));
    QCOMPARE(f.state().HphoneCount, 1);
    QCOMPARE(f.Hphone->itemText(0), QStringLiteral("1,2"));
    QCOMPARE(f.Hphone->currentText(), QString());
}

void TestForm1Composer::sentLogOpensInTheEditorOrTellsThereIsNone() {
    Form1 &f = *form_;
    // Without a log the command tells the user and launches nothing; the count of boxes below
    // stays at one once the file exists.
    f.checklocal->trigger();
    QVERIFY(tc_->launcher.editedFiles.isEmpty());
    QCOMPARE(tc_->messageBoxes.shown.size(), 1);
    QVERIFY(tc_->messageBoxes.shown.first().text.contains(QStringLiteral("no sent log")));

    tc_->writeFile(QStringLiteral("sentLog.txt"), "x\r\n");
    f.checklocal->trigger();
    QCOMPARE(tc_->launcher.editedFiles, QStringList{tc_->file(QStringLiteral("sentLog.txt"))});
    QCOMPARE(tc_->messageBoxes.shown.size(), 1);
}

void TestForm1Composer::onTopSwitchesStackingAndKeepsTheWindowShown() {
    Form1 &f = *form_;
    QCOMPARE(f.ON_Top->text(), QStringLiteral("On Top Most"));
    QTest::mouseClick(f.ON_Top, Qt::LeftButton);
    // The label names what the next click will do, not the present state, so it reads "No" while
    // the window is on top.
    QCOMPARE(f.ON_Top->text(), QStringLiteral("No Top Most"));
    QVERIFY(f.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // Qt hides a window when its flags are changed, so it has to be shown again after each switch.
    QVERIFY(f.isVisible());
    QTest::mouseClick(f.ON_Top, Qt::LeftButton);
    QCOMPARE(f.ON_Top->text(), QStringLiteral("On Top Most"));
    QVERIFY(!f.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(f.isVisible());
}

void TestForm1Composer::handPointerOverLinksDefaultOverTheBackground() {
    Form1 &f = *form_;
    const QString shipped = QFINDTESTDATA("../../resources/Hand-m.cur");
    QVERIFY(!shipped.isEmpty());
    // The pointer file is copied in after the window has loaded, so it has to be looked up later
    // than at start.
    QVERIFY(QFile::copy(shipped, tc_->file(QStringLiteral("Hand-m.cur"))));
    for (LinkLabel *link : {f.ON_Top, f.Label7, f.iAddress_Clear, f.hPhoneClr, f.hSentClr, f.phoneFile}) {
        moveMouseOver(link);
        // The pointer is checked on the form, because that is where it changes, not on the link
        // alone.
        QVERIFY2(f.cursor().shape() == Qt::BitmapCursor, qPrintable(link->objectName()));
        QCOMPARE(f.cursor().hotSpot(), QPoint(13, 0));
        // Going back to the background resets the pointer, so each link in the loop has to set it
        // anew and cannot pass on the strength of the one before.
        moveMouseOver(f.centralWidget());
        QCOMPARE(f.cursor().shape(), Qt::ArrowCursor);
    }
}

void TestForm1Composer::missingPointerFileKeepsTheDefault() {
    Form1 &f = *form_;
    moveMouseOver(f.ON_Top);
    QCOMPARE(f.cursor().shape(), Qt::ArrowCursor);
    // A file that exists but is no cursor must end like a missing one: with the arrow, not with an
    // empty or broken pointer.
    tc_->writeFile(QStringLiteral("Hand-m.cur"), "not a cursor");
    moveMouseOver(f.ON_Top);
    QCOMPARE(f.cursor().shape(), Qt::ArrowCursor);
}

// The test class is declared in a .cpp file, so the generated moc code has to be included after it
// for its slots to be found.
QTEST_MAIN(TestForm1Composer)
#include "tst_form1_composer.moc"
