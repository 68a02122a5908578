// The outcome of one send request, read from how its transfer ended and what the
// service answered.

#include <QTest>

#include "sending/BatchOutcome.h"

using namespace tarnwick;

Q_DECLARE_METATYPE(tarnwick::BatchOutcome)

class TestBatchOutcome : public QObject {
    Q_OBJECT

private slots:
    void classifiesReplies_data();
    void classifiesReplies();
};

void TestBatchOutcome::classifiesReplies_data() {
    QTest::addColumn<bool>("complete");
    QTest::addColumn<int>("httpStatus");
    QTest::addColumn<QString>("reply");
    QTest::addColumn<BatchOutcome>("outcome");
    const auto A = BatchOutcome::Accepted;
    const auto R = BatchOutcome::Refused;
    const auto U = BatchOutcome::Unknown;
    QTest::newRow("the service's success reply") << true << 200 << "Sent 50 SMS<br>Credit left 450" << A;
    QTest::newRow("success for one number") << true << 200 << "Sent 1 SMS" << A;
    QTest::newRow("success with blanks and line breaks around it")
        << true << 200 << "  \r\nSent 20 SMS<br>Credit left 0\r\n"
        << A;
    QTest::newRow("success in other letter case") << true << 200 << "SENT 3 sms<br>" << A;
    QTest::newRow("a refused login") << true << 200 << "-Invalid email or password" << R;
    QTest::newRow("a refusal after blanks") << true << 200 << "  -No phone number given" << R;
    QTest::newRow("credit not enough")
        << true << 200 << "Sorry, your credit is not enough to send 50 SMS<br>Credit left 20" << R;
    QTest::newRow("HTTP 500") << false << 500 << "" << R;
    QTest::newRow("HTTP 404") << false << 404 << "" << R;
    QTest::newRow("HTTP 503 with a success text in its page") << false << 503 << "Sent 50 SMS" << R;
    QTest::newRow("no reply before the deadline") << false << 0 << "" << U;
    QTest::newRow("the connection closed without a reply") << false << 0 << "" << U;
    QTest::newRow("a reply cut off or over the size cap after a 200") << false << 200 << "" << U;
    QTest::newRow("garbled bytes") << true << 200 << QString::fromUtf8("\u4e02\u00c9\u0081\u00fe") << U;
    QTest::newRow("an empty reply") << true << 200 << "" << U;
    QTest::newRow("a web page from something in between")
        << true << 200 << "<html><body>Sign in to the network</body></html>" << U;
    QTest::newRow("a success word without its count") << true << 200 << "Sent SMS" << U;
    QTest::newRow("success words later in the text") << true << 200 << "Message: Sent 50 SMS" << U;
}

void TestBatchOutcome::classifiesReplies() {
    QFETCH(bool, complete);
    QFETCH(int, httpStatus);
    QFETCH(QString, reply);
    QFETCH(BatchOutcome, outcome);
    AsyncProperty transfer;
    transfer.StatusCode = complete ? AsyncProperty::kComplete : 0;
    transfer.HttpStatus = httpStatus;
    QCOMPARE(classifySendReply(transfer, reply), outcome);
}

QTEST_GUILESS_MAIN(TestBatchOutcome)
#include "tst_batchoutcome.moc"
