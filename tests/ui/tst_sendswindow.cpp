// The Sends window from the Log menu: the runs of a prepared send journal with
// their bars, a run's numbers by outcome, settling and resending through the send
// engine, the CSV export, the keyboard, and a send from the main window showing up.

#include <QAccessible>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QTableWidget>
#include <QTest>

#include "sending/RunOutcomes.h"
#include "sending/SendJournal.h"
#include "support/EventQueue.h"
#include "support/WindowControls.h"
#include "ui/SendRig.h"
#include "ui/SendsWindow.h"

using namespace tarnwick;
using namespace tarnwick::test;
using RunOutcomes::Outcome;

namespace {

const QString kAnn = QStringLiteral("ann@example.com");

// Three runs, oldest first: one finished with every number accepted; one with a
// number of every outcome and one left out as on the do-not-send list; and the
// newest, personalised, with its one number in doubt. Left by a program that has
// ended, as a crash leaves them.
struct Journal {
    qint64 finished = 0;
    qint64 mixed = 0;
    qint64 inDoubt = 0;
};

Journal prepareJournal(const TestContext &t) {
    Journal ids;
    SendJournal j(t.file(QStringLiteral("sendJournal.sqlite")));
    j.setOwnPid(1);
    const QString kenya = QStringLiteral("Kenya +254");
    ids.finished = *j.beginRun(QDateTime(QDate(2026, 3, 5), QTime(10, 0)), kAnn, QStringLiteral("Old news"),
                               false, kenya, {QStringLiteral("254700000001,254700000002")});
    j.setBatchState(ids.finished, 1, SendJournal::State::Accepted);
    j.closeRun(ids.finished);
    ids.mixed = *j.beginRun(QDateTime(QDate(2026, 3, 6), QTime(11, 30)), kAnn,
                            QStringLiteral("Mixed fortunes for everybody on the list"), false, kenya,
                            {QStringLiteral("254700000011,254700000012"), QStringLiteral("254700000013"),
                             QStringLiteral("254700000014"), QStringLiteral("254700000015")},
                            QString(), {}, {}, {QStringLiteral("254799999999")});
    j.setBatchState(ids.mixed, 1, SendJournal::State::Accepted);
    j.setBatchState(ids.mixed, 2, SendJournal::State::Refused);
    j.setBatchState(ids.mixed, 3, SendJournal::State::Unknown);
    ids.inDoubt =
        *j.beginRun(QDateTime(QDate(2026, 3, 7), QTime(8, 0)), kEmail, QStringLiteral("Dear {name}"), true,
                    kenya, {QStringLiteral("254700000021,254700000022")}, QString(),
                    {QStringLiteral("Dear Ann")}, {QStringLiteral("Dear Ann")});
    j.setBatchState(ids.inDoubt, 1, SendJournal::State::Unknown);
    return ids;
}

// The main window of a program just started on the prepared journal. Its start-up
// offer of unfinished runs is left out (Form_Load is not run): the window is what
// is looked at.
struct Desk {
    explicit Desk() : ids(prepareJournal(t)) {
        form = std::make_unique<Form1>(t.context);
        form->show();
    }
    SendsWindow *open() {
        auto *action = form->findChild<QAction *>(QStringLiteral("sends"));
        if (!action) {
            return nullptr;
        }
        action->trigger();
        return form->sendsWindow();
    }
    TestContext t;
    Journal ids;
    std::unique_ptr<Form1> form;
};

QTableWidget *runsOf(SendsWindow *w) {
    return ctl<QTableWidget>(w, "tblRuns");
}

bool choose(SendsWindow *w, qint64 id) {
    QTableWidget *runs = runsOf(w);
    for (int row = 0; row < runs->rowCount(); ++row) {
        if (runs->item(row, 0)->toolTip().startsWith(QStringLiteral("Send %1,").arg(id))) {
            runs->selectRow(row);
            return w->chosenRun() == id;
        }
    }
    return false;
}

QList<int> barOf(SendsWindow *w, int row) {
    QList<int> counts;
    for (const QVariant &v : runsOf(w)->item(row, 3)->data(OutcomeBarDelegate::kCountsRole).toList()) {
        counts.append(v.toInt());
    }
    return counts;
}

QStringList numbersShown(SendsWindow *w) {
    auto *numbers = ctl<QTableWidget>(w, "tblNumbers");
    QStringList rows;
    for (int row = 0; row < numbers->rowCount(); ++row) {
        rows.append(numbers->item(row, 0)->text() + QLatin1Char(' ') + numbers->item(row, 1)->text() +
                    QLatin1Char(' ') + numbers->item(row, 2)->text());
    }
    return rows;
}

const QByteArray kMixedCsv =
    "number,outcome,batch\r\n"
    "254700000011,accepted,1\r\n"
    "254700000012,accepted,1\r\n"
    "254700000013,refused,2\r\n"
    "254700000014,unknown,3\r\n"
    "254700000015,pending,4\r\n"
    "254799999999,excluded,\r\n";

}  // namespace

