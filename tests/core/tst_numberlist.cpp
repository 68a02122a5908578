/*
 * Checks the way of a typed phone list from counting through country codes to batches of 50, along
 * with the history lookup, the country table and the counter of characters left. The steps share
 * one list format: numbers divided by commas, with blanks and line breaks kept inside the items.
 * Counting knows commas alone, while adding the code also splits at semicolons and drops blank
 * items, so a list is counted before and after that step. Cutting returns one batch and hands back
 * the rest, which is fed in again until it is empty. The composer tests go through AppState, which
 * holds the limit.
 */
#include <QRegularExpression>
#include <QTest>

#include "core/AppState.h"
#include "core/Composer.h"
#include "core/CountryList.h"
#include "core/NumberList.h"

using namespace tarnwick;

namespace {

// "p1,p2,...,pN" with numbers that tell their position.
QString numberedList(int count, const QString &separator = QStringLiteral(",")) {
    QStringList numbers;
    for (int i = 1; i <= count; ++i) {
        numbers.append(QStringLiteral("1555%1").arg(i, 7, 10, QLatin1Char('0')));
    }
    return numbers.join(separator);
}

}  // namespace

class TestNumberList : public QObject {
    Q_OBJECT

private slots:
    void countsItems_data();
    void countsItems();
    void normalisesWithTheCountryCode_data();
    void normalisesWithTheCountryCode();
    void takesTheCodeFromTheCountryText_data();
    void takesTheCodeFromTheCountryText();
    void cutsBatchesOfFifty_data();
    void cutsBatchesOfFifty();
    void batchesKeepLineBreaksInsideTheItems();
    void batchingMayWriteTheListItCuts();
    void fortyThousandNumbersCountAndBatch();
    void findsAListInTheHistory_data();
    void findsAListInTheHistory();
    void countryListHoldsTheFixedEntries_data();
    void countryListHoldsTheFixedEntries();
    void composerCountsCharactersLeft_data();
    void composerCountsCharactersLeft();
    void unicodeSwitchSetsTheLimit_data();
    void unicodeSwitchSetsTheLimit();
};

// The number of items is the number of commas, plus one if anything but blanks follows the last
// comma.
void TestNumberList::countsItems_data() {
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("count");
    QTest::newRow("three numbers") << "a,b,c" << 3;
    QTest::newRow("a trailing comma adds nothing") << "a,b," << 2;
    // Only the last item is tested for blanks; one in the middle counts even though AddCountryCode
    // will drop it.
    QTest::newRow("an item of blanks in the middle counts") << "a, ,b" << 3;
    QTest::newRow("one number") << "a" << 1;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("only blanks") << "    " << 0;
    QTest::newRow("blanks after the last comma add nothing") << "a,b,   " << 2;
    QTest::newRow("a semicolon does not separate") << "23,45;67" << 2;
    QTest::newRow("numbers on separate lines are one item") << "111\r\n222\r\n333" << 1;
    // The line break after 333 does not follow a comma, so it makes no fourth item.
    QTest::newRow("a line break before each comma, as the import writes") << "111\r\n,222\r\n,333\r\n" << 3;
    // The empty item before the comma counts, the nothing after it does not.
    QTest::newRow("a comma alone is one empty item") << "," << 1;
}

void TestNumberList::countsItems() {
    QFETCH(QString, list);
    QFETCH(int, count);
    QCOMPARE(NumberList::CountNumbers(list), count);
}

