// The outcome of one send request, read from how its transfer ended and what the
// service answered: the service promises a text and names its refusals, nothing
// more, so any wording of success must do, while nothing unreadable, redirected or
// contradicting the batch may pass for it.

#include <QTest>

#include "sending/BatchOutcome.h"

using namespace tarnwick;

// QtTest carries data columns in a QVariant, which needs the type declared. The macro has to stand
// outside any namespace, hence the full name.
Q_DECLARE_METATYPE(tarnwick::BatchOutcome)

class TestBatchOutcome : public QObject {
    Q_OBJECT

private slots:
    void classifiesReplies_data();
    void classifiesReplies();
    void aSuccessWordingSetMakesTheCheckStrict_data();
    void aSuccessWordingSetMakesTheCheckStrict();
    void findsTheCountAReplyNames_data();
    void findsTheCountAReplyNames();
    void theCreditCountTellsWhetherABatchWentOut_data();
    void theCreditCountTellsWhetherABatchWentOut();
};

namespace {
// Takes ints because values above 127 in a braced list of char would be a narrowing error where
// char is signed.
QByteArray bytes(std::initializer_list<int> values) {
    QByteArray b;
    for (int v : values) {
        b.append(char(v));
    }
    return b;
}
}  // namespace

void TestBatchOutcome::classifiesReplies_data() {
    QTest::addColumn<bool>("complete");
    QTest::addColumn<int>("httpStatus");
    QTest::addColumn<QByteArray>("raw");  // the reply's bytes; empty: taken from the text
    QTest::addColumn<QString>("reply");
    QTest::addColumn<int>("numbers");
    QTest::addColumn<BatchOutcome>("outcome");
    // One-letter names keep each row's expected outcome readable at its end.
    const auto A = BatchOutcome::Accepted;
    const auto R = BatchOutcome::Refused;
    const auto U = BatchOutcome::Unknown;
    const QByteArray none;
    // Wordings of success: the emulator's, and others a service may use.
    QTest::newRow("the emulator's own success reply")
        << true << 200 << none << "Sent 50 SMS<br>Credit left 450" << 50 << A;
    QTest::newRow("success for one number") << true << 200 << none << "Sent 1 SMS" << 1 << A;
    QTest::newRow("success with blanks and line breaks around it")
        << true << 200 << none << "  \r\nSent 20 SMS<br>Credit left 0\r\n"
        << 20 << A;
    QTest::newRow("a wording the emulator never uses") << true << 200 << none << "Messages queued" << 50 << A;
    QTest::newRow("a bare OK") << true << 200 << none << "OK" << 50 << A;
    QTest::newRow("a count before the word messages")
        << true << 200 << none << "50 messages queued for delivery" << 50 << A;
    // Neither 88123 nor 450 stands where a message count would, so they must not be held against
    // the batch of 50.
    QTest::newRow("an id and a credit figure, no count")
        << true << 200 << none << "Job 88123 accepted<br>Balance: 450" << 50 << A;
    QTest::newRow("a status 201") << true << 201 << none << "Created" << 50 << A;
    QTest::newRow("success in other letter case") << true << 200 << none << "SENT 3 sms<br>" << 3 << A;
    QTest::newRow("a text in the double-byte code page with a count")
        << true << 200 << bytes({0xB7, 0xA2, 0xCB, 0xCD, '5', '0'}) << QString::fromUtf8("\u53d1\u900150")
        << 50 << A;
    // Refusals.
    QTest::newRow("a refusal like the login's")
        << true << 200 << none << "-Invalid email or password" << 50 << R;
    QTest::newRow("a refusal after blanks") << true << 200 << none << "  -No phone number given" << 50 << R;
    // The reply names the right count, 50 SMS, and is still a refusal: the wording of a refusal
    // has to outweigh a matching count.
    QTest::newRow("credit not enough")
        << true << 200 << none << "Sorry, your credit is not enough to send 50 SMS<br>Credit left 20" << 50
        << R;
    QTest::newRow("credit not enough in another wording around it")
        << true << 200 << none << "Failed: credit is not enough" << 50 << R;
    QTest::newRow("HTTP 404") << false << 404 << none << "" << 50 << R;
    // The status outweighs the text: a 4xx says the request was turned down, whatever its page
    // contains.
    QTest::newRow("HTTP 403 with a success text in its page")
        << false << 403 << none << "Sent 50 SMS" << 50 << R;
    // Unknown: the service may have acted.
    QTest::newRow("HTTP 500") << false << 500 << none << "" << 50 << U;
    // Unlike a 4xx, a 5xx may come after the request was passed on, so it cannot count as a
    // refusal.
    QTest::newRow("HTTP 502 from a proxy") << false << 502 << none << "Bad Gateway" << 50 << U;
    QTest::newRow("HTTP 504 from a proxy") << false << 504 << none << "" << 50 << U;
    QTest::newRow("a redirect, not followed") << false << 302 << none << "" << 50 << U;
    QTest::newRow("a redirect that came through as complete") << true << 301 << none << "Moved" << 50 << U;
    QTest::newRow("no reply before the deadline") << false << 0 << none << "" << 50 << U;
    QTest::newRow("a reply cut off or over the size cap after a 200")
        << false << 200 << none << "" << 50 << U;
    // These bytes decode without error, as in the accepted double-byte row, but here there is no
    // count beside them. Decoding cleanly is not enough to be a success.
    QTest::newRow("garbled bytes the code page has characters for")
        << true << 200 << bytes({0xC4, 0xE3, 0xBA, 0xC3}) << QString::fromUtf8("\u4f60\u597d") << 50 << U;
    // 0x81 opens a pair that 0x7F cannot close. The decoded text is a plain "OK", so the damage
    // shows only in the raw bytes, and the check has to look at those too.
    QTest::newRow("garbled bytes with a pair the code page lacks")
        << true << 200 << bytes({'O', 'K', 0x81, 0x7F}) << "OK" << 50 << U;
    // 0xC4 needs a second byte. Again the text alone would pass as a success.
    QTest::newRow("a lead byte cut off at the end")
        << true << 200 << bytes({'O', 'K', 0xC4}) << "OK" << 50 << U;
    QTest::newRow("a control character in the text")
        << true << 200 << none << QString::fromUtf8("OK\u0001") << 50 << U;
    QTest::newRow("a byte of 128") << true << 200 << bytes({'O', 'K', 0x80}) << QString::fromUtf8("OK\u0080")
                                   << 50 << U;
    QTest::newRow("an empty reply") << true << 200 << none << "" << 50 << U;
    QTest::newRow("blanks only") << true << 200 << none << "  \r\n " << 50 << U;
    QTest::newRow("a web page from something in between")
        << true << 200 << none << "<html><body>Sign in to the network</body></html>" << 50 << U;
    QTest::newRow("a web page with a doctype")
        << true << 200 << none << "<!DOCTYPE html><p>Sent 50 SMS" << 50 << U;
    // A page may begin with anything a page may begin with, in any letter case.
    for (const char *page :
         {"<?xml version=\"1.0\"?><html><p>Sent 50 SMS</p></html>", "<!-- portal --><p>Sent 50 SMS",
          "<head><title>Wi-Fi</title></head>Sent 50 SMS", "  <BODY>Sent 50 SMS</BODY>",
          "Sent 50 SMS<script>location='/login'</script>", "Sent 50 SMS <meta http-equiv=refresh>",
          "Please sign in <FORM action=/login>Sent 50 SMS", "\xef\xbb\xbf<html>Sent 50 SMS",
          "Sent 50 SMS <Title>Sign in</Title>"}) {
        // The page goes into the row's name so that a failure tells which one it was. fromLatin1
        // maps each byte to one character, so the three bytes of the byte order mark survive the
        // way back to bytes in the test.
        QTest::addRow("markup is no reply: %s", page)
            << true << 200 << none << QString::fromLatin1(page) << 50 << U;
    }
    // The counterpart to the pages above: <br> in either case is the one tag a reply may have.
    QTest::newRow("the service's own line breaks are no markup")
        << true << 200 << none << "Sent 50 SMS<br>Credit left 450<BR>" << 50 << A;
    // Zero is a count like any other and contradicts 50; it must not be taken for "no count
    // named".
    QTest::newRow("a reply naming no messages for a batch of 50")
        << true << 200 << none << "Sent 0 SMS" << 50 << U;
    QTest::newRow("a reply naming fewer messages")
        << true << 200 << none << "Sent 49 SMS<br>Credit left 1" << 50 << U;
    // Too many is as much a contradiction as too few, since the reply may then belong to another
    // request.
    QTest::newRow("a reply naming more messages") << true << 200 << none << "100 messages queued" << 50 << U;
    QTest::newRow("a count after sent") << true << 200 << none << "Sent: 12" << 50 << U;
}