class TestSendsWindow : public QObject {
    Q_OBJECT

private slots:
    void everyRunIsListedWithItsBar();
    void aChosenRunShowsItsNumbersByOutcome();
    void theBarSharesItsWidthByTheCounts_data();
    void theBarSharesItsWidthByTheCounts();
    void settlingGoesThroughTheEngine_data();
    void settlingGoesThroughTheEngine();
    void resendAsksBeforeNumbersInDoubt_data();
    void resendAsksBeforeNumbersInDoubt();
    void exportWritesTheCsv_data();
    void exportWritesTheCsv();
    void theWindowIsKeptByKeyboard();
    void aSendFromTheMainWindowShowsUp();
};

void TestSendsWindow::everyRunIsListedWithItsBar() {
    Desk d;
    SendsWindow *w = d.open();
    QVERIFY(w && w->isVisible());
    QTableWidget *runs = runsOf(w);
    QCOMPARE(runs->rowCount(), 3);
    // Newest first: when, who, the text (a template marked), the state.
    QCOMPARE(runs->item(0, 0)->text(), QStringLiteral("2026-03-07 08:00:00"));
    QCOMPARE(runs->item(0, 1)->text(), kEmail);
    QCOMPARE(runs->item(0, 2)->text(), QStringLiteral("[template] Dear {name}"));
    QCOMPARE(runs->item(1, 2)->toolTip(), QStringLiteral("Mixed fortunes for everybody on the list"));
    QCOMPARE(runs->item(2, 1)->text(), kAnn);
    QCOMPARE(runs->item(2, 4)->text(), QStringLiteral("finished"));
    QCOMPARE(runs->item(1, 4)->text(), QStringLiteral("unfinished"));
    // The bars: accepted, refused, may have been delivered, not sent yet, left out;
    // in words for the tool tip and screen readers.
    QCOMPARE(barOf(w, 0), (QList<int>{0, 0, 2, 0, 0}));
    QCOMPARE(barOf(w, 1), (QList<int>{2, 1, 1, 1, 1}));
    QCOMPARE(barOf(w, 2), (QList<int>{2, 0, 0, 0, 0}));
    const QString words = QStringLiteral(
        "2 accepted, 1 refused, 1 may have been delivered, 1 not sent yet, 1 left out (do-not-send list)");
    QCOMPARE(runs->item(1, 3)->toolTip(), words);
    QCOMPARE(runs->item(1, 3)->data(Qt::AccessibleTextRole).toString(), words);
    // Drawn as counted: the finished run's bar is all green, the mixed run's shows
    // every colour.
    const auto colours = [runs](int row) {
        const QImage bar = runs->viewport()->grab(runs->visualItemRect(runs->item(row, 3))).toImage();
        QList<bool> seen(RunOutcomes::kOutcomes);
        for (int y = 0; y < bar.height(); ++y) {
            for (int x = 0; x < bar.width(); ++x) {
                for (int o = 0; o < RunOutcomes::kOutcomes; ++o) {
                    seen[o] = seen[o] || bar.pixelColor(x, y) == OutcomeBarDelegate::colourOf(Outcome(o));
                }
            }
        }
        return seen;
    };
    QCOMPARE(colours(2), (QList<bool>{true, false, false, false, false}));
    QCOMPARE(colours(1), (QList<bool>{true, true, true, true, true}));
    // Every colour of the bar is named beside it.
    for (int o = 0; o < RunOutcomes::kOutcomes; ++o) {
        auto *legend = w->findChild<QLabel *>(QStringLiteral("lblLegend%1").arg(o));
        QVERIFY(legend);
        QCOMPARE(legend->text(), SendsWindow::outcomeText(Outcome(o)));
    }
    QCOMPARE(d.t.messageBoxes.shown.size(), 0);
}

