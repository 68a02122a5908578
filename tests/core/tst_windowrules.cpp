// Where a centred window goes on screens of every size, scaled ones included.

#include <QTest>

#include "core/WindowRules.h"

using namespace tarnwick;

class TestWindowRules : public QObject {
    Q_OBJECT

private slots:
    void aCentredWindowStaysOnItsScreen_data();
    void aCentredWindowStaysOnItsScreen();
};

// The frame shrinks to the free area but not below the minimum, then half of the room left goes
// before it. For 1280x800 that gives (1280 - 760) / 2 = 260 and (800 - 640) / 2 = 80.
void TestWindowRules::aCentredWindowStaysOnItsScreen_data() {
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<QSize>("minimum");
    QTest::addColumn<QRect>("place");
    const QSize window(760, 640);
    const QSize small(520, 420);
    // 1280x800 at a scale factor of 1, 1.5 and 2: 1280x800, 853x533 and 640x400 to lay out in.
    QTest::newRow("a window that fits goes in the middle")
        << QRect(0, 0, 1280, 800) << window << small << QRect(260, 80, 760, 640);
    // The width leaves 93 over, and half of that is rounded down to 46.
    QTest::newRow("scaled by 1.5 it shrinks to the free height")
        << QRect(0, 0, 853, 533) << window << small << QRect(46, 0, 760, 533);
    // The minimum height of 420 exceeds the free 400, so plain centring would give -10; the top
    // stays at 0.
    QTest::newRow("scaled by 2 it shrinks to its smallest and keeps its corner on screen")
        << QRect(0, 0, 640, 400) << window << small << QRect(0, 0, 640, 420);
    QTest::newRow("a panel at the top: the middle of what is left")
        << QRect(0, 32, 1280, 768) << window << small << QRect(260, 96, 760, 640);
    // The area's own corner is added: 1280 + (1920 - 760) / 2 = 1860.
    QTest::newRow("a second screen to the right")
        << QRect(1280, 0, 1920, 1080) << window << small << QRect(1860, 220, 760, 640);
}

void TestWindowRules::aCentredWindowStaysOnItsScreen() {
    QFETCH(QRect, available);
    QFETCH(QSize, frame);
    QFETCH(QSize, minimum);
    QFETCH(QRect, place);
    QCOMPARE(WindowRules::centredPlace(available, frame, minimum), place);
}

QTEST_GUILESS_MAIN(TestWindowRules)
#include "tst_windowrules.moc"