// For each item: drop it if blank, leave it if it begins with a plus or with the code, otherwise
// take off one leading zero and put the code in front. Items are joined again with commas. The two
// counts differ where semicolons split or blank items go.
void TestNumberList::normalisesWithTheCountryCode_data() {
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("result");
    QTest::addColumn<int>("countBefore");
    QTest::addColumn<int>("countAfter");
    QTest::newRow("a semicolon separates and becomes a comma") << "23,45;67"
                                                               << "1"
                                                               << "123,145,167" << 2 << 3;
    QTest::newRow("a number that begins with the code stays") << "123,456"
                                                              << "1"
                                                              << "123,1456" << 2 << 2;
    // 012 loses its zero and becomes 112, 155 already begins with the code 1, and +44 keeps its
    // own code.
    QTest::newRow("a plus stays, one leading zero goes") << "+44,012,155"
                                                         << "1"
                                                         << "+44,112,155" << 3 << 3;
    // Given the code, the empty item would turn into the number 1 and be sent to.
    QTest::newRow("an empty item is dropped, not sent as the code alone") << "23,,45"
                                                                          << "1"
                                                                          << "123,145" << 3 << 2;
    QTest::newRow("the code is compared before the zero is dropped") << "551"
                                                                     << "55"
                                                                     << "551" << 1 << 1;
    // The code is used as it is, blank included, so 0612 becomes 33 93 followed by 612.
    QTest::newRow("a code with a blank in it") << "0612"
                                               << "33 93"
                                               << "33 93612" << 1 << 1;
    // Without a code the leading zero stays as well; dropping it would damage a local number.
    QTest::newRow("an empty code changes nothing") << "012,34"
                                                   << ""
                                                   << "012,34" << 2 << 2;
    QTest::newRow("a trailing comma is dropped") << "23,"
                                                 << "1"
                                                 << "123" << 1 << 1;
    // CountNumbers sees two items, the empty one and the semicolon. A caller has to count again
    // after normalising to notice that no number is left.
    QTest::newRow("separators alone leave no number") << ",;, "
                                                      << "254"
                                                      << "" << 2 << 0;
    QTest::newRow("line breaks stay inside the items") << "0111\r\n,222\r\n"
                                                       << "44"
                                                       << "44111\r\n,44222\r\n"
                                                       << 2 << 2;
    // The item is shorter than the code, so the comparison must not take the one matching digit
    // for the whole code.
    QTest::newRow("an item shorter than the code gets it") << "5"
                                                           << "55"
                                                           << "555" << 1 << 1;
    // The checks look at the first character that is no blank. Otherwise " 0722000111" would keep
    // its zero and get the code in front of the blank.
    QTest::newRow("a blank after the comma stays before the number, not inside it")
        << "0712345678, 0722000111"
        << "254"
        << "254712345678, 254722000111" << 2 << 2;
    // Splitting at the comma leaves the line break at the start of the second item. It is treated
    // like leading blanks and stays in front of the code.
    QTest::newRow("one number a line, the comma at the line end")
        << "0711111111,\r\n0722222222"
        << "254"
        << "254711111111,\r\n254722222222" << 2 << 2;
    // The blanks must not hide the code in the second item or the plus in the third, or both would
    // get a second code.
    QTest::newRow("blanks before a number that has its code or a plus")
        << "0711,  254722 ,\r\n+447911123456"
        << "254"
        << "254711,  254722 ,\r\n+447911123456" << 3 << 3;
    // Counts as one item before, since there is no comma, and as two afterwards.
    QTest::newRow("a semicolon and a blank after it") << "0711; 0722"
                                                      << "254"
                                                      << "254711, 254722" << 1 << 2;
    QTest::newRow("an item of blanks is dropped") << "23, ,45"
                                                  << "1"
                                                  << "123,145" << 3 << 2;
    // Only blanks at the start are looked past; the number is not cleaned up inside.
    QTest::newRow("a blank inside a number is left where it is") << "0712 345"
                                                                 << "254"
                                                                 << "254712 345" << 1 << 1;
}

void TestNumberList::normalisesWithTheCountryCode() {
    QFETCH(QString, list);
    QFETCH(QString, code);
    QFETCH(QString, result);
    QFETCH(int, countBefore);
    QFETCH(int, countAfter);
    QCOMPARE(NumberList::CountNumbers(list), countBefore);
    const QString normalised = NumberList::AddCountryCode(list, code);
    QCOMPARE(normalised, result);
    QCOMPARE(NumberList::CountNumbers(normalised), countAfter);
}

// The code is what follows the first plus, or the whole text if there is none, so a user may type
// a bare code in place of picking an entry.
void TestNumberList::takesTheCodeFromTheCountryText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("code");
    QTest::newRow("a list entry") << "USA +1"
                                  << "1";
    QTest::newRow("several groups after the plus") << "Monaco +33 93"
                                                   << "33 93";
    QTest::newRow("a typed text without a plus is the code") << "44"
                                                             << "44";
    QTest::newRow("everything after the first plus") << "x +1+2"
                                                     << "1+2";
    QTest::newRow("an empty text gives an empty code") << ""
                                                       << "";
}