void TestSendsWindow::aChosenRunShowsItsNumbersByOutcome() {
    Desk d;
    SendsWindow *w = d.open();
    QVERIFY(choose(w, d.ids.mixed));
    QCOMPARE(numbersShown(w),
             (QStringList{QStringLiteral("254700000011 accepted 1"),
                          QStringLiteral("254700000012 accepted 1"), QStringLiteral("254700000013 refused 2"),
                          QStringLiteral("254700000014 may have been delivered 3"),
                          QStringLiteral("254700000015 not sent yet 4"),
                          QStringLiteral("254799999999 left out (do-not-send list) ")}));
    QVERIFY(ctl<QLabel>(w, "lblNumbers")->text().contains(QStringLiteral("send %1").arg(d.ids.mixed)));
    // What the run allows: it has numbers in doubt and numbers to send again.
    for (const char *name : {"cmdDelivered", "cmdNotDelivered", "cmdLetGo", "cmdResend", "cmdExport"}) {
        QVERIFY2(ctl<QPushButton>(w, name)->isEnabled(), name);
    }
    // A finished run can only be exported.
    QVERIFY(choose(w, d.ids.finished));
    QCOMPARE(numbersShown(w).size(), 2);
    for (const char *name : {"cmdDelivered", "cmdNotDelivered", "cmdLetGo", "cmdResend"}) {
        QVERIFY2(!ctl<QPushButton>(w, name)->isEnabled(), name);
    }
    QVERIFY(ctl<QPushButton>(w, "cmdExport")->isEnabled());
}

void TestSendsWindow::theBarSharesItsWidthByTheCounts_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<QList<int>>("counts");
    QTest::addColumn<QList<int>>("widths");
    QTest::newRow("every number accepted fills the bar")
        << 100 << QList<int>{7, 0, 0, 0, 0} << QList<int>{100, 0, 0, 0, 0};
    QTest::newRow("even shares") << 100 << QList<int>{1, 1, 1, 1, 0} << QList<int>{25, 25, 25, 25, 0};
    QTest::newRow("one refusal among a thousand still shows")
        << 100 << QList<int>{1000, 1, 0, 0, 0} << QList<int>{99, 1, 0, 0, 0};
    QTest::newRow("thirds round to the whole width")
        << 100 << QList<int>{1, 1, 1, 0, 0} << QList<int>{34, 33, 33, 0, 0};
    QTest::newRow("a run without numbers draws nothing")
        << 100 << QList<int>{0, 0, 0, 0, 0} << QList<int>{0, 0, 0, 0, 0};
    QTest::newRow("more outcomes than pixels") << 3 << QList<int>{5, 5, 5, 5, 5} << QList<int>{1, 1, 1, 0, 0};
}

void TestSendsWindow::theBarSharesItsWidthByTheCounts() {
    QFETCH(int, width);
    QFETCH(QList<int>, counts);
    QFETCH(QList<int>, widths);
    RunOutcomes::Counts c;
    for (int i = 0; i < RunOutcomes::kOutcomes; ++i) {
        c.count[i] = counts.at(i);
    }
    const QRect bar(10, 4, width, 12);
    const QList<QRect> parts = OutcomeBarDelegate::segments(bar, c);
    QCOMPARE(parts.size(), RunOutcomes::kOutcomes);
    QList<int> got;
    int x = bar.left();
    for (const QRect &part : parts) {
        got.append(part.isEmpty() ? 0 : part.width());
        if (!part.isEmpty()) {
            // Side by side in outcome order, no gap, no overlap, the bar's height.
            QCOMPARE(part.left(), x);
            QCOMPARE(part.top(), bar.top());
            QCOMPARE(part.height(), bar.height());
            x += part.width();
        }
    }
    QCOMPARE(got, widths);
    QVERIFY(x <= bar.left() + width);
}

