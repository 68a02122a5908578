// The do-not-send list: one number in all its spellings, its file read within
// bounds whatever it holds, and a send's list with the listed numbers left out.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "core/DoNotSend.h"
#include "support/FileBytes.h"

using namespace tarnwick;
using tarnwick::test::readWhole;
using tarnwick::test::writeWhole;

// Runs DoNotSend from the spelling of one number up to the filtering of a whole send. The spelling
// tables feed international(), the file tests pass bytes through load() and save(), and the
// remaining tests call add(), remove() and leaveOut() on lists in memory. The file tests share one
// path in a temporary folder that lives as long as the test object, so init() clears that path
// first and no test builds on the file of another. Where a function has a partner ending in _data,
// the partner's column names and types must match the QFETCH lines.
class TestDoNotSend : public QObject {
    Q_OBJECT

private slots:
    void init();

    void oneNumberInEverySpelling_data();
    void oneNumberInEverySpelling();
    void whatIsNoNumber_data();
    void whatIsNoNumber();

    void theFileIsReadAsPeopleWriteIt();
    void aMissingFileIsAnEmptyList();
    void aLineTooLongIsIgnoredNotCut();
    void aListLongerThanTheLimitIsRefusedWhole();
    void aFileLargerThanAFullListIsNotRead();
    void savedListsAreOwnersAloneAndReadBack();

    void addAndRemoveCompareNormalised();
    void addStopsAtTheLimit();

    void aSendListLosesEveryListedSpelling_data();
    void aSendListLosesEveryListedSpelling();
    void aListWithoutListedNumbersStaysAsTyped();

private:
    QTemporaryDir dir_;
    QString path_;
};

// Qt Test calls this before every test function and again before each data row. A failed check
// here keeps the test that follows from running, so path_ is set whenever a test body starts.
void TestDoNotSend::init() {
    QVERIFY(dir_.isValid());
    path_ = QDir(dir_.path()).filePath(DoNotSend::kFileName);
    // The result is not checked because there is often nothing to remove, as on the first call,
    // when remove() returns false.
    QFile::remove(path_);
}

void TestDoNotSend::oneNumberInEverySpelling_data() {
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("expected");
    const QString kenya = QStringLiteral("254712345678");
    // Without its leading 0 the number is 712345678, and 254 in front of that gives 254712345678.
    QTest::newRow("a national number with its leading 0") << "0712 345 678"
                                                          << "254" << kenya;
    QTest::newRow("the international form with +") << "+254712345678"
                                                   << "254" << kenya;
    QTest::newRow("the international form with 00") << "00254712345678"
                                                    << "254" << kenya;
    // The digits begin with the code already. Putting it in front again would give
    // 254254712345678, which matches no entry for this number.
    QTest::newRow("the bare international digits") << "254712345678"
                                                   << "254" << kenya;
    QTest::newRow("a national number without its 0") << "712345678"
                                                     << "254" << kenya;
    QTest::newRow("hyphens, dots and brackets between the digits") << "(0712) 345-67.8"
                                                                   << "254" << kenya;
    QTest::newRow("+ with another country's code keeps it") << "+44 7700 900123"
                                                            << "254"
                                                            << "447700900123";
    QTest::newRow("00 with another country's code keeps it") << "0044 7700 900123"
                                                             << "254"
                                                             << "447700900123";
    // The blank goes from the code as well as from the number: "33 93" becomes 3393, 0612345 loses
    // its 0, and together they make 3393612345.
    QTest::newRow("a code with blanks (Monaco +33 93)") << "0612345"
                                                        << "33 93"
                                                        << "3393612345";
    QTest::newRow("no code: + needs none") << "+254712345678"
                                           << "" << kenya;
    QTest::newRow("no code: bare international digits") << "254712345678"
                                                        << "" << kenya;
    // Pasted text can break a line inside a number, so CR and LF count as blanks here and do not
    // end the item.
    QTest::newRow("a line break inside the item") << "0712\r\n345678"
                                                  << "254" << kenya;
}

void TestDoNotSend::oneNumberInEverySpelling() {
    QFETCH(QString, number);
    QFETCH(QString, code);
    QFETCH(QString, expected);
    QCOMPARE(DoNotSend::international(number, code), expected);
}

// An empty result is the only sign that a text is no number, so callers have to test for it before
// they store or compare what international() returns.
void TestDoNotSend::whatIsNoNumber_data() {
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("code");
    QTest::newRow("letters") << "0712 CALL ME"
                             << "254";
    QTest::newRow("a + after a digit") << "254+712345678"
                                       << "254";
    QTest::newRow("two +") << "++254712345678"
                           << "254";
    // Five digits are too few and the sixteen of the next row too many, even with a "+" in front.
    QTest::newRow("too few digits") << "+12345"
                                    << "254";
    QTest::newRow("too many digits") << "+1234567890123456"
                                     << "254";
    // The leading 0 marks a national form, and with no code there is nothing to replace it with.
    QTest::newRow("a national number without a country") << "0712345678"
                                                         << "";
    QTest::newRow("nothing but blanks") << "   "
                                        << "254";
    // Taking off 00 as the international prefix leaves 0712345678, and no country code starts with
    // 0.
    QTest::newRow("000 leaves a leading 0") << "000712345678"
                                            << "254";
}