void TestNumberList::takesTheCodeFromTheCountryText() {
    QFETCH(QString, text);
    QFETCH(QString, code);
    QCOMPARE(NumberList::countryCodeOf(text), code);
}

// A batch ends at the comma after its 50th number. That comma goes to neither part, so a batch
// never begins with one.
void TestNumberList::cutsBatchesOfFifty_data() {
    QTest::addColumn<QString>("list");
    QTest::addColumn<QList<int>>("batchSizes");
    QTest::addColumn<QString>("lastBatchEnd");
    QTest::newRow("120 numbers go out as 50, 50 and 20")
        << numberedList(120) << QList<int>{50, 50, 20} << "0000120";
    // Exactly 50 numbers must not leave an empty second batch behind.
    QTest::newRow("50 numbers come back whole") << numberedList(50) << QList<int>{50} << "0000050";
    QTest::newRow("51 numbers leave the last one pending")
        << numberedList(51) << QList<int>{50, 1} << "0000051";
    // The comma after number 60 is not a cut, as that batch holds just 10 numbers, so it stays at
    // the end.
    QTest::newRow("a trailing comma stays on a short last batch")
        << numberedList(60) + QStringLiteral(",") << QList<int>{50, 10} << "0000060,";
    QTest::newRow("blanks around the list go")
        << QStringLiteral("  ") + numberedList(3) + QStringLiteral("  ") << QList<int>{3} << "0000003";
}

void TestNumberList::cutsBatchesOfFifty() {
    QFETCH(QString, list);
    QFETCH(QList<int>, batchSizes);
    QFETCH(QString, lastBatchEnd);
    // Not empty at first, so a call that returns the whole list without clearing the rest would be
    // noticed.
    QString pending = QStringLiteral("left over from before");
    QString rest = list;
    QStringList sent;
    // The same loop a sender runs: the rest of one call is the list of the next.
    for (int expected : batchSizes) {
        const QString batch = NumberList::getPhone(rest, pending);
        QCOMPARE(NumberList::CountNumbers(batch), expected);
        QVERIFY(!batch.startsWith(QLatin1Char(',')));
        sent.append(batch);
        rest = pending;
    }
    QVERIFY(pending.isEmpty());
    QVERIFY(sent.last().endsWith(lastBatchEnd));
    // Joining the batches with the commas taken out at the cuts has to give the list back, which
    // proves that no number is lost, doubled or moved.
    QCOMPARE(sent.join(QLatin1Char(',')), list.trimmed());
    // An empty list gives an empty batch and not an error.
    QCOMPARE(NumberList::getPhone(pending, pending), QString());
}

void TestNumberList::batchesKeepLineBreaksInsideTheItems() {
    QString pending;
    // Without commas this is one item, however many lines it has, so it is not cut.
    const QString onLines = QStringLiteral("111\r\n222\r\n333");
    QCOMPARE(NumberList::getPhone(onLines, pending), onLines);
    QVERIFY(pending.isEmpty());

    // Each item ends in its own line break, with the comma at the start of the next line.
    const QString imported = numberedList(55, QStringLiteral("\r\n,")) + QStringLiteral("\r\n");
    const QString first = NumberList::getPhone(imported, pending);
    QCOMPARE(NumberList::CountNumbers(first), 50);
    // The cut falls on the comma, so the line break before it stays with number 50 and the rest
    // begins cleanly with number 51.
    QVERIFY(first.endsWith(QStringLiteral("0000050\r\n")));
    QVERIFY(pending.startsWith(QStringLiteral("15550000051\r\n,")));
    QCOMPARE(NumberList::CountNumbers(pending), 5);
}