void TestSendsWindow::settlingGoesThroughTheEngine_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<qint64>("run");  // 2: the mixed run, 3: the personalised run in doubt
    QTest::addColumn<QList<int>>("bar");
    QTest::addColumn<bool>("finished");
    QTest::newRow("delivered: the numbers in doubt count as accepted, the rest still waits")
        << "cmdDelivered" << qint64(2) << QList<int>{3, 1, 0, 1, 1} << false;
    QTest::newRow("not delivered: they can be sent again")
        << "cmdNotDelivered" << qint64(2) << QList<int>{2, 2, 0, 1, 1} << false;
    QTest::newRow("delivered with nothing else to send finishes the run")
        << "cmdDelivered" << qint64(3) << QList<int>{2, 0, 0, 0, 0} << true;
    QTest::newRow("let go finishes the run as it is")
        << "cmdLetGo" << qint64(2) << QList<int>{2, 1, 1, 1, 1} << true;
}

void TestSendsWindow::settlingGoesThroughTheEngine() {
    QFETCH(QString, button);
    QFETCH(qint64, run);
    QFETCH(QList<int>, bar);
    QFETCH(bool, finished);
    Desk d;
    QCOMPARE(d.ids.mixed, qint64(2));
    QCOMPARE(d.ids.inDoubt, qint64(3));
    SendsWindow *w = d.open();
    QVERIFY(choose(w, run));
    ctl<QPushButton>(w, button.toLatin1().constData())->click();
    QCOMPARE(d.t.messageBoxes.shown.size(), 0);  // nothing went wrong, nothing was asked
    // The list shows the run as the journal holds it now, still chosen.
    QCOMPARE(w->chosenRun(), run);
    QTableWidget *runs = runsOf(w);
    QCOMPARE(barOf(w, runs->currentRow()), bar);
    QCOMPARE(runs->item(runs->currentRow(), 4)->text(),
             finished ? QStringLiteral("finished") : QStringLiteral("unfinished"));
    QVERIFY(!ctl<QPushButton>(w, "cmdDelivered")->isEnabled());
    QCOMPARE(ctl<QPushButton>(w, "cmdLetGo")->isEnabled(), !finished);
    QVERIFY(ctl<QLabel>(w, "lblStatus")->text().contains(QString::number(run)));
    // And the journal itself, read once the program is gone.
    d.form.reset();
    SendJournal after(d.t.file(QStringLiteral("sendJournal.sqlite")));
    QVERIFY(after.openForReading());
    const SendJournal::Run r = *after.run(run);
    QCOMPARE((QList<int>{r.accepted, r.refused, r.unknown, r.pending}), bar.mid(0, 4));
    QCOMPARE(r.closed, finished);
}

void TestSendsWindow::resendAsksBeforeNumbersInDoubt_data() {
    QTest::addColumn<qint64>("run");
    QTest::addColumn<bool>("yes");  // false: the user presses Enter on the question
    QTest::addColumn<QString>("numbers");
    QTest::addColumn<QString>("text");
    QTest::newRow("Enter leaves numbers that may all have been delivered where they are")
        << qint64(3) << false << QString() << QString();
    QTest::newRow("Yes puts numbers in doubt back with their own texts")
        << qint64(3) << true << QStringLiteral("254700000021,254700000022") << QStringLiteral("Dear {name}");
    QTest::newRow("Enter puts back only the numbers that never went out or were refused")
        << qint64(2) << false << QStringLiteral("254700000013,254700000015")
        << QStringLiteral("Mixed fortunes for everybody on the list");
    QTest::newRow("Yes puts them all back, in their order")
        << qint64(2) << true << QStringLiteral("254700000013,254700000014,254700000015")
        << QStringLiteral("Mixed fortunes for everybody on the list");
}

