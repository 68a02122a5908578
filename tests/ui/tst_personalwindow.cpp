// Personalised texts through the windows, end to end against the gateway emulator
// on 127.0.0.1: the import takes the other columns, the composer fills the template
// for each row and says so, the confirmation shows the texts, and every recipient
// gets its own text; numbers a stopped run hands back keep theirs.

#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

#include "Gateway.h"
#include "support/Doubles.h"
#include "support/WindowControls.h"
#include "ui/Form1.h"
#include "ui/SendRig.h"
#include "ui/address_Porting.h"
#include "workbooks/WorkbookReaders.h"

using namespace tarnwick;
using namespace tarnwick::gateway;
using namespace tarnwick::test;

namespace {

void click(QWidget *widget) {
    QTest::mouseClick(widget, Qt::LeftButton);
}

// Phone, Name, Town from row 1 (the headings); rows count names 0..names-1 in turn.
// Row 3 has no name; row 6 a name that needs Unicode.
QByteArray namesCsv(int rows, int names) {
    QByteArray csv = "Phone,Name,Town\r\n";
    const QStringList numbers = numbersFrom(0, rows);
    for (int i = 0; i < rows; ++i) {
        const QByteArray name = i == 1   ? QByteArray()
                                : i == 4 ? QByteArray("Łukasz")
                                         : "Name" + QByteArray::number(i % names);
        csv += numbers.at(i).toUtf8() + "," + name + ",Town" + QByteArray::number(i % 2) + "\r\n";
    }
    return csv;
}

QString expectedText(int i, int names) {
    const QString name = i == 4 ? QStringLiteral("Łukasz") : QStringLiteral("Name%1").arg(i % names);
    return QStringLiteral("Dear %1 from Town%2").arg(name).arg(i % 2);
}

// Imports the rows with their columns and hands them to the main window.
void importRows(Rig &rig, const QString &file, int rows) {
    click(ctl<LinkLabel>(rig.form, "phoneFile"));
    address_Porting *window = rig.form->addressPortingWindow();
    ctl<QLineEdit>(window, "tExcellFile")->setText(file);
    ctl<QLineEdit>(window, "tSheet")->setText(QStringLiteral("Sheet1"));
    ctl<QLineEdit>(window, "tCol")->setText(QStringLiteral("A"));
    ctl<QLineEdit>(window, "tRow1")->setText(QStringLiteral("1"));
    ctl<QLineEdit>(window, "tRow2")->setText(QString::number(rows + 1));
    ctl<QCheckBox>(window, "chkColumns")->setChecked(true);
    click(ctl<QPushButton>(window, "cmdParse"));
    QVERIFY2(ctl<QLabel>(window, "lSkipped")->text().contains(QStringLiteral("{B} Name")),
             qPrintable(ctl<QLabel>(window, "lSkipped")->text()));
    click(ctl<QPushButton>(window, "Command1"));
}

}  // namespace

class TestPersonalWindow : public QObject {
    Q_OBJECT

private slots:
    void aWorksheetSendsEachPersonItsOwnText();
    void numbersAStoppedRunHandsBackKeepTheirTexts();
};