void TestNumberList::batchingMayWriteTheListItCuts() {
    // The bulk send passes PendingNumbers as the list and as the place for the rest.
    AppState state;
    state.PendingNumbers = numberedList(75);
    // Both arguments are the same string, so the rest may be written only once the batch has been
    // taken; writing it earlier would destroy the list being read.
    const QString first = NumberList::getPhone(state.PendingNumbers, state.PendingNumbers);
    QCOMPARE(first, numberedList(50));
    QCOMPARE(NumberList::CountNumbers(state.PendingNumbers), 25);
    const QString second = NumberList::getPhone(state.PendingNumbers, state.PendingNumbers);
    QCOMPARE(NumberList::CountNumbers(second), 25);
    QVERIFY(second.endsWith(QStringLiteral("0000075")));
    QVERIFY(state.PendingNumbers.isEmpty());
}

// Guards the large case, where an int16 count would overflow: 40000 is above 32767.
void TestNumberList::fortyThousandNumbersCountAndBatch() {
    const QString list = numberedList(40000);
    // 40000 numbers of 11 digits and 39999 commas make 479999 characters.
    QVERIFY(list.size() > 400000);
    QCOMPARE(NumberList::CountNumbers(list), 40000);
    const QString normalised = NumberList::AddCountryCode(list, QStringLiteral("44"));
    QCOMPARE(NumberList::CountNumbers(normalised), 40000);
    // The numbers begin with 1, neither the code 44 nor a zero, so the code is put in front of the
    // full number.
    QVERIFY(normalised.startsWith(QStringLiteral("4415550000001,")));

    QString pending = list;
    int batches = 0;
    int numbers = 0;
    QString last;
    while (!pending.isEmpty()) {
        last = NumberList::getPhone(pending, pending);
        const int inBatch = NumberList::CountNumbers(last);
        // 40000 divides evenly by 50, so even the last batch is full. A wrong size ends the test
        // here.
        QVERIFY(inBatch == 50);
        numbers += inBatch;
        ++batches;
    }
    QCOMPARE(batches, 800);
    QCOMPARE(numbers, 40000);
    QVERIFY(last.endsWith(QStringLiteral("15550040000")));
}

// The comparison is exact, in case and in line breaks. It covers positions 0 to 200, and a
// position past the end of the list reads as an empty text.
void TestNumberList::findsAListInTheHistory_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("history");
    QTest::addColumn<bool>("found");
    const QStringList history = {QStringLiteral("111,222"), QStringLiteral("333,444")};
    QTest::newRow("the exact text of an entry") << "333,444" << history << true;
    QTest::newRow("a difference in case") << "ABC" << QStringList{QStringLiteral("abc")} << false;
    QTest::newRow("a trailing line break") << "111,222\r\n" << history << false;
    // The list has two entries, so position 2 already reads as empty and matches the empty box.
    QTest::newRow("an empty box matches the positions after the last entry") << "" << history << true;
    QStringList full;
    for (int i = 0; i < 201; ++i) {
        full.append(QString::number(i));
    }
    // All 201 positions hold a number here, so there is no empty one to match.
    QTest::newRow("an empty box and 201 entries: no empty position is looked at") << "" << full << false;
    QTest::newRow("position 200 is looked at") << "200" << full << true;
    // The rows above hold their own copy of the list, so this entry at position 201 affects only
    // the row below.
    full.append(QStringLiteral("after"));
    QTest::newRow("position 201 is not looked at") << "after" << full << false;
}

void TestNumberList::findsAListInTheHistory() {
    QFETCH(QString, text);
    QFETCH(QStringList, history);
    QFETCH(bool, found);
    QCOMPARE(NumberList::IsInHistory(text, history), found);
}

// Places in the list are checked along with the texts, so inserting, removing or sorting entries
// breaks these rows on purpose.
void TestNumberList::countryListHoldsTheFixedEntries_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("entry");
    QTest::newRow("the first") << 0 << "Afghanistan +93";
    QTest::newRow("Belize") << 19 << "Belize +501";
    QTest::newRow("Benin after Belize") << 20 << "Benin +229";
    QTest::newRow("Monaco") << 114 << "Monaco +377";
    QTest::newRow("a name as the table spells it") << 138 << "Marino +378";
    QTest::newRow("the start-up default") << CountryList::kDefaultIndex << "USA +1";
    QTest::newRow("the last") << 174 << "Zimbabwe +263";
}

