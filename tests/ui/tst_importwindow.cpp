// The import window on a main window started in an empty program folder, with
// the message boxes, the file dialog and the workbook reader injected.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QTest>
#include <memory>

#include "import/FakeWorkbook.h"
#include "support/Doubles.h"
#include "support/WindowControls.h"
#include "ui/Form1.h"
#include "ui/address_Porting.h"
#include "workbooks/WorkbookReaders.h"

using namespace tarnwick;
using tarnwick::test::FakeWorkbookReader;
using tarnwick::test::TestContext;

namespace {

// The two numbers differ in every use, so the order of a joined list shows which copy was kept or
// dropped.
const QString A = QStringLiteral("17387654321");
const QString B = QStringLiteral("12061234567");
// The path under which init() gives the fake reader its cells. The tests create no file there; the
// fake answers for it.
const QString kBook = QStringLiteral("/data/phones.xls");

// Clicks the middle of the widget through Qt's event handling, so the same slots run as for a
// user's click.
void click(QWidget *widget) {
    QTest::mouseClick(widget, Qt::LeftButton);
}

}  // namespace

// Every test starts with a shown main window and a fresh context, and reaches the import window
// through open(). The results are read from the controls, from tc_->state, from path.txt and from
// what the injected doubles recorded.
class TestImportWindow : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls these two around each test function, and around each data row as well, so no
    // row sees what an earlier one left.
    void init();
    void cleanup();

    void openingRemovesTheInstructionTextOnly_data();
    void openingRemovesTheInstructionTextOnly();
    void oneWindowAtATime();
    void fieldsRoundTripThroughPathTxt();
    void firstRowIsCopiedToLastRow();
    void selectFileStartsInTheBoxFolder_data();
    void selectFileStartsInTheBoxFolder();
    void loadSampleFillsTheFieldsAndImports();
    void loadSampleWithoutTheSample();
    void importShowsListsAndCounts();
    void emptyFileBoxAsksForAFile();
    void importErrorLeavesTheListsEmpty();
    void handingOver_data();
    void handingOver();
    void duplicateCheckOfTheNumberBox();
    void handPointerOverLoadSample();

private:
    address_Porting *open();

    // The order matters: form_ works on the context inside tc_, and members are destroyed from
    // last to first, so the window goes before the context.
    std::unique_ptr<TestContext> tc_;
    std::unique_ptr<Form1> form_;
    FakeWorkbookReader reader_;
};

void TestImportWindow::init() {
    tc_ = std::make_unique<TestContext>();
    // Assigning a new reader also resets what it has counted, which the checks on opened and
    // openNow rely on.
    reader_ = FakeWorkbookReader();
    reader_.setTexts(kBook, QStringLiteral("Sheet1"), 2, {"Mobile", A, A, "+12061234567", "12-34-56"});
    // The context gets a plain pointer and does not own the reader. It is set before the main
    // window is built, so that no test can reach a real workbook by accident.
    tc_->context.workbookReader = &reader_;
    form_ = std::make_unique<Form1>(tc_->context);
    form_->Form_Load();
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
}

// The window goes first, because it was built on tc_->context and must not outlive it.
void TestImportWindow::cleanup() {
    form_.reset();
    tc_.reset();
}

// Opens the window the way a user does, by the link on the main window, so whatever that link does
// beforehand is tested too. Gives nullptr if no window came up, and the window already open if
// there is one.
address_Porting *TestImportWindow::open() {
    click(ctl<LinkLabel>(form_, "phoneFile"));
    return form_->hasAddressPortingWindow() ? form_->addressPortingWindow() : nullptr;
}

// Opening must clear the hint text and nothing else. The hint is matched here with its line end,
// as it stands in the box.
void TestImportWindow::openingRemovesTheInstructionTextOnly_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::newRow("the instruction text goes")
        << "Put mobile # here. Separate by , or click import from excel\r\n"
        << "";
    QTest::newRow("numbers stay") << A + "," + B << A + "," + B;
}