void TestSendsWindow::resendAsksBeforeNumbersInDoubt() {
    QFETCH(qint64, run);
    QFETCH(bool, yes);
    QFETCH(QString, numbers);
    QFETCH(QString, text);
    Desk d;
    auto *box = ctl<TextBox>(d.form, "txtMobil");
    box->setText(QStringLiteral("254711111111"));
    SendsWindow *w = d.open();
    QVERIFY(choose(w, run));
    if (yes) {
        d.t.messageBoxes.setNextAnswer(MessageBoxAnswer::Ok);
    }
    ctl<QPushButton>(w, "cmdResend")->click();
    // The engine's question for numbers in doubt, whose Enter is No.
    QCOMPARE(d.t.messageBoxes.shown.size(), 1);
    const MessageBoxRequest &asked = d.t.messageBoxes.shown.first();
    QCOMPARE(asked.buttons, MessageBoxRequest::Buttons::YesNo);
    QCOMPARE(asked.defaultAnswer, MessageBoxAnswer::Cancel);
    QVERIFY2(asked.text.contains(QStringLiteral("may have been delivered")), qPrintable(asked.text));
    if (numbers.isEmpty()) {
        QCOMPARE(box->text(), QStringLiteral("254711111111"));  // nothing taken back
        // The run keeps them for settling, unchanged.
        QVERIFY(ctl<QPushButton>(w, "cmdDelivered")->isEnabled());
        QCOMPARE(barOf(w, runsOf(w)->currentRow()), (QList<int>{0, 0, 2, 0, 0}));
        return;
    }
    QCOMPARE(box->text(), numbers);
    QCOMPARE(ctl<TextBox>(d.form, "txtMsg")->text(), text);
    QCOMPARE(ctl<QCheckBox>(d.form, "chkUnicode")->isChecked(), run == 3);
    // A personalised run's numbers keep the texts they had.
    QCOMPARE(ctl<QLabel>(d.form, "lblMerge")->isVisibleTo(d.form.get()), run == 3);
}

void TestSendsWindow::exportWritesTheCsv_data() {
    QTest::addColumn<QString>("chosen");  // the file the dialog gives; empty: cancelled
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<bool>("problem");
    QTest::newRow("a chosen file gets the numbers and their outcomes")
        << QStringLiteral("mixed.csv") << kMixedCsv << false;
    QTest::newRow("a file that is there is replaced whole")
        << QStringLiteral("there.csv") << kMixedCsv << false;
    QTest::newRow("a cancelled dialog writes nothing") << QString() << QByteArray() << false;
    QTest::newRow("a folder that is not there is said so")
        << QStringLiteral("missing/mixed.csv") << QByteArray() << true;
}

