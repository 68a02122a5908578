/*
 * Checks how the saved phones, country, text and Unicode flag, and the history lists, travel
 * through files on disk. Qt Test runs each slot once per row of the table that its _data twin
 * fills. The tests share one temporary directory; the info file is cleared before each row, while
 * the history tests manage their own files in it. The info tests pin the bytes that save writes,
 * then what load makes of them and of damaged files. The history tests do the same for the lists,
 * and add the capacity limit and what picking an entry yields.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "core/AppState.h"
#include "core/History.h"
#include "core/SavedState.h"
#include "support/FileBytes.h"

using namespace tarnwick;
using tarnwick::test::readWhole;

namespace {

// The file is opened without the Text flag, so CR LF and LF reach the disk exactly as the row
// gives them. QFile closes on return, which flushes the bytes before the caller loads them. A
// failed QVERIFY returns from this helper alone, not from the test that called it.
void writeAll(const QString &path, const QByteArray &bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// One set of the four values as a table cell. The numbers are plain int here and are narrowed to
// 16 bits when a test copies them into AppState.
struct Saved {
    QString phones;
    int country = 0;
    QString text;
    int unicode = 0;
};

}  // namespace

// QFETCH and addColumn carry a Saved inside a QVariant, which needs this declaration; it has to
// stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Saved)

class TestLocalFiles : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this by its name before each test function and again before each data row.
    void init();

    void infoWritesFourLines_data();
    void infoWritesFourLines();
    void infoRoundTrips_data();
    void infoRoundTrips();
    void infoLoadStopsAtTheFirstError_data();
    void infoLoadStopsAtTheFirstError();
    void noInfoFileGivesEmptyValues();

    void historyLoads_data();
    void historyLoads();
    void historySavesOnlyCountEntries();
    void historyAddDropsTheOldestAtTheLimit();
    void historyPicks_data();
    void historyPicks();

private:
    // Removed from disk with its content when the test object goes, so files left by one test stay
    // visible to the later ones.
    QTemporaryDir dir_;
    QString info_;
};

// Without the removal, noInfoFileGivesEmptyValues would find the file of an earlier row.
void TestLocalFiles::init() {
    QVERIFY(dir_.isValid());
    info_ = dir_.filePath(QStringLiteral("info.txt"));
    QFile::remove(info_);
}

// The file has four lines, each ended by CR LF: list, country, text, Unicode flag. A list without
// the # marker gets one, and that change also shows in the state, which is why phonesAfter is a
// column of its own.
void TestLocalFiles::infoWritesFourLines_data() {
    QTest::addColumn<Saved>("saved");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("phonesAfter");
    QTest::newRow("a first shut-down without a send")
        << Saved{QString(), 166, QString(), 0} << QByteArray("#\r\n166\r\n\r\n0\r\n") << "#";
    // Trimming applies to the file alone: the state keeps its outer blanks, and as a marker is
    // already there no second one is added.
    QTest::newRow("values are trimmed of blanks, the marker is kept")
        << Saved{QStringLiteral("  123,456#  "), -3, QStringLiteral("  hi  "), 1}
        << QByteArray("123,456#\r\n-3\r\nhi\r\n1\r\n") << "  123,456#  ";
    // The marker is what ends the list, not the line end, so a list may cover several lines of the
    // file and still be told apart from the country line.
    QTest::newRow("a list over lines keeps its line breaks")
        << Saved{QStringLiteral("1\r\n2\r\n3"), 5, QStringLiteral("t"), 0}
        << QByteArray("1\r\n2\r\n3#\r\n5\r\nt\r\n0\r\n") << "1\r\n2\r\n3#";
    QTest::newRow("text beyond ASCII is UTF-8")
        << Saved{QStringLiteral("9"), 0, QStringLiteral("h\u00e9llo \u4f60\u597d"), 1}
        << QByteArray("9#\r\n0\r\nh\xc3\xa9llo \xe4\xbd\xa0\xe5\xa5\xbd\r\n1\r\n") << "9#";
}

void TestLocalFiles::infoWritesFourLines() {
    QFETCH(Saved, saved);
    QFETCH(QByteArray, file);
    QFETCH(QString, phonesAfter);
    AppState state;
    state.SavedPhones = saved.phones;
    state.SavedCountryIndex = static_cast<std::int16_t>(saved.country);
    state.SavedText = saved.text;
    state.SavedUnicode = static_cast<std::int16_t>(saved.unicode);
    QVERIFY(SavedState::save(info_, state));
    QCOMPARE(readWhole(info_), file);
    // save takes the state by reference and may append the marker to it, so the state is compared
    // as well as the file.
    QCOMPARE(state.SavedPhones, phonesAfter);
}

// A complete load takes the marker off again, so a list saved as 123,456# returns as 123,456.
void TestLocalFiles::infoRoundTrips_data() {
    QTest::addColumn<Saved>("saved");
    QTest::addColumn<Saved>("loaded");
    QTest::newRow("a plain send") << Saved{QStringLiteral("123,456#"), 31, QStringLiteral("hello"), 0}
                                  << Saved{QStringLiteral("123,456"), 31, QStringLiteral("hello"), 0};
    QTest::newRow("a list over three lines comes back over three lines")
        << Saved{QStringLiteral("111,\r\n222,\r\n333#"), 166, QStringLiteral("x"), 1}
        << Saved{QStringLiteral("111,\r\n222,\r\n333"), 166, QStringLiteral("x"), 1};
    // The file begins with 12#34#. The first marker ends the list and the rest of that line is
    // passed over, so the country is still read from the next line as 7.
    QTest::newRow("a list with a marker in its middle is cut there")
        << Saved{QStringLiteral("12#34#"), 7, QStringLiteral("t"), 0}
        << Saved{QStringLiteral("12"), 7, QStringLiteral("t"), 0};
    QTest::newRow("an empty line after the list is skipped")
        << Saved{QStringLiteral("12#\r\n"), 7, QStringLiteral("t"), 1}
        << Saved{QStringLiteral("12"), 7, QStringLiteral("t"), 1};
    QTest::newRow("nothing sent yet")
        << Saved{QString(), 166, QString(), 0} << Saved{QString(), 166, QString(), 0};
    QTest::newRow("text beyond ASCII") << Saved{QStringLiteral("5#"), 0, QStringLiteral("\u4f60\u597d"), 1}
                                       << Saved{QStringLiteral("5"), 0, QStringLiteral("\u4f60\u597d"), 1};
    // The file reads 123#, 3, first, second, 1. The fourth value is taken from the line "second",
    // which fails, so the flag keeps its default 0. The marker and line end are cut from the list
    // only after all four values are read, hence the raw 123# with its CR LF.
    QTest::newRow("a text with a line break: its second line is no number, loading stops there")
        << Saved{QStringLiteral("123#"), 3, QStringLiteral("first\r\nsecond"), 1}
        << Saved{QStringLiteral("123#\r\n"), 3, QStringLiteral("first"), 0};
    // Here the fourth line is 1, so loading succeeds and the marker is cut. The saved flag 0
    // stands on a fifth line that does not count.
    QTest::newRow("a text whose second line is a number gives that number")
        << Saved{QStringLiteral("123#"), 3, QStringLiteral("first\r\n1"), 0}
        << Saved{QStringLiteral("123"), 3, QStringLiteral("first"), 1};
}

void TestLocalFiles::infoRoundTrips() {
    QFETCH(Saved, saved);
    QFETCH(Saved, loaded);
    AppState before;
    before.SavedPhones = saved.phones;
    before.SavedCountryIndex = static_cast<std::int16_t>(saved.country);
    before.SavedText = saved.text;
    before.SavedUnicode = static_cast<std::int16_t>(saved.unicode);
    QVERIFY(SavedState::save(info_, before));
    // A fresh state, so a value that load does not reach shows its default and not the one that
    // was saved.
    AppState after;
    SavedState::load(info_, after);
    QCOMPARE(after.SavedPhones, loaded.phones);
    QCOMPARE(after.SavedCountryIndex, loaded.country);
    QCOMPARE(after.SavedText, loaded.text);
    QCOMPARE(after.SavedUnicode, loaded.unicode);
}

// Values are assigned in file order as they are read. The first bad one ends the load: those
// before it are new, it and those after it keep what the state held, and the list is left with its
// marker and line end.
void TestLocalFiles::infoLoadStopsAtTheFirstError_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<Saved>("loaded");
    // Differs from empty and zero in all four values, so a skipped assignment can be told from a
    // reset. The rows below repeat these values for what load does not reach.
    const Saved untouched{QStringLiteral("old"), 9, QStringLiteral("old text"), 1};
    QTest::newRow("a country line that is no number")
        << QByteArray("123#\r\nUSA\r\nhello\r\n0\r\n")
        << Saved{QStringLiteral("123#\r\n"), 9, QStringLiteral("old text"), 1};
    // 40000 is above 32767, the largest 16-bit signed value, and counts as an error; it is neither
    // clamped nor wrapped.
    QTest::newRow("a country beyond 16 bits")
        << QByteArray("123#\r\n40000\r\nhello\r\n0\r\n")
        << Saved{QStringLiteral("123#\r\n"), 9, QStringLiteral("old text"), 1};
    // 2.5 gives 2 and 0.5 gives 0. Rounding halves upwards would give 3 and 1, and so turn the
    // flag on.
    QTest::newRow("country and Unicode values round half to even")
        << QByteArray("1#\r\n2.5\r\nt\r\n0.5\r\n") << Saved{QStringLiteral("1"), 2, QStringLiteral("t"), 0};
    // One empty line after the list is skipped, the second is the country and reads as 0. Skipping
    // all empty lines would take t as the country and fail.
    QTest::newRow("an empty country line after the skipped one is 0")
        << QByteArray("1#\r\n\r\n\r\nt\r\n1\r\n") << Saved{QStringLiteral("1"), 0, QStringLiteral("t"), 1};
    // The fourth value is missing, which is an error like a bad number: the country and text are
    // new, the flag stays 1 and the list stays uncut.
    QTest::newRow("a file that ends after the text")
        << QByteArray("1#\r\n4\r\nt\r\n") << Saved{QStringLiteral("1#\r\n"), 4, QStringLiteral("t"), 1};
    QTest::newRow("a list without a marker reads to the end of the file")
        << QByteArray("1\r\n2\r\n3\r\n")
        << Saved{QStringLiteral("1\r\n2\r\n3\r\n"), 9, QStringLiteral("old text"), 1};
    // The list becomes empty although the country already fails. A missing file behaves
    // differently and resets all four values.
    QTest::newRow("an empty file") << QByteArray() << Saved{QString(), 9, QStringLiteral("old text"), 1};
    // Outer blanks of a line go before the list is cut at the marker, so the blank between 2 and #
    // survives in "1,2 ".
    QTest::newRow("blanks around the lines go")
        << QByteArray("  1,2 # \r\n  12 \r\n  t t  \r\n 1 \r\n")
        << Saved{QStringLiteral("1,2 "), 12, QStringLiteral("t t"), 1};
    QTest::newRow("lines ended by LF alone")
        << QByteArray("1#\n4\nt\n0\n") << Saved{QStringLiteral("1"), 4, QStringLiteral("t"), 0};
}

void TestLocalFiles::infoLoadStopsAtTheFirstError() {
    QFETCH(QByteArray, file);
    QFETCH(Saved, loaded);
    writeAll(info_, file);
    AppState state;
    // The same values as untouched in the data function; the two places have to change together.
    state.SavedPhones = QStringLiteral("old");
    state.SavedCountryIndex = 9;
    state.SavedText = QStringLiteral("old text");
    state.SavedUnicode = 1;
    SavedState::load(info_, state);
    QCOMPARE(state.SavedPhones, loaded.phones);
    QCOMPARE(state.SavedCountryIndex, loaded.country);
    QCOMPARE(state.SavedText, loaded.text);
    QCOMPARE(state.SavedUnicode, loaded.unicode);
}

// A missing file is no error that keeps old values: the four are cleared. The state starts out
// filled, since a load that did nothing would otherwise pass.
void TestLocalFiles::noInfoFileGivesEmptyValues() {
    AppState state;
    state.SavedPhones = QStringLiteral("old");
    state.SavedCountryIndex = 9;
    state.SavedText = QStringLiteral("old text");
    state.SavedUnicode = 1;
    SavedState::load(info_, state);
    QCOMPARE(state.SavedPhones, QString());
    QCOMPARE(state.SavedCountryIndex, 0);
    QCOMPARE(state.SavedText, QString());
    QCOMPARE(state.SavedUnicode, 0);
}

// Lines are trimmed and empty ones dropped. The sample stands in only for a missing file; an empty
// file is a valid, empty history.
void TestLocalFiles::historyLoads_data() {
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("entries");
    QTest::newRow("a missing file gives the sample")
        << false << QByteArray() << QStringList{History::kNumbersSample};
    QTest::newRow("an empty file gives an empty list") << true << QByteArray() << QStringList{};
    QTest::newRow("blank lines and blanks around entries go")
        << true << QByteArray("  111,222  \r\n\r\n   \r\n333\r\n") << QStringList{"111,222", "333"};
    QTest::newRow("lines ended by LF alone and a last line without an end")
        << true << QByteArray("a\nb\r\nc") << QStringList{"a", "b", "c"};
    QTest::newRow("UTF-8 texts") << true << QByteArray("\xe4\xbd\xa0\xe5\xa5\xbd\r\n")
                                 << QStringList{QStringLiteral("\u4f60\u597d")};
    // The mark has to go before the trimming. It is not a blank, so trimming first would leave the
    // blank in front of the a.
    QTest::newRow("a byte order mark before the first entry goes")
        << true << QByteArray("\xef\xbb\xbf a\r\nb") << QStringList{"a", "b"};
    // LF ends a line and a CR directly before it goes with it; a CR elsewhere is part of the text.
    QTest::newRow("a lone CR stays inside its entry")
        << true << QByteArray("a\rb\r\n") << QStringList{"a\rb"};
    // The two long entries make a line span several reads, so a line has to be put together across
    // them.
    QTest::newRow("entries longer than a read chunk, across chunk borders")
        << true << QByteArray(100000, 'x') + "\r\n\r\n" + QByteArray(70000, 'y') + "\r\nz"
        << QStringList{QString(100000, QLatin1Char('x')), QString(70000, QLatin1Char('y')), "z"};
    // The file is 18 bytes larger than kMaxReadBytes. The entry at its end is still found, so it
    // is the start of an oversized file that is left out, and the cut-off piece of the long line
    // must not pass for an entry.
    QTest::newRow("a line longer than the part of the file read is not an entry")
        << true << QByteArray(History::kMaxReadBytes + 10, 'x') + "\r\nlast\r\n"
        << QStringList{"last"};
}

void TestLocalFiles::historyLoads() {
    QFETCH(bool, exists);
    QFETCH(QByteArray, file);
    QFETCH(QStringList, entries);
    const QString path = dir_.filePath(QStringLiteral("hphone.ini"));
    // init removes the info file alone, so the history file of the row before has to go here, or
    // the missing-file row would load it.
    QFile::remove(path);
    if (exists) {
        writeAll(path, file);
    }
    QCOMPARE(History::load(path, History::kNumbersSample), entries);
}

void TestLocalFiles::historySavesOnlyCountEntries() {
    const QString path = dir_.filePath(QStringLiteral("hsent.ini"));
    // Count 2 writes the first two of the three entries. They are written untrimmed, so "a " keeps
    // its blank in the file and loses it on loading.
    QVERIFY(History::save(path, {QStringLiteral("a "), QStringLiteral("b\r\nc"), QStringLiteral("d")}, 2));
    QCOMPARE(readWhole(path), QByteArray("a \r\nb\r\nc\r\n"));
    // A text over two lines comes back as two entries.
    QCOMPARE(History::load(path, History::kTextsSample), (QStringList{"a", "b", "c"}));
    // A count of 0 still replaces the old content and leaves an empty file, so the next load gives
    // an empty list and not the sample.
    QVERIFY(History::save(path, {QStringLiteral("a")}, 0));
    QCOMPARE(readWhole(path), QByteArray());
}

// The list and its count are kept apart: the count says how many leading entries are in use, and
// entries behind it may linger in the list.
void TestLocalFiles::historyAddDropsTheOldestAtTheLimit() {
    QStringList entries;
    for (int i = 0; i < 250; ++i) {
        entries.append(QStringLiteral("e%1").arg(i));
    }
    int count = 250;  // a list longer than the limit, as an older program version could leave it
    // Only the first 200 places move: e0 drops out, e1 to e199 shift to places 0 to 198, and the
    // new entry takes place 199. Place 200 and those behind it stay, so the size remains 250 while
    // the count falls to 200.
    History::add(entries, count, QStringLiteral("new"));
    QCOMPARE(count, 200);
    QCOMPARE(entries.size(), 250);
    QCOMPARE(entries.first(), QStringLiteral("e1"));
    QCOMPARE(entries.at(199), QStringLiteral("new"));
    QCOMPARE(entries.at(200), QStringLiteral("e200"));

    const QString path = dir_.filePath(QStringLiteral("hphone.ini"));
    // save goes by the count, so the 50 entries behind it do not reach the file.
    QVERIFY(History::save(path, entries, count));
    const QStringList back = History::load(path, History::kNumbersSample);
    QCOMPARE(back.size(), 200);
    QCOMPARE(back.last(), QStringLiteral("new"));

    // Below the limit nothing is dropped; the entry goes to the end and the count grows by one.
    QStringList small = {QStringLiteral("a")};
    int smallCount = 1;
    History::add(small, smallCount, QStringLiteral("b"));
    QCOMPARE(small, (QStringList{"a", "b"}));
    QCOMPARE(smallCount, 2);
}

// Each row sends one entry through both pickers, so it gives the expected result of each,
// whichever list such an entry would come from.
void TestLocalFiles::historyPicks_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("numbersOpenLog");
    QTest::addColumn<QString>("numbers");
    QTest::addColumn<bool>("unicode");
    QTest::addColumn<QString>("text");
    // The log opens instead of the box being filled, so numbers is empty; as a text the same entry
    // has no special meaning.
    QTest::newRow("a shortened number entry opens the log")
        << "123,456 ... more" << true << "" << false << "123,456 ... more";
    QTest::newRow("More with a capital fills the box")
        << "123 More" << false << "123 More" << false << "123 More";
    QTest::newRow("the samples, trimmed") << History::kTextsSample << false << History::kTextsSample.trimmed()
                                          << false << History::kTextsSample.trimmed();
    // Trimming comes before the star test, or the leading blank would hide the star. Only the text
    // picker takes the star off and sets unicode; the number picker keeps it as an ordinary
    // character.
    QTest::newRow("a leading star marks a Unicode text")
        << " *hello " << false << "*hello" << true << "hello";
    QTest::newRow("a star elsewhere stays in the text") << "he*llo" << false << "he*llo" << false << "he*llo";
}

void TestLocalFiles::historyPicks() {
    QFETCH(QString, entry);
    QFETCH(bool, numbersOpenLog);
    QFETCH(QString, numbers);
    QFETCH(bool, unicode);
    QFETCH(QString, text);
    const History::NumbersPick numbersPick = History::pickNumbers(entry);
    QCOMPARE(numbersPick.openSentLog, numbersOpenLog);
    QCOMPARE(numbersPick.numbers, numbers);
    const History::TextPick textPick = History::pickText(entry);
    QCOMPARE(textPick.unicode, unicode);
    QCOMPARE(textPick.text, text);
}

// Guiless means a QCoreApplication, so no display is needed. The moc include below it is required
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestLocalFiles)
#include "tst_localfiles.moc"