void TestImportWindow::openingRemovesTheInstructionTextOnly() {
    QFETCH(QString, before);
    // Has to come before open(), since the text is removed at the moment of opening.
    ctl<TextBox>(form_, "txtMobil")->setText(before);
    address_Porting *window = open();
    QVERIFY(window);
    QVERIFY(window->isVisible());
    QCOMPARE(window->windowTitle(), QStringLiteral("Import mobile phone number from EXCEL"));
    // QTEST compares with the "after" column directly, which saves fetching it into a variable.
    QTEST(ctl<TextBox>(form_, "txtMobil")->text(), "after");
}

void TestImportWindow::oneWindowAtATime() {
    address_Porting *window = open();
    // The edit serves as a mark: it was never saved, so a window built anew or filled again from
    // path.txt would not show it.
    ctl<QLineEdit>(window, "tSheet")->setText(QStringLiteral("edited"));
    QCOMPARE(open(), window);
    QCOMPARE(ctl<QLineEdit>(window, "tSheet")->text(), QStringLiteral("edited"));  // not loaded again
}

// path.txt has five lines in a fixed order: file, sheet, column, first row, last row. Closing the
// window writes them and opening it reads them back, so both sides have to keep that order.
void TestImportWindow::fieldsRoundTripThroughPathTxt() {
    address_Porting *window = open();
    for (QLineEdit *box :
         {ctl<QLineEdit>(window, "tExcellFile"), ctl<QLineEdit>(window, "tSheet"),
          ctl<QLineEdit>(window, "tCol"), ctl<QLineEdit>(window, "tRow1"), ctl<QLineEdit>(window, "tRow2")}) {
        QVERIFY(box->text().isEmpty());  // no path.txt yet
    }
    // The blanks around the path are there to be trimmed: the file and the reopened box must both
    // show it without them.
    ctl<QLineEdit>(window, "tExcellFile")->setText(QStringLiteral(" /data/phones.xls "));
    ctl<QLineEdit>(window, "tSheet")->setText(QStringLiteral("Sheet1"));
    ctl<QLineEdit>(window, "tCol")->setText(QStringLiteral("B"));
    // The first row is set before the last one, because a change in tRow1 can be copied to tRow2.
    // The other way round, the 40 could be overwritten by the 2.
    ctl<QLineEdit>(window, "tRow1")->setText(QStringLiteral("2"));
    ctl<QLineEdit>(window, "tRow2")->setText(QStringLiteral("40"));
    window->close();
    // The window goes away some time after close(), so the test waits. Without that, the next
    // open() could find the old window still there.
    QTRY_VERIFY(!form_->hasAddressPortingWindow());
    QCOMPARE(tc_->readFile(QStringLiteral("path.txt")),
             QByteArray("/data/phones.xls\r\nSheet1\r\nB\r\n2\r\n40\r\n"));

    tc_->state.ImportFile.clear();  // the file, not the record, fills the boxes
    window = open();
    QCOMPARE(ctl<QLineEdit>(window, "tExcellFile")->text(), kBook);
    QCOMPARE(ctl<QLineEdit>(window, "tSheet")->text(), QStringLiteral("Sheet1"));
    QCOMPARE(ctl<QLineEdit>(window, "tCol")->text(), QStringLiteral("B"));
    QCOMPARE(ctl<QLineEdit>(window, "tRow1")->text(), QStringLiteral("2"));
    QCOMPARE(ctl<QLineEdit>(window, "tRow2")->text(), QStringLiteral("40"));
}

// The first row is copied as typed, over the 99 that was there. Trimming comes later, at saving:
// both boxes show " 7 " with blanks, the file gets 7 twice.
void TestImportWindow::firstRowIsCopiedToLastRow() {
    address_Porting *window = open();
    ctl<QLineEdit>(window, "tRow2")->setText(QStringLiteral("99"));
    // Emptied first, so that the typed keys are the whole content of the box and not added to an
    // older value.
    ctl<QLineEdit>(window, "tRow1")->clear();
    QTest::keyClicks(ctl<QLineEdit>(window, "tRow1"), QStringLiteral(" 7 "));
    QCOMPARE(ctl<QLineEdit>(window, "tRow2")->text(), QStringLiteral(" 7 "));
    window->close();
    QTRY_VERIFY(!form_->hasAddressPortingWindow());
    // The three fields that were left empty still take a line each. Leaving them out would move
    // the rows up to where the file and the sheet are read.
    QCOMPARE(tc_->readFile(QStringLiteral("path.txt")), QByteArray("\r\n\r\n\r\n7\r\n7\r\n"));
}

