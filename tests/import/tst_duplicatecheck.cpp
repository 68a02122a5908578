// The duplicate check of the number box: which entries it finds again and which it
// keeps. The boxes the window shows with them are tested with the window
// (tests/ui/tst_importwindow.cpp).
#include <QRandomGenerator>
#include <QtTest>

#include "import/DuplicateCheck.h"

using namespace tarnwick;

namespace {

const QString A = QStringLiteral("17387654321");
const QString B = QStringLiteral("12061234567");

// The check as a plain reading of its rule: containment in the remaining text.
DuplicateSplit plainSplit(const QString &list) {
    // The added comma closes the last entry, so the loop needs no special case for it. "A,B"
    // becomes "A,B,", and after B the rest is empty.
    QString rest = list + QLatin1Char(',');
    QString kept;
    QString duplicates;
    while (rest.contains(QLatin1Char(','))) {
        const qsizetype comma = rest.indexOf(QLatin1Char(','));
        const QString entry = rest.left(comma);
        rest = rest.mid(comma + 1);
        // An empty entry counts as found while anything follows it. In "A,,A" the first A and the
        // empty entry are both found, which gives ",A," and, without its leading comma, "A,".
        const bool found = entry.isEmpty() ? !rest.isEmpty() : rest.contains(entry);
        (found ? duplicates : kept) += QLatin1Char(',') + entry;
    }
    // Entries are added with a comma in front, so one leading comma is surplus. A lone empty
    // duplicate is just that comma and ends as an empty string, which reads as nothing found.
    if (duplicates.startsWith(QLatin1Char(','))) {
        duplicates.remove(0, 1);
    }
    if (kept.startsWith(QLatin1Char(','))) {
        kept.remove(0, 1);
    }
    return {kept, duplicates};
}

}  // namespace

// The table pins named cases, and the random test holds splitDuplicates to plainSplit on lists
// nobody thought of.
class TestDuplicateCheck : public QObject {
    Q_OBJECT

private slots:
    void check_data();
    void check();
    void matchesPlainRule();
};

void TestDuplicateCheck::check_data() {
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("reported");  // empty: "No duplicate phones found"
    QTest::addColumn<QString>("after");     // the entries kept: the box after OK

    QTest::newRow("A,B,A: the first A goes") << A + "," + B + "," + A << A << B + "," + A;
    QTest::newRow("A,B,A,A: both earlier As go")
        << A + "," + B + "," + A + "," + A << A + "," + A << B + "," + A;
    QTest::newRow("A,B: no duplicates") << A + "," + B << "" << A + "," + B;
    QTest::newRow("a number inside a later one is a duplicate") << "7654321," + A << "7654321" << A;
    QTest::newRow("A,,B: an empty entry alone reports nothing") << A + ",," + B << "" << A + ",," + B;
    QTest::newRow("A,,A: the number and the empty entry") << A + ",," + A << A + "," << A;
    QTest::newRow("A, A: A is inside the entry with the blank") << A + ", " + A << A << " " + A;
    QTest::newRow("an empty box has no duplicates") << ""
                                                    << ""
                                                    << "";
    QTest::newRow("a number with its line break is not found without it")
        << A + "\r\n," + A << "" << A + "\r\n," + A;
    QTest::newRow("a plain number is found in a later one with a line break") << A + "," + A + "\r\n"
                                                                              << A << A + "\r\n";
    // The second A stays because only commas follow it. The empty entry after the last comma has
    // nothing behind it, so it is kept too and the box ends in a comma.
    QTest::newRow("a trailing comma leaves the last empty entry kept") << A + "," + A + "," << A << A + ",";
}

void TestDuplicateCheck::check() {
    QFETCH(QString, list);
    QFETCH(QString, reported);
    QFETCH(QString, after);

    const DuplicateSplit split = splitDuplicates(list);

    QCOMPARE(split.found(), !reported.isEmpty());
    QCOMPARE(split.duplicates, reported);
    if (split.found()) {
        // The kept text is compared only when something is reported. For "A,,B" the plain rule
        // keeps "A,B", yet the box must still show "A,,B".
        QCOMPARE(split.kept, after);
    } else {
        QCOMPARE(after, list);  // nothing to remove: the window asks nothing, the box stays
    }
}

void TestDuplicateCheck::matchesPlainRule() {
    // The fixed seed repeats the same lists on each run, so a failure can be reproduced.
    QRandomGenerator random(4242);
    // Half the characters are digits and a quarter are commas, which makes short entries that
    // often recur inside later ones.
    const QString alphabet = QStringLiteral("1212,,\n ");
    for (int round = 0; round < 500; ++round) {
        QString list;
        // The upper bound is exclusive, so lengths run from 0 to 59 and the empty list can occur.
        const int length = random.bounded(0, 60);
        for (int i = 0; i < length; ++i) {
            list += alphabet.at(random.bounded(alphabet.size()));
        }
        const DuplicateSplit fast = splitDuplicates(list);
        const DuplicateSplit plain = plainSplit(list);
        QCOMPARE(fast.kept, plain.kept);
        QCOMPARE(fast.duplicates, plain.duplicates);
    }
}

QTEST_GUILESS_MAIN(TestDuplicateCheck)
#include "tst_duplicatecheck.moc"
