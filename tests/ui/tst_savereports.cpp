// A save that fails is reported, never passed off as done: in a message box when
// the user started it; at shut-down in a box that offers to try again or to close
// anyway (and on standard error). The old file stays whole.

#include <QFile>
#include <QTest>

#include "support/Doubles.h"
#include "support/FileSizeLimit.h"
#include "support/WindowControls.h"
#include "ui/Form1.h"
#include "ui/address_Porting.h"
#include "ui/logon.h"

#include <fcntl.h>
#include <unistd.h>
#include <cstdio>
#include <functional>
#include <optional>

using namespace tarnwick;
using namespace tarnwick::test;

namespace {

// Five bytes with the line end, one more than kLimit, so even this short content could not be
// written again under the limit.
const QByteArray kOld = "old\r\n";
constexpr rlim_t kLimit = 4;  // smaller than anything the program saves

// Catches what is written to standard error (file descriptor 2) while it lives.
// A pipe, not a file: the file size limit of the test would cut a file short.
class StandardErrorCapture {
public:
    // The flush sends text buffered earlier to the real standard error before the switch.
    // O_NONBLOCK matters for text(): the write end is still open then, and a blocking read of the
    // empty pipe would wait forever.
    StandardErrorCapture() {
        if (::pipe2(pipe_, O_NONBLOCK | O_CLOEXEC) == 0) {
            std::fflush(stderr);
            saved_ = ::dup(STDERR_FILENO);
            ::dup2(pipe_[1], STDERR_FILENO);
        }
    }
    // Descriptor 2 is put back before the pipe is closed, so standard error does not end up on a
    // pipe that nobody reads. Entries still at -1 mean that the pipe was never made.
    ~StandardErrorCapture() {
        restore();
        for (int fd : pipe_) {
            if (fd >= 0) {
                ::close(fd);
            }
        }
    }

    // Ends the capture and empties the pipe, so a second call returns an empty text.
    QString text() {
        restore();
        QByteArray bytes;
        char buffer[4096];
        ssize_t n = 0;
        // Stops when read() returns -1 because the pipe is empty, or 0 at its end.
        while (pipe_[0] >= 0 && (n = ::read(pipe_[0], buffer, sizeof buffer)) > 0) {
            bytes.append(buffer, n);
        }
        return QString::fromLocal8Bit(bytes);
    }

private:
    // Can be called twice, from text() and from the destructor: saved_ goes back to -1 after the
    // first time. The flush comes before the switch so that buffered text still reaches the pipe.
    void restore() {
        if (saved_ >= 0) {
            std::fflush(stderr);
            ::dup2(saved_, STDERR_FILENO);
            ::close(saved_);
            saved_ = -1;
        }
    }

    int pipe_[2] = {-1, -1};
    int saved_ = -1;
};

using Action = std::function<void(Form1 &)>;

}  // namespace

Q_DECLARE_METATYPE(Action)

class TestSaveReports : public QObject {
    Q_OBJECT

private slots:
    void shutDownOffersRetryOrCloseAnyway_data();
    void shutDownOffersRetryOrCloseAnyway();
    void userStartedSavesReportInAMessageBox_data();
    void userStartedSavesReportInAMessageBox();
    void aSaveThatWorksReportsNothing();
};

void TestSaveReports::shutDownOffersRetryOrCloseAnyway_data() {
    QTest::addColumn<bool>("retry");
    QTest::newRow("close anyway: the old files stay, standard error tells too") << false;
    QTest::newRow("retry once the disk has room: everything is saved") << true;
}