void TestNumberList::countryListHoldsTheFixedEntries() {
    QFETCH(int, index);
    QFETCH(QString, entry);
    const QStringList &entries = CountryList::entries();
    QCOMPARE(entries.size(), 175);
    QCOMPARE(entries.at(index), entry);
    // The expression has to match a whole entry, and the first hit counts, so no entry before 19
    // may begin with the same word.
    QCOMPARE(entries.indexOf(QRegularExpression(QStringLiteral("Belize .*"))), 19);
    for (const QString &e : entries) {
        // countryCodeOf cuts at the first plus; an entry without one would hand its whole text
        // over as the code.
        QVERIFY2(e.contains(QStringLiteral(" +")), qPrintable(e));
    }
}

// Left is the limit minus the length of the text as typed. The beep comes as soon as nothing is
// left, at 0 and not only below it.
void TestNumberList::composerCountsCharactersLeft_data() {
    QTest::addColumn<int>("maxChars");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("beep");
    QTest::newRow("empty plain text") << 155 << ""
                                      << "155 chars left" << false;
    QTest::newRow("empty Unicode text") << 65 << ""
                                        << "65 chars left" << false;
    QTest::newRow("one character left") << 155 << QString(154, QLatin1Char('x')) << "1 chars left" << false;
    QTest::newRow("the last character beeps")
        << 155 << QString(155, QLatin1Char('x')) << "0 chars left" << true;
    QTest::newRow("past the limit beeps and goes negative")
        << 155 << QString(156, QLatin1Char('x')) << "-1 chars left" << true;
    // CR and LF count one each: 6 characters from 10 leave 4.
    QTest::newRow("a line break counts two") << 10 << "ab\r\ncd"
                                             << "4 chars left" << false;
    QTest::newRow("blanks around the text count") << 10 << "  ab  "
                                                  << "4 chars left" << false;
}

void TestNumberList::composerCountsCharactersLeft() {
    QFETCH(int, maxChars);
    QFETCH(QString, message);
    QFETCH(QString, caption);
    QFETCH(bool, beep);
    AppState state;
    state.MaxChars = static_cast<std::int16_t>(maxChars);
    const Composer::Counter counter = Composer::messageChanged(state, message);
    QCOMPARE(counter.caption, caption);
    QCOMPARE(counter.beep, beep);
}

// Ticking sets the limit to 65 and the flag to 1, unticking sets 155 and 0. The count is taken
// anew against the new limit.
void TestNumberList::unicodeSwitchSetsTheLimit_data() {
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("maxChars");
    QTest::addColumn<int>("unicodeFlag");
    QTest::addColumn<QString>("caption");
    // 65 minus 70 gives -5. The text is neither shortened nor refused.
    QTest::newRow("ticking with 70 characters goes negative")
        << true << QString(70, QLatin1Char('x')) << 65 << 1 << "-5 chars left";
    QTest::newRow("unticking returns to the plain limit") << false << "abc" << 155 << 0 << "152 chars left";
    // Unlike messageChanged, this path trims first: 3 characters count, so 62 are left and not 56.
    QTest::newRow("blanks around the text do not count") << true << "   abc   " << 65 << 1 << "62 chars left";
    QTest::newRow("line breaks still count") << false << "a\r\nb" << 155 << 0 << "151 chars left";
}

void TestNumberList::unicodeSwitchSetsTheLimit() {
    QFETCH(bool, ticked);
    QFETCH(QString, message);
    QFETCH(int, maxChars);
    QFETCH(int, unicodeFlag);
    QFETCH(QString, caption);
    AppState state;
    // Starts from the opposite setting, so the click has to change both the limit and the flag for
    // the row to pass.
    state.MaxChars = ticked ? 155 : 65;
    state.UnicodeFlag = ticked ? 0 : 1;
    const Composer::Counter counter = Composer::unicodeClicked(state, ticked, message);
    QCOMPARE(state.MaxChars, maxChars);
    QCOMPARE(state.UnicodeFlag, unicodeFlag);
    QCOMPARE(counter.caption, caption);
    // The switch stays silent even at -5; the beep belongs to typing.
    QVERIFY(!counter.beep);
}

QTEST_GUILESS_MAIN(TestNumberList)
#include "tst_numberlist.moc"