void TestDoNotSend::whatIsNoNumber() {
    QFETCH(QString, number);
    QFETCH(QString, code);
    QVERIFY(DoNotSend::international(number, code).isEmpty());
}

// The byte order mark is a literal of its own because the digits after \xBF would otherwise be
// read as part of that escape. The last line has no line end and must still count.
void TestDoNotSend::theFileIsReadAsPeopleWriteIt() {
    // A byte order mark, LF and CR LF lines, blank lines, a "+" someone typed, a
    // repeat, a national number (no country to read it with) and a word.
    QVERIFY(writeWhole(path_,
                       "\xEF\xBB\xBF"
                       "254712345678\r\n"
                       "\r\n"
                       " +44 7700 900123 \n"
                       "254712345678\r\n"
                       "0712345678\r\n"
                       "opted out\r\n"
                       "00254722000111"));
    const DoNotSend::List list = DoNotSend::load(path_);
    QCOMPARE(list.status, DoNotSend::List::Status::Read);
    QVERIFY(list.usable());
    // The repeat in the fourth line is dropped and the first place kept. Had the mark spoiled the
    // first line, 254712345678 would come second here.
    QCOMPARE(list.numbers, (QStringList{QStringLiteral("254712345678"), QStringLiteral("447700900123"),
                                        QStringLiteral("254722000111")}));
    // These are the national number and the words. Blank lines and the repeat are not counted as
    // ignored.
    QCOMPARE(list.ignoredLines, 2);
}

// Missing and Read are both usable, so a send can go ahead before any list has been saved; TooLong
// is not usable.
void TestDoNotSend::aMissingFileIsAnEmptyList() {
    const DoNotSend::List list = DoNotSend::load(path_);
    QCOMPARE(list.status, DoNotSend::List::Status::Missing);
    QVERIFY(list.usable());
    QVERIFY(list.numbers.isEmpty());
}

void TestDoNotSend::aLineTooLongIsIgnoredNotCut() {
    // Cut at the limit, this line would read as a number of its own.
    const QByteArray longLine = "254712345678" + QByteArray(DoNotSend::kMaxLineChars, ' ') + "9";
    QVERIFY(writeWhole(path_, longLine + "\r\n254722000111\r\n"));
    const DoNotSend::List list = DoNotSend::load(path_);
    QCOMPARE(list.numbers, QStringList{QStringLiteral("254722000111")});
    QCOMPARE(list.ignoredLines, 1);
}

void TestDoNotSend::aListLongerThanTheLimitIsRefusedWhole() {
    QByteArray bytes;
    // The <= makes one entry more than kMaxNumbers. They all differ, so dropping repeats cannot
    // bring the list back under the limit.
    for (int i = 0; i <= DoNotSend::kMaxNumbers; ++i) {
        bytes += QByteArray::number(254700000000LL + i) + '\n';
    }
    QVERIFY(writeWhole(path_, bytes));
    const DoNotSend::List list = DoNotSend::load(path_);
    // Part of the list would let a send reach numbers on the rest.
    QCOMPARE(list.status, DoNotSend::List::Status::TooLong);
    QVERIFY(!list.usable());
    QVERIFY(list.numbers.isEmpty());
}

// The file holds only zero bytes and no number, so TooLong has to come from its size and not from
// a count of entries.
void TestDoNotSend::aFileLargerThanAFullListIsNotRead() {
    QFile f(path_);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QVERIFY(f.resize(DoNotSend::kMaxFileBytes + 1));  // sparse: costs no disk
    f.close();
    QCOMPARE(DoNotSend::load(path_).status, DoNotSend::List::Status::TooLong);
}