// The start folder is the box text up to and including its last slash. A text without a slash has
// no folder to offer, so the home folder is used.
void TestImportWindow::selectFileStartsInTheBoxFolder_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("startFolder");
    QTest::addColumn<QString>("chosen");  // empty: cancelled
    QTest::addColumn<QString>("after");
    // The slash at the end matches the form of the other start folders, which keep theirs.
    const QString home = QDir::homePath() + QLatin1Char('/');
    QTest::newRow("a path: its folder, the choice without blanks around it") << "/home/u/books/phones.xls"
                                                                             << "/home/u/books/"
                                                                             << "  /x/new book.xlsx "
                                                                             << "/x/new book.xlsx";
    QTest::newRow("a bare file name: the home folder") << "phones.xls" << home << "/x/a.ods"
                                                       << "/x/a.ods";
    QTest::newRow("an empty box: the home folder") << "" << home << "/x/a.ods"
                                                   << "/x/a.ods";
    // The text up to the last slash is "/" itself. Cutting that slash off would leave nothing and
    // wrongly send the dialog to the home folder.
    QTest::newRow("the root folder stays the root") << "/"
                                                    << "/"
                                                    << "/a.csv"
                                                    << "/a.csv";
    QTest::newRow("cancel changes nothing") << "/home/u/phones.xls"
                                            << "/home/u/"
                                            << ""
                                            << "/home/u/phones.xls";
}

void TestImportWindow::selectFileStartsInTheBoxFolder() {
    QFETCH(QString, box);
    QFETCH(QString, chosen);
    address_Porting *window = open();
    ctl<QLineEdit>(window, "tExcellFile")->setText(box);
    // The answer has to be ready before the click, because the dialog is asked while the click is
    // handled.
    tc_->fileDialogs.nextFile = chosen;
    click(ctl<QPushButton>(window, "eSelect"));
    QFETCH(QString, startFolder);
    // Comparing the whole list also proves that the dialog was opened exactly once.
    QCOMPARE(tc_->fileDialogs.startFolders, QStringList{startFolder});
    QTEST(ctl<QLineEdit>(window, "tExcellFile")->text(), "after");
}

// The one test here that runs an import with the real reader on the real sample, so it also fails
// if the shipped workbook and the values the window fills in no longer fit together.
void TestImportWindow::loadSampleFillsTheFieldsAndImports() {
    const QString shipped = QFINDTESTDATA("../../resources/sample.xls");
    QVERIFY(!shipped.isEmpty());
    // The window looks for the sample in the program folder, which is the test's own folder here,
    // so the file has to be put there first.
    QVERIFY(QFile::copy(shipped, tc_->file(QStringLiteral("sample.xls"))));
    const std::unique_ptr<WorkbookReader> real = makeWorkbookReader();
    // Takes the place of the fake from init() before the import window is opened. The main window
    // already exists by then, so the reader must be looked up in the context later than its
    // construction.
    tc_->context.workbookReader = real.get();

    address_Porting *window = open();
    // A value to be overwritten. The box must end at 9, neither keeping the 77 nor holding the 2
    // copied from the first row.
    ctl<QLineEdit>(window, "tRow2")->setText(QStringLiteral("77"));
    click(ctl<QLabel>(window, "Label1"));
    QCOMPARE(ctl<QLineEdit>(window, "tExcellFile")->text(), tc_->file(QStringLiteral("sample.xls")));
    QCOMPARE(ctl<QLineEdit>(window, "tSheet")->text(), QStringLiteral("Sheet1"));
    QCOMPARE(ctl<QLineEdit>(window, "tCol")->text(), QStringLiteral("B"));
    QCOMPARE(ctl<QLineEdit>(window, "tRow1")->text(), QStringLiteral("2"));
    QCOMPARE(ctl<QLineEdit>(window, "tRow2")->text(), QStringLiteral("9"));
    // Loading the sample also changes the country in the main window, to the +44 that the sample's
    // numbers begin with.
    QCOMPARE(ctl<QComboBox>(form_, "Country_Code")->currentText(), QStringLiteral("United Kingdom +44"));
    QCOMPARE(tc_->state.SavedCountryIndex, 164);

    click(ctl<QPushButton>(window, "cmdParse"));
    QVERIFY(tc_->messageBoxes.shown.isEmpty());
    // The list breaks its line after the fourth number, and the comma comes after the break, at
    // the start of the next line. Code that splits this text has to cope with a line end before a
    // comma.
    QCOMPARE(ctl<TextBox>(window, "Non_Repeat")->text(),
             QStringLiteral("447700900001,447700900002,447700900003,447700900004\r\n"
                            ",447700900005,447700900006,447700900007"));
    QCOMPARE(ctl<QLabel>(window, "lCount")->text(), QStringLiteral("8"));
    QCOMPARE(ctl<QLabel>(window, "lScount")->text(), QStringLiteral("0"));
}