void TestBatchOutcome::classifiesReplies() {
    QFETCH(bool, complete);
    QFETCH(int, httpStatus);
    QFETCH(QByteArray, raw);
    QFETCH(QString, reply);
    QFETCH(int, numbers);
    QFETCH(BatchOutcome, outcome);
    AsyncProperty transfer;
    transfer.StatusCode = complete ? AsyncProperty::kComplete : 0;
    transfer.HttpStatus = httpStatus;
    // Rows without raw bytes get them from the text, but only for a complete transfer. An
    // incomplete one keeps an empty value, so the 403 and 502 rows have a reply text with no bytes
    // behind it.
    transfer.Value = raw.isEmpty() && complete ? reply.toLatin1() : raw;
    if (!raw.isEmpty()) {
        // The fixture's text is what the program's decoding makes of its bytes.
        QCOMPARE(AsyncRead::decode(raw, QStringLiteral("GBK")), reply);
    }
    // The empty pattern means that no success wording is set, so any readable one will do.
    QCOMPARE(classifySendReply(transfer, reply, {numbers, QString()}), outcome);
}

void TestBatchOutcome::aSuccessWordingSetMakesTheCheckStrict_data() {
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("reply");
    QTest::addColumn<BatchOutcome>("outcome");
    const auto A = BatchOutcome::Accepted;
    const auto R = BatchOutcome::Refused;
    const auto U = BatchOutcome::Unknown;
    QTest::newRow("the wording set, and the reply has it") << "^Messages queued"
                                                           << "Messages queued" << A;
    QTest::newRow("the wording set, another readable reply") << "^Messages queued"
                                                             << "Something else" << U;
    // The pattern narrows only what counts as success. A refusal does not match it and must still
    // not sink to Unknown.
    QTest::newRow("a refusal still refuses") << "^Messages queued"
                                             << "-Invalid email or password" << R;
    // "Sent 3 SMS" matches the pattern, but 3 is not the 50 of the batch, so the count is compared
    // even after a match.
    QTest::newRow("a wrong count is still unknown") << "^Sent \\d+ SMS"
                                                    << "Sent 3 SMS" << U;
    // The open parenthesis makes the expression invalid. Without a pattern this reply would be
    // accepted, so a mistyped setting leaves batches in doubt instead of passing them.
    QTest::newRow("a pattern that is no expression matches nothing") << "(Sent"
                                                                     << "Sent 50 SMS" << U;
}

