// The containment index against the plain containment test it stands for.
#include <QRandomGenerator>
#include <QtTest>

#include "import/PhoneTextIndex.h"

using namespace tarnwick;

class TestPhoneTextIndex : public QObject {
    Q_OBJECT

private slots:
    void answersAsPlainContainment_data();
    void answersAsPlainContainment();
};

void TestPhoneTextIndex::answersAsPlainContainment_data() {
    QTest::addColumn<int>("seed");
    QTest::addColumn<int>("digits");  // how many different digits the numbers use
    QTest::newRow("numbers of all digits") << 1 << 10;
    QTest::newRow("numbers of three digits, so that many pieces repeat") << 2 << 3;
    QTest::newRow("numbers of two digits") << 3 << 2;
}

// Lists built as the import builds them (entries of 6 to 20 characters, "+"
// signs, line breaks, runs longer than any piece), asked about numbers of every
// length before and after each step, sets made early and late.
void TestPhoneTextIndex::answersAsPlainContainment() {
    QFETCH(int, seed);
    QFETCH(int, digits);
    QRandomGenerator random(static_cast<quint32>(seed));
    auto number = [&](int length) {
        QString n;
        if (random.bounded(5) == 0) {
            n += u'+';
        }
        while (n.size() < length) {
            n += QChar(u'0' + random.bounded(digits));
        }
        return n;
    };
    for (int round = 0; round < 20; ++round) {
        PhoneTextIndex index;
        if (round % 2) {
            index.reserve(100);
        }
        QString list;
        for (int step = 0; step < 60; ++step) {
            QString entry = number(6 + random.bounded(15));
            const QString joint = random.bounded(7) == 0 ? QStringLiteral("\r\n,") : QStringLiteral(",");
            if (step > 0) {
                list += joint;
                index.append(joint);
            }
            list += entry;
            index.append(entry);
            for (int ask = 0; ask < 8; ++ask) {
                QString probe = random.bounded(2) == 0
                                    ? number(6 + random.bounded(11))
                                    : list.mid(random.bounded(list.size()), 6 + random.bounded(11));
                bool plain = true;
                for (qsizetype i = 0; i < probe.size(); ++i) {
                    const QChar c = probe.at(i);
                    plain = plain && ((c >= u'0' && c <= u'9') || (c == u'+' && i == 0));
                }
                if (!plain || probe.size() < 6) {
                    continue;
                }
                QCOMPARE(index.contains(probe), list.contains(probe));
            }
        }
        index.clear();
        QVERIFY(!index.contains(QStringLiteral("123456")));
    }
}

QTEST_GUILESS_MAIN(TestPhoneTextIndex)
#include "tst_phonetextindex.moc"