// The file is looked for before any field is changed: after the message the user's sheet name is
// still there and the file box is still empty.
void TestImportWindow::loadSampleWithoutTheSample() {
    address_Porting *window = open();
    ctl<QLineEdit>(window, "tSheet")->setText(QStringLiteral("mine"));
    click(ctl<QLabel>(window, "Label1"));
    QCOMPARE(tc_->messageBoxes.texts(),
             QStringList{"Unable to find sample file on " + tc_->file(QStringLiteral("sample.xls"))});
    QVERIFY(tc_->messageBoxes.shown.first().title.isEmpty());
    QCOMPARE(ctl<QLineEdit>(window, "tSheet")->text(), QStringLiteral("mine"));
    QVERIFY(ctl<QLineEdit>(window, "tExcellFile")->text().isEmpty());
}

void TestImportWindow::importShowsListsAndCounts() {
    address_Porting *window = open();
    ctl<QLineEdit>(window, "tExcellFile")->setText(kBook);
    ctl<QLineEdit>(window, "tSheet")->setText(QStringLiteral("Sheet1"));
    ctl<QLineEdit>(window, "tCol")->setText(QStringLiteral("B"));
    ctl<QLineEdit>(window, "tRow1")->setText(QStringLiteral("2"));
    ctl<QLineEdit>(window, "tRow2")->setText(QStringLiteral("6"));
    click(ctl<QPushButton>(window, "cmdParse"));
    QVERIFY(tc_->messageBoxes.shown.isEmpty());
    // Three numbers are accepted: the first number twice and +12061234567. The repeat goes to the
    // second list, so 3 read is 2 unique and 1 duplicate. The plus sign is kept.
    QCOMPARE(ctl<TextBox>(window, "Non_Repeat")->text(), A + ",+12061234567");
    QCOMPARE(ctl<TextBox>(window, "Repeat")->text(), A);
    QCOMPARE(ctl<QLabel>(window, "lCount")->text(), QStringLiteral("3"));
    QCOMPARE(ctl<QLabel>(window, "lScount")->text(), QStringLiteral("1"));
    // The record gets the same list as the box. The two hand-over buttons take it from here.
    QCOMPARE(tc_->state.ImportResult, A + ",+12061234567");
    // A skipped row is not part of the count of 3. It is reported with its row number and its
    // text, so the user can find it in the sheet.
    QCOMPARE(ctl<QLabel>(window, "lSkipped")->text(),
             QStringLiteral("1 row skipped, not a number: row 6 \"12-34-56\""));

    // A second import without repeats shows no duplicates.
    ctl<QLineEdit>(window, "tRow1")->setText(QStringLiteral("3"));
    // One row only, which holds the first number once. Both lists, both counts and the skipped
    // line must be replaced, not added to.
    ctl<QLineEdit>(window, "tRow2")->setText(QStringLiteral("3"));
    click(ctl<QPushButton>(window, "cmdParse"));
    QCOMPARE(ctl<TextBox>(window, "Non_Repeat")->text(), A);
    QCOMPARE(ctl<TextBox>(window, "Repeat")->text(), QString());
    QCOMPARE(ctl<QLabel>(window, "lCount")->text(), QStringLiteral("1"));
    QCOMPARE(ctl<QLabel>(window, "lScount")->text(), QStringLiteral("0"));
    QCOMPARE(ctl<QLabel>(window, "lSkipped")->text(), QString());
    // The workbook has to be closed after each of the two imports.
    QCOMPARE(reader_.openNow, 0);
}