void TestBatchOutcome::aSuccessWordingSetMakesTheCheckStrict() {
    QFETCH(QString, pattern);
    QFETCH(QString, reply);
    QFETCH(BatchOutcome, outcome);
    AsyncProperty transfer;
    transfer.StatusCode = AsyncProperty::kComplete;
    transfer.HttpStatus = 200;
    transfer.Value = reply.toLatin1();
    // The batch is 50 numbers in every row.
    QCOMPARE(classifySendReply(transfer, reply, {50, pattern}), outcome);
}

void TestBatchOutcome::findsTheCountAReplyNames_data() {
    QTest::addColumn<QString>("reply");
    QTest::addColumn<int>("count");
    // Two numbers are in the reply; the one beside SMS counts and the credit does not.
    QTest::newRow("the emulator's wording") << "Sent 50 SMS<br>Credit left 450" << 50;
    QTest::newRow("a count before messages") << "7 messages queued" << 7;
    QTest::newRow("one message") << "1 message sent" << 1;
    QTest::newRow("sent with a colon") << "sent: 3" << 3;
    // -1 says that no count is named. It has to differ from 0, which a reply can name.
    QTest::newRow("no count") << "Messages queued" << -1;
    QTest::newRow("a credit figure is no count") << "Credit left 450" << -1;
    // "50 SMS" is in this text, but as the tail of 0.50, so the digits before the word must be a
    // whole number of their own.
    QTest::newRow("a price is no count") << "Cost 0.50 SMS units" << -1;
}

void TestBatchOutcome::findsTheCountAReplyNames() {
    QFETCH(QString, reply);
    QFETCH(int, count);
    QCOMPARE(namedMessageCount(reply), count);
}

Q_DECLARE_METATYPE(tarnwick::CreditWitness)

void TestBatchOutcome::theCreditCountTellsWhetherABatchWentOut_data() {
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("numbers");
    QTest::addColumn<int>("now");
    QTest::addColumn<CreditWitness>("verdict");
    // 500 - 50 = 450: the count fell by exactly one credit per number, the only fall that proves
    // the batch went out.
    QTest::newRow("dropped by the batch") << 500 << 50 << 450 << CreditWitness::CarriedOut;
    QTest::newRow("unchanged") << 500 << 50 << 500 << CreditWitness::NotCarriedOut;
    // The count fell by 70 where 50 was due. The batch may be part of that or not, so nothing is
    // concluded.
    QTest::newRow("dropped by more: another sender too") << 500 << 50 << 430 << CreditWitness::Unclear;
    // A fall of 25 is not taken as half a batch; anything but the exact fall or no change is
    // unclear.
    QTest::newRow("dropped by less: another price") << 500 << 50 << 475 << CreditWitness::Unclear;
    QTest::newRow("went up: credits bought meanwhile") << 500 << 50 << 900 << CreditWitness::Unclear;
    // 20 - 20 = 0, and a count of zero must be judged like any other and not as a missing one.
    QTest::newRow("the last credits") << 20 << 20 << 0 << CreditWitness::CarriedOut;
}

void TestBatchOutcome::theCreditCountTellsWhetherABatchWentOut() {
    QFETCH(int, before);
    QFETCH(int, numbers);
    QFETCH(int, now);
    QFETCH(CreditWitness, verdict);
    QCOMPARE(judgeByCredit(before, numbers, now), verdict);
}

QTEST_GUILESS_MAIN(TestBatchOutcome)
#include "tst_batchoutcome.moc"