void TestSendsWindow::exportWritesTheCsv() {
    QFETCH(QString, chosen);
    QFETCH(QByteArray, written);
    QFETCH(bool, problem);
    Desk d;
    d.t.writeFile(QStringLiteral("there.csv"),
                  QByteArray("an older export, much longer than the new one\n").repeated(20));
    d.t.fileDialogs.nextSaveFile = chosen.isEmpty() ? QString() : d.t.file(chosen);
    SendsWindow *w = d.open();
    QVERIFY(choose(w, d.ids.mixed));
    ctl<QPushButton>(w, "cmdExport")->click();
    QCOMPARE(d.t.fileDialogs.suggestedPaths.size(), 1);
    QVERIFY(d.t.fileDialogs.suggestedPaths.first().endsWith(QStringLiteral("send-%1.csv").arg(d.ids.mixed)));
    if (!written.isEmpty()) {
        QCOMPARE(d.t.readFile(chosen), written);
        // The program's files are their owner's alone, exports too.
        QCOMPARE(QFile::permissions(d.t.file(chosen)) &
                     (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
                 QFile::Permissions());
        QVERIFY(ctl<QLabel>(w, "lblStatus")->text().contains(QStringLiteral("6 numbers")));
    } else if (!chosen.isEmpty()) {
        QVERIFY(!QFile::exists(d.t.file(chosen)));
    }
    QCOMPARE(d.t.messageBoxes.shown.size(), problem ? 1 : 0);
    if (problem) {
        QCOMPARE(d.t.messageBoxes.shown.first().icon, MessageBoxRequest::Icon::Critical);
        QVERIFY(d.t.messageBoxes.shown.first().text.contains(d.t.file(chosen)));
    }
}

void TestSendsWindow::theWindowIsKeptByKeyboard() {
    Desk d;
    // "Sends..." has a key of its own in the Log menu, whose other items keep theirs.
    QMenu *log = d.form->findChild<QMenu *>(QStringLiteral("log"));
    QVERIFY(log);
    QStringList texts;
    QList<QChar> keys;
    for (QAction *a : log->actions()) {
        if (a->isSeparator()) {
            continue;
        }
        texts.append(a->text());
        const qsizetype amp = a->text().indexOf(QLatin1Char('&'));
        keys.append(amp >= 0 ? a->text().at(amp + 1).toLower() : QChar());
    }
    QCOMPARE(texts, (QStringList{QStringLiteral("&Check local log file"),
                                 QStringLiteral("&Check delivered log on web"),
                                 QStringLiteral("&Do-not-send list..."), QStringLiteral("&Sends..."),
                                 QStringLiteral("Account shared with &other senders")}));
    // The items after the two fixed ones each have a key of their own.
    for (qsizetype i = 2; i < keys.size(); ++i) {
        QCOMPARE(keys.count(keys.at(i)), 1);
    }

    SendsWindow *w = d.open();
    QVERIFY(QTest::qWaitForWindowActive(w));
    QVERIFY(choose(w, d.ids.mixed));
    QTableWidget *runs = runsOf(w);
    runs->setFocus();
    // Enter in the list settles nothing and closes nothing: it goes on to the numbers.
    QTest::keyClick(runs, Qt::Key_Return);
    QVERIFY(w->isVisible());
    QCOMPARE(QApplication::focusWidget(), ctl<QTableWidget>(w, "tblNumbers"));
    QCOMPARE(d.t.messageBoxes.shown.size(), 0);
    // Tab goes through every control in order, each with a name for screen readers.
    const QStringList order{"cmdDelivered", "cmdNotDelivered", "cmdLetGo", "cmdResend",
                            "cmdExport",    "cmdClose",        "tblRuns",  "tblNumbers"};
    for (const QString &name : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget *now = QApplication::focusWidget();
        QVERIFY(now);
        QCOMPARE(now->objectName(), name);
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(now);
        QVERIFY(accessible);
        QVERIFY2(!accessible->text(QAccessible::Name).trimmed().isEmpty(), qPrintable(name));
    }
    // The captions' keys: Alt+U the numbers, Alt+S the sends.
    QTest::keyClick(w, Qt::Key_U, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), ctl<QTableWidget>(w, "tblNumbers"));
    QTest::keyClick(w, Qt::Key_S, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), runs);
    // Enter on a button presses it: Let go finishes the run.
    ctl<QPushButton>(w, "cmdLetGo")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(runs->item(runs->currentRow(), 4)->text(), QStringLiteral("finished"));
    // Escape closes.
    QTest::keyClick(w, Qt::Key_Escape);
    QVERIFY(!w->isVisible());
}

void TestSendsWindow::aSendFromTheMainWindowShowsUp() {
    Rig rig;
    auto *action = rig.form->findChild<QAction *>(QStringLiteral("sends"));
    QVERIFY(action);
    action->trigger();
    SendsWindow *w = rig.form->sendsWindow();
    QCOMPARE(runsOf(w)->rowCount(), 0);
    QVERIFY(!QFile::exists(rig.t.file(QStringLiteral("sendJournal.sqlite"))));  // looking creates none
    rig.send(QStringLiteral("254712000001,254712000002,254712000003"), QStringLiteral("Hello"));
    QVERIFY(rig.settle(1));
    QCOMPARE(runsOf(w)->rowCount(), 1);
    QCOMPARE(barOf(w, 0), (QList<int>{3, 0, 0, 0, 0}));
    QCOMPARE(runsOf(w)->item(0, 4)->text(), QStringLiteral("finished"));
}

QTEST_MAIN(TestSendsWindow)
#include "tst_sendswindow.moc"