// The check for a file name comes before anything else: the lists still show their headings and
// the reader was never asked to open a workbook.
void TestImportWindow::emptyFileBoxAsksForAFile() {
    address_Porting *window = open();
    click(ctl<QPushButton>(window, "cmdParse"));
    QCOMPARE(tc_->messageBoxes.texts(), QStringList{"Select file first"});
    QCOMPARE(ctl<TextBox>(window, "Non_Repeat")->text(), QStringLiteral("Non duplicate mobile phones\r\n"));
    QCOMPARE(ctl<TextBox>(window, "Repeat")->text(), QStringLiteral("Duplicate mobile phones\r\n"));
    QCOMPARE(ctl<QLabel>(window, "lCount")->text(), QStringLiteral("0"));
    QCOMPARE(reader_.opened, 0);
}

// A failed import still clears the headings from both lists, so nothing in them can be taken for a
// result. The workbook must be closed on this path as well.
void TestImportWindow::importErrorLeavesTheListsEmpty() {
    address_Porting *window = open();
    ctl<QLineEdit>(window, "tExcellFile")->setText(kBook);
    ctl<QLineEdit>(window, "tSheet")->setText(QStringLiteral("No such sheet"));
    ctl<QLineEdit>(window, "tCol")->setText(QStringLiteral("B"));
    ctl<QLineEdit>(window, "tRow1")->setText(QStringLiteral("2"));
    click(ctl<QPushButton>(window, "cmdParse"));
    QCOMPARE(tc_->messageBoxes.shown.size(), 1);
    const MessageBoxRequest box = tc_->messageBoxes.shown.first();
    // The box's text, then the cause on a line of its own.
    QCOMPARE(box.text,
             QStringLiteral(
                 "Importing error !! Please check file name,spreadsheet name, colume name, row number\r\n"
                 "Reason: the workbook has no sheet named \"No such sheet\""));
    QCOMPARE(box.title, QStringLiteral("Importing error"));
    QCOMPARE(box.icon, MessageBoxRequest::Icon::Critical);
    QCOMPARE(ctl<TextBox>(window, "Non_Repeat")->text(), QString());
    QCOMPARE(ctl<TextBox>(window, "Repeat")->text(), QString());
    QCOMPARE(ctl<QLabel>(window, "lScount")->text(), QStringLiteral("0"));
    QCOMPARE(reader_.openNow, 0);
}

// The "append" column chooses the button: Command2 adds to the number box, Command1 replaces what
// is in it.
void TestImportWindow::handingOver_data() {
    QTest::addColumn<QString>("numberBox");
    QTest::addColumn<QString>("importResult");
    QTest::addColumn<bool>("append");
    QTest::addColumn<QString>("after");
    QTest::newRow("Replace before any import empties the box") << A << "" << false << "";
    QTest::newRow("Replace puts the list in place of the numbers")
        << A << B + "," + A << false << B + "," + A;
    // Blanks alone count as an empty box. Otherwise the result would start with blanks and a
    // comma.
    QTest::newRow("Append to blanks puts the list in their place")
        << "   " << A + "," + B << true << A + "," + B;
    QTest::newRow("Append to a number adds a comma and the list")
        << "447700900123" << A + "," + B << true << "447700900123," + A + "," + B;
}

void TestImportWindow::handingOver() {
    QFETCH(QString, numberBox);
    QFETCH(QString, importResult);
    QFETCH(bool, append);
    address_Porting *window = open();
    ctl<QLineEdit>(window, "tSheet")->setText(QStringLiteral("Sheet1"));
    // Set after open(), because opening can itself change this box.
    ctl<TextBox>(form_, "txtMobil")->setText(numberBox);
    tc_->state.ImportResult = importResult;
    // Makes the visible list differ from the record, so the result shows that the record is what
    // gets handed over.
    ctl<TextBox>(window, "Non_Repeat")->setText(QStringLiteral("edits here are not handed over"));
    click(append ? ctl<QPushButton>(window, "Command2") : ctl<QPushButton>(window, "Command1"));
    QTEST(ctl<TextBox>(form_, "txtMobil")->text(), "after");
    // Handing over also closes the window, and closing saves the fields: the sheet name is on the
    // second of the five lines.
    QTRY_VERIFY(!form_->hasAddressPortingWindow());
    QCOMPARE(tc_->readFile(QStringLiteral("path.txt")), QByteArray("\r\nSheet1\r\n\r\n\r\n\r\n"));
}