void TestPersonalWindow::aWorksheetSendsEachPersonItsOwnText() {
    Rig rig({}, 1000);
    const std::unique_ptr<WorkbookReader> reader = makeWorkbookReader();
    rig.t.context.workbookReader = reader.get();
    rig.t.writeFile(QStringLiteral("names.csv"), namesCsv(120, 3));
    ctl<QComboBox>(rig.form, "Country_Code")->setCurrentText(QStringLiteral("USA +1"));
    importRows(rig, rig.t.file(QStringLiteral("names.csv")), 120);

    auto *txtMsg = ctl<TextBox>(rig.form, "txtMsg");
    auto *txtMobil = ctl<TextBox>(rig.form, "txtMobil");
    txtMsg->setText(QStringLiteral("Dear {name} from {C}"));
    // The composer says the text is personalised, from where, for how many; the
    // row without a name is named and left out.
    const QString note = ctl<QLabel>(rig.form, "lblMerge")->text();
    QVERIFY2(note.contains(QStringLiteral("names.csv, sheet Sheet1, 119 rows")), qPrintable(note));
    QVERIFY2(note.contains(QStringLiteral("row 3 ({name} empty)")), qPrintable(note));
    QCOMPARE(ctl<QLabel>(rig.form, "totalCount")->text(), QStringLiteral("119"));
    QVERIFY(txtMobil->isReadOnly());
    // Kept with the name empty when the user says so, and left out again.
    ctl<QCheckBox>(rig.form, "chkKeepEmpty")->setChecked(true);
    QCOMPARE(ctl<QLabel>(rig.form, "totalCount")->text(), QStringLiteral("120"));
    ctl<QCheckBox>(rig.form, "chkKeepEmpty")->setChecked(false);
    QCOMPARE(ctl<QLabel>(rig.form, "totalCount")->text(), QStringLiteral("119"));
    // The counter of the longest text ("Dear Łukasz from Town0", 22), and the one row that needs Unicode.
    QCOMPARE(ctl<QLabel>(rig.form, "charLeft")->text(), QStringLiteral("133 chars left"));
    QVERIFY(!ctl<QLabel>(rig.form, "lblNeedsUnicode")->text().isEmpty());
    ctl<QCheckBox>(rig.form, "chkUnicode")->setChecked(true);
    QVERIFY(ctl<QLabel>(rig.form, "lblNeedsUnicode")->text().isEmpty());
    QCOMPARE(ctl<QLabel>(rig.form, "charLeft")->text(), QStringLiteral("43 chars left"));

    click(ctl<QPushButton>(rig.form, "cmdSend"));
    QVERIFY(rig.settle(4));
    // The confirmation showed the first three texts as they go out and the longest.
    const QString confirmation = rig.t.messageBoxes.shown.first().text;
    QVERIFY2(
        confirmation.contains(QStringLiteral("15550000000: Dear Name0 from Town0\r\n15550000002: Dear Name2 "
                                             "from Town0\r\n15550000003: Dear Name0 from Town1")),
        qPrintable(confirmation));
    QVERIFY(confirmation.contains(
        QStringLiteral("The longest text (22 characters), to 15550000004:\r\nDear Łukasz from Town0")));
    QVERIFY(confirmation.contains(QStringLiteral("Total : 119")));
    // Every person got exactly their own text.
    QHash<QString, QStringList> got;
    for (const StoredMessage &m : rig.gateway->messages(kEmail)) {
        got[m.number].append(m.text);
    }
    QCOMPARE(got.size(), 119);
    const QStringList numbers = numbersFrom(0, 120);
    for (int i = 0; i < 120; ++i) {
        QCOMPARE(got.value(numbers.at(i)), i == 1 ? QStringList{} : QStringList{expectedText(i, 3)});
    }
    // 3 names in 2 towns and the Unicode one: 7 texts of at most 20 numbers, one request each.
    QCOMPARE(rig.sendTags.size(), 7);
    // After the send: empty boxes, no personalising, the template in the history, marked.
    QCOMPARE(txtMobil->text(), QString());
    QVERIFY(!txtMobil->isReadOnly());
    QVERIFY(!ctl<QLabel>(rig.form, "lblMerge")->isVisible());
    auto *hSent = ctl<QComboBox>(rig.form, "hSent");
    QCOMPARE(hSent->itemText(hSent->count() - 1), QStringLiteral("*[template] Dear {name} from {C}"));
}

void TestPersonalWindow::numbersAStoppedRunHandsBackKeepTheirTexts() {
    GatewayOptions options;
    options.delayMs = 100;
    Rig rig(options, 1000);
    const std::unique_ptr<WorkbookReader> reader = makeWorkbookReader();
    rig.t.context.workbookReader = reader.get();
    // 300 rows, 2 names each in its own town and the Unicode one: 3 texts, 7 batches.
    rig.t.writeFile(QStringLiteral("names.csv"), namesCsv(300, 2));
    ctl<QComboBox>(rig.form, "Country_Code")->setCurrentText(QStringLiteral("USA +1"));
    importRows(rig, rig.t.file(QStringLiteral("names.csv")), 300);
    auto *txtMsg = ctl<TextBox>(rig.form, "txtMsg");
    txtMsg->setText(QStringLiteral("Dear {name} from {C}"));
    click(ctl<QPushButton>(rig.form, "cmdSend"));
    QVERIFY(QTest::qWaitFor([&] { return rig.sendTags.size() >= 1; }, 10000));
    click(ctl<QPushButton>(rig.form, "cmdStop"));
    QVERIFY(rig.settle(2));
    const int first = int(rig.gateway->messages(kEmail).size());
    QVERIFY(first < 299);
    // The rest are back with their own texts, which an edit of the template cannot change.
    QVERIFY(ctl<QLabel>(rig.form, "lblMerge")->text().contains(QStringLiteral("an earlier send")));
    QCOMPARE(ctl<QLabel>(rig.form, "totalCount")->text(), QString::number(299 - first));
    QVERIFY(txtMsg->isReadOnly());
    rig.t.messageBoxes.shown.clear();
    click(ctl<QPushButton>(rig.form, "cmdSend"));
    QVERIFY(QTest::qWaitFor([&] { return rig.gateway->messages(kEmail).size() >= 299; }, 20000));
    QVERIFY(rig.settle(6, 2));
    QHash<QString, QStringList> got;
    for (const StoredMessage &m : rig.gateway->messages(kEmail)) {
        got[m.number].append(m.text);
    }
    const QStringList numbers = numbersFrom(0, 300);
    for (int i = 0; i < 300; ++i) {
        QCOMPARE(got.value(numbers.at(i)), i == 1 ? QStringList{} : QStringList{expectedText(i, 2)});
    }
}

QTEST_MAIN(TestPersonalWindow)
#include "tst_personalwindow.moc"