// Closes the main window while three files cannot be written, and answers the box in one of two
// ways. In both rows there must be one box for all three files, one line per file on standard
// error and one end of the program.
void TestSaveReports::shutDownOffersRetryOrCloseAnyway() {
    QFETCH(bool, retry);
    TestContext t;
    const QStringList names = {QStringLiteral("hphone.ini"), QStringLiteral("hsent.ini"),
                               QStringLiteral("info.txt")};
    // Written before Form_Load(), so the histories are loaded with the entry "old", which has to
    // be there again after a successful retry.
    for (const QString &name : names) {
        t.writeFile(name, kOld);
    }
    Form1 form(t.context);
    form.Form_Load();
    form.show();
    form.addToHphone(QStringLiteral("15550000001"));
    form.addToHsent(QStringLiteral("hello"));

    QString errors;
    bool windowShownDuringTheBox = false;
    {
        // An optional, so that the handler below can lift the limit while close() is still
        // running. If the handler is not called, the limit ends with this block.
        std::optional<FileSizeLimit> limit(std::in_place, kLimit);
        QVERIFY(limit->ok());
        // In this box Ok stands for trying again and Cancel for closing anyway.
        t.messageBoxes.setNextAnswer(retry ? MessageBoxAnswer::Ok : MessageBoxAnswer::Cancel);
        // Runs inside form.close(), at the moment the box would be on the screen. The limit is
        // lifted in both rows, so after "close anyway" the old files are still there because
        // nothing was tried again, not because writing was impossible.
        t.messageBoxes.onShow = [&](const MessageBoxRequest &) {
            windowShownDuringTheBox = form.isVisible();
            limit.reset();  // the user frees some space
        };
        StandardErrorCapture capture;
        form.close();
        errors = capture.text();
    }

    QCOMPARE(t.messageBoxes.shown.size(), 1);
    const MessageBoxRequest box = t.messageBoxes.shown.first();
    QCOMPARE(box.buttons, MessageBoxRequest::Buttons::RetryCloseAnyway);
    QCOMPARE(box.icon, MessageBoxRequest::Icon::Critical);
    QVERIFY(windowShownDuringTheBox);
    const QStringList lines = errors.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QVERIFY2(lines.size() == names.size(), qPrintable(errors));
    // The lines on standard error must come in the order of names, while the box may name the
    // files in any order.
    for (int i = 0; i < names.size(); ++i) {
        QVERIFY2(box.text.contains(t.file(names.at(i))), qPrintable(box.text));
        QVERIFY2(lines.at(i).contains(t.file(names.at(i))), qPrintable(lines.at(i)));
        QVERIFY2(lines.at(i).contains(QStringLiteral("too large")), qPrintable(lines.at(i)));
        QVERIFY2(lines.at(i).contains(QStringLiteral("its old copy was kept")), qPrintable(lines.at(i)));
        if (retry) {
            QVERIFY(t.readFile(names.at(i)) != kOld);
        } else {
            QCOMPARE(t.readFile(names.at(i)), kOld);
        }
    }
    // The retry writes the loaded entry followed by the number added above; without it the file
    // keeps its five old bytes.
    QCOMPARE(t.readFile(QStringLiteral("hphone.ini")), retry ? QByteArray("old\r\n15550000001\r\n") : kOld);
    QCOMPARE(t.endProgramCalls, 1);
}

// A row names the file that cannot be saved and the user's action that tries to save it.
void TestSaveReports::userStartedSavesReportInAMessageBox_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<Action>("action");
    QTest::newRow("closing the import window saves its fields")
        << "path.txt" << Action([](Form1 &form) { form.addressPortingWindow()->close(); });
    QTest::newRow("a send saves the numbers history")
        << "hphone.ini" << Action([](Form1 &form) { form.ReadWriteHphone(-1); });
    QTest::newRow("a send saves the texts history")
        << "hsent.ini" << Action([](Form1 &form) { form.ReadWriteHsent(-1); });
    QTest::newRow("a login stores the profile") << "profile.ini" << Action([](Form1 &form) {
        logon *window = form.logonWindow();
        ctl<QLineEdit>(window, "txtEmail")->setText(QStringLiteral("ann@example.com"));
        ctl<QLineEdit>(window, "txtPwd")->setText(QStringLiteral("secret word"));
        window->ReadWriteUserProfile(1);
    });
}

void TestSaveReports::userStartedSavesReportInAMessageBox() {
    QFETCH(QString, name);
    QFETCH(Action, action);
    TestContext t;
    Form1 form(t.context);
    form.Form_Load();
    form.logonWindow();  // created before the limit: its load reads, it does not write
    // Written after the form and the login window have loaded, so they do not take this content
    // for their own. It is there to show that a failed save leaves the file untouched.
    t.writeFile(name, kOld);

    {
        // The limit covers the action alone and is gone before the results are read.
        const FileSizeLimit limit(kLimit);
        QVERIFY(limit.ok());
        action(form);
    }

    QCOMPARE(t.messageBoxes.shown.size(), 1);
    const MessageBoxRequest box = t.messageBoxes.shown.first();
    QCOMPARE(box.icon, MessageBoxRequest::Icon::Critical);
    QVERIFY2(box.text.contains(t.file(name)), qPrintable(box.text));
    QVERIFY2(box.text.contains(QStringLiteral("old copy was kept")), qPrintable(box.text));
    // The login row types this password, and the report about the failed profile must not repeat
    // it.
    QVERIFY(!box.text.contains(QStringLiteral("secret word")));
    QCOMPARE(t.readFile(name), kOld);
}

// The counterpart without a limit: the same kind of saves must stay silent, or the boxes counted
// above would prove little.
void TestSaveReports::aSaveThatWorksReportsNothing() {
    TestContext t;
    Form1 form(t.context);
    form.Form_Load();
    form.ReadWriteHphone(-1);
    form.addressPortingWindow()->close();
    QVERIFY(t.messageBoxes.shown.isEmpty());
    // This test adds no number itself, so the one at the front comes from what the form loaded,
    // and finding it shows that the save took place.
    QVERIFY(t.readFile(QStringLiteral("hphone.ini")).startsWith("17387654321"));
}

QTEST_MAIN(TestSaveReports)
#include "tst_savereports.moc"