void TestDoNotSend::savedListsAreOwnersAloneAndReadBack() {
    const QStringList numbers{QStringLiteral("254712345678"), QStringLiteral("447700900123")};
    QVERIFY(DoNotSend::save(path_, numbers));
    QCOMPARE(readWhole(path_), QByteArray("254712345678\r\n447700900123\r\n"));
    // Only the read and write bits of group and others are looked at; the owner's bits and the
    // execute bits are left out of the comparison.
    QCOMPARE(QFile::permissions(path_) &
                 (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
             QFileDevice::Permissions());
    QCOMPARE(DoNotSend::load(path_).numbers, numbers);
}

void TestDoNotSend::addAndRemoveCompareNormalised() {
    QStringList list{QStringLiteral("254712345678")};
    // itemsOf() splits at semicolons, commas and line breaks and drops empty items, which leaves
    // three. The first is on the list in another spelling, the second becomes 254722000111, and
    // "nope" is reported as typed. The list itself is changed in place.
    DoNotSend::Change added = DoNotSend::add(
        list, DoNotSend::itemsOf(QStringLiteral("+254712345678; 0722 000 111,\r\nnope,,")), u"254");
    QCOMPARE(added.added, QStringList{QStringLiteral("254722000111")});
    QCOMPARE(added.already, QStringList{QStringLiteral("254712345678")});
    QCOMPARE(added.invalid, QStringList{QStringLiteral("nope")});
    QCOMPARE(list.size(), 2);

    // For remove() the same fields carry another sense: added holds the numbers taken off the
    // list, already those that were not on it. Both are in international form, whatever was typed.
    const DoNotSend::Change removed =
        DoNotSend::remove(list, {QStringLiteral("00254722000111"), QStringLiteral("0799 000 111")}, u"254");
    QCOMPARE(removed.added, QStringList{QStringLiteral("254722000111")});
    QCOMPARE(removed.already, QStringList{QStringLiteral("254799000111")});
    QCOMPARE(list, QStringList{QStringLiteral("254712345678")});
}

void TestDoNotSend::addStopsAtTheLimit() {
    QStringList list;
    // One place is left free, so the first of two new numbers fits and the second is only counted
    // in overLimit. Unlike load(), add() keeps what fits.
    for (int i = 0; i < DoNotSend::kMaxNumbers - 1; ++i) {
        list.append(QString::number(254700000000LL + i));
    }
    const DoNotSend::Change change =
        DoNotSend::add(list, {QStringLiteral("+447700900001"), QStringLiteral("+447700900002")}, u"254");
    QCOMPARE(change.added.size(), 1);
    QCOMPARE(change.overLimit, 1);
    QCOMPARE(list.size(), DoNotSend::kMaxNumbers);
}

// The excluded column has one entry for each item left out, in the listed form and not as typed.
// The separator beside a dropped item goes with it, so kept neither starts nor ends with a stray
// comma.
void TestDoNotSend::aSendListLosesEveryListedSpelling_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<QStringList>("excluded");
    const QString listed = QStringLiteral("254712345678");
    QTest::newRow("the national form with its 0") << "0712 345 678,0733111222"
                                                  << "0733111222" << QStringList{listed};
    QTest::newRow("the + form") << "0733111222,+254712345678"
                                << "0733111222" << QStringList{listed};
    QTest::newRow("the 00 form") << "00254712345678;0733111222"
                                 << "0733111222" << QStringList{listed};
    QTest::newRow("the bare international digits") << "0733111222,254712345678"
                                                   << "0733111222" << QStringList{listed};
    QTest::newRow("every spelling at once, each counted")
        << "0712345678,+254712345678,0733111222,00254712345678,254712345678"
        << "0733111222" << QStringList{listed, listed, listed, listed};
    // A line break belongs to the item after it. Dropping the middle item takes its own break
    // along, and the last item keeps the one in front of it.
    QTest::newRow("on lines of their own, line breaks kept with the items kept")
        << "0733111222,\r\n0712345678,\r\n0744111222"
        << "0733111222,\r\n0744111222" << QStringList{listed};
    QTest::newRow("everything listed leaves nothing") << "0712345678"
                                                      << "" << QStringList{listed};
}

void TestDoNotSend::aSendListLosesEveryListedSpelling() {
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QFETCH(QStringList, excluded);
    // The set holds international forms only, so leaveOut() has to convert each typed item with
    // the code 254 before looking it up.
    const DoNotSend::Exclusion result =
        DoNotSend::leaveOut(typed, u"254", QSet<QString>{QStringLiteral("254712345678")});
    QCOMPARE(result.kept, kept);
    QCOMPARE(result.excluded, excluded);
}

void TestDoNotSend::aListWithoutListedNumbersStaysAsTyped() {
    // Outer blanks, mixed separators and an empty item are here on purpose: splitting and joining
    // again would change them, yet the text must come back unaltered. The same holds for an empty
    // set.
    const QString typed = QStringLiteral(" 0733111222 ;\r\n0744111222,, ");
    const DoNotSend::Exclusion result =
        DoNotSend::leaveOut(typed, u"254", QSet<QString>{QStringLiteral("254712345678")});
    QCOMPARE(result.kept, typed);
    QVERIFY(result.excluded.isEmpty());
    QCOMPARE(DoNotSend::leaveOut(typed, u"254", {}).kept, typed);
}

// The Q_OBJECT class is defined in this .cpp file, so the code moc generates for it has to be
// included after it.
QTEST_MAIN(TestDoNotSend)
#include "tst_donotsend.moc"
