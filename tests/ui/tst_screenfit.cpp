// Every window opens inside the free area of its screen, on a 1280x800 screen at the
// scale factor ctest gives (QT_SCALE_FACTOR 1, 1.5 or 2: 1280x800, 853x533 or 640x400
// to lay out in): shrunk as far as its layout lets it, its title, menu bar and
// buttons never above or left of the screen.

#include <QMenuBar>
#include <QScreen>
#include <QTest>

#include "support/Doubles.h"
#include "ui/Form1.h"
#include "ui/SendsWindow.h"
#include "ui/address_Porting.h"
#include "ui/logon.h"

using namespace tarnwick;
using namespace tarnwick::test;

class TestScreenFit : public QObject {
    Q_OBJECT

private slots:
    void everyWindowOpensOnTheScreen();
};

void TestScreenFit::everyWindowOpensOnTheScreen() {
    TestContext tc;
    Form1 form(tc.context);
    form.Form_Load();
    form.show();
    const QRect available = form.screen()->availableGeometry();
    QCOMPARE(available.width(),
             qRound(1280 / qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toDouble()));
    for (QWidget *w :
         {static_cast<QWidget *>(&form), static_cast<QWidget *>(form.logonWindow()),
          static_cast<QWidget *>(form.addressPortingWindow()), static_cast<QWidget *>(form.sendsWindow())}) {
        w->show();
        // Placed again once the window system has it and its frame is known.
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QCoreApplication::processEvents();
        const QRect frame = w->frameGeometry();
        const QString what = w->objectName() + QStringLiteral(" at ") + QString::number(frame.x()) +
                             QLatin1Char(',') + QString::number(frame.y()) + QLatin1Char(' ') +
                             QString::number(frame.width()) + QLatin1Char('x') +
                             QString::number(frame.height());
        QVERIFY2(available.contains(frame.topLeft()), qPrintable(what));
        // All of it is on the screen when its layout lets it shrink that far.
        const QSize smallest = w->minimumSizeHint() + (frame.size() - w->size());
        if (smallest.height() <= available.height()) {
            QVERIFY2(frame.bottom() <= available.bottom(), qPrintable(what));
        }
        if (smallest.width() <= available.width()) {
            QVERIFY2(frame.right() <= available.right(), qPrintable(what));
        }
    }
    const QPoint menu = form.menuBar()->mapToGlobal(QPoint(0, 0));
    QVERIFY(available.contains(menu));
}

QTEST_MAIN(TestScreenFit)
#include "tst_screenfit.moc"