void TestImportWindow::duplicateCheckOfTheNumberBox() {
    // The first number stands at places 1, 3 and 4. The last one stays and the two before it are
    // the duplicates, which is why the question lists it twice.
    const QString list = A + "," + B + "," + A + "," + A;
    ctl<TextBox>(form_, "txtMobil")->setText(list);
    // The question names the duplicates; Cancel keeps the box as it is.
    tc_->messageBoxes.setNextAnswer(MessageBoxAnswer::Cancel);
    click(ctl<QPushButton>(form_, "Command1"));
    QCOMPARE(tc_->messageBoxes.shown.size(), 1);
    const MessageBoxRequest question = tc_->messageBoxes.shown.first();
    QCOMPARE(question.text,
             "Click OK to Remove below Duplicate phones or Cancel to Keep\r\n\r\n" + A + "," + A);
    QCOMPARE(question.title, QStringLiteral("Duplicate mobile phones"));
    QCOMPARE(question.buttons, MessageBoxRequest::Buttons::OkCancel);
    QCOMPARE(question.icon, MessageBoxRequest::Icon::None);
    QCOMPARE(ctl<TextBox>(form_, "txtMobil")->text(), list);
    // OK keeps the last of each.
    click(ctl<QPushButton>(form_, "Command1"));
    // The order shows which copy was kept. Keeping the first one would give the two numbers the
    // other way round.
    QCOMPARE(ctl<TextBox>(form_, "txtMobil")->text(), B + "," + A);
    // The recorded boxes add up over the test, so the count goes 1, 2, 3, one box for each click.
    QCOMPARE(tc_->messageBoxes.shown.size(), 2);
    // Without duplicates a plain notice, and the box stays.
    click(ctl<QPushButton>(form_, "Command1"));
    QCOMPARE(tc_->messageBoxes.shown.size(), 3);
    const MessageBoxRequest notice = tc_->messageBoxes.shown.last();
    QCOMPARE(notice.text, QStringLiteral("      No duplicate phones found"));
    QVERIFY(notice.title.isEmpty());
    QCOMPARE(notice.buttons, MessageBoxRequest::Buttons::Ok);
    QCOMPARE(notice.icon, MessageBoxRequest::Icon::None);
    QCOMPARE(ctl<TextBox>(form_, "txtMobil")->text(), B + "," + A);
}

void TestImportWindow::handPointerOverLoadSample() {
    const QString cursor = QFINDTESTDATA("../../resources/Hand-m.cur");
    // Copied before the import window is opened, so the pointer file is in the program folder when
    // the window needs it.
    QVERIFY(QFile::copy(cursor, tc_->file(QStringLiteral("Hand-m.cur"))));
    address_Porting *window = open();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // Shows that the hand is not there from the start, so the change below must come from the
    // move.
    QCOMPARE(window->cursor().shape(), Qt::ArrowCursor);
    // The event is built by hand and sent straight to the label, so the test does not depend on
    // where the real pointer is. The global position is the same point as the local one, and no
    // button is down.
    QMouseEvent move(QEvent::MouseMove, QPointF(2, 2),
                     ctl<QLabel>(window, "Label1")->mapToGlobal(QPointF(2, 2)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(ctl<QLabel>(window, "Label1"), &move);
    // Qt reports this shape for a cursor made from a picture. It is set on the window, although
    // the label got the event.
    QCOMPARE(window->cursor().shape(), Qt::BitmapCursor);
}

// Each of these two test files brings its own main(), so they have to be built as separate
// programs.
QTEST_MAIN(TestImportWindow)
#include "tst_importwindow.moc"
