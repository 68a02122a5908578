/*
 * Checks the addresses ServiceUrls builds for the service, in two ways. The first test compares
 * path and key order on the text of the URL. The second sends a built URL through AsyncRead to a
 * local stub server and decodes the request that arrived, so it covers the encoding and the
 * transfer together.
 */
#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>

#include "service/AsyncRead.h"
#include "service/ServiceUrls.h"
#include "support/StubHttpServer.h"

using namespace tarnwick;
using tarnwick::test::StubHttpServer;

class TestServiceUrls : public QObject {
    Q_OBJECT

private slots:
    void keysInOrder_data();
    void keysInOrder();
    void typedValuesArriveExactly_data();
    void typedValuesArriveExactly();
};

namespace {

const QDateTime kNow(QDate(2026, 12, 16), QTime(14, 5, 9));

// Works on the raw text, so the order of the keys is kept. Empty parts are skipped because the
// send query begins with "?&", which would otherwise give an empty first key. The URL must contain
// a question mark: without one the whole address would be taken as the query.
QStringList keysOf(const QString &url) {
    QStringList keys;
    const QString query = url.mid(url.indexOf(QLatin1Char('?')) + 1);
    for (const QString &pair : query.split(QLatin1Char('&'), Qt::SkipEmptyParts)) {
        keys.append(pair.left(pair.indexOf(QLatin1Char('='))));
    }
    return keys;
}

}  // namespace

void TestServiceUrls::keysInOrder_data() {
    const QString root = QStringLiteral("http://h");
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QStringList>("keys");
    QTest::newRow("login") << ServiceUrls::login(root, "a@b", "p", kNow) << "/meridel/php/sms_logon.php"
                           << QStringList{"email", "pwd", "now"};
    QTest::newRow("send") << ServiceUrls::send(root, "a@b", "p", "1,2", 1, "t")
                          << "/meridel/php/sendsmsenu.php"
                          << QStringList{"pgm", "email", "pwd", "to", "unicode", "text"};
    QTest::newRow("credit update") << ServiceUrls::creditUpdate(root, "a@b", kNow)
                                   << "/meridel/php/creditupdate.php" << QStringList{"email", "send", "now"};
    QTest::newRow("country lookup") << ServiceUrls::country(root, kNow) << "/meridel/php/get_country2.php"
                                    << QStringList{"now"};
    QTest::newRow("delivered log") << ServiceUrls::deliveredLog(root, "a@b", "p", kNow)
                                   << "/meridel/php/login_e1.php" << QStringList{"email", "pwd", "now"};
    QTest::newRow("log-out") << ServiceUrls::logout(root) << "/meridel/php/logout_e1.php" << QStringList{};
    QTest::newRow("registration") << ServiceUrls::registration(root) << "/meridel/register.htm"
                                  << QStringList{};
    QTest::newRow("new-user registration")
        << ServiceUrls::newUserRegistration(root) << "/meridel/smsregister_new.htm" << QStringList{};
}

void TestServiceUrls::keysInOrder() {
    QFETCH(QString, url);
    QFETCH(QString, path);
    QFETCH(QStringList, keys);
    QVERIFY(url.startsWith(QStringLiteral("http://h") + path));
    // An address without keys must not carry a question mark at all, and keysOf couldn't read one
    // without it.
    if (keys.isEmpty()) {
        QVERIFY(!url.contains(QLatin1Char('?')));
    } else {
        QCOMPARE(keysOf(url), keys);
    }
}

void TestServiceUrls::typedValuesArriveExactly_data() {
    QTest::addColumn<QString>("text");
    // Sent unencoded, this would end the text at "hi" and add a second "to" parameter.
    QTest::newRow("a text that tries to add a recipient") << QStringLiteral("hi&to=999");
    // Unencoded, the hash would start a fragment and cut off the rest. The double and trailing
    // blanks show that spaces are neither merged nor trimmed.
    QTest::newRow("hash, plus and blanks") << QStringLiteral("50% off #1 + free  gift ");
    QTest::newRow("non-ASCII letters") << QStringLiteral("Grüße, 你好 ñ");
    // "%2B" is typed text here: if its percent sign weren't encoded, it would arrive as a plus.
    QTest::newRow("percent signs and equals") << QStringLiteral("a%2Bb=c%");
}

void TestServiceUrls::typedValuesArriveExactly() {
    QFETCH(QString, text);
    StubHttpServer server;
    QVERIFY(server.start());
    AsyncRead reader;
    QSignalSpy done(&reader, &AsyncRead::AsyncReadComplete);
    // The account and password carry reserved characters too, so the encoding is checked for every
    // typed value, not just the message.
    reader.setDataFromURL(ServiceUrls::send(server.root(), QStringLiteral("me+1@x.org"),
                                            QStringLiteral("p&w d#"), QStringLiteral("123,456"), 0, text));
    QVERIFY(done.wait(5000));
    QCOMPARE(server.targets.size(), 1);
    const QByteArray target = server.targets.first();
    // Pins the exact start of the query, including the ampersand straight after the question mark.
    QVERIFY(target.startsWith("/meridel/php/sendsmsenu.php?&pgm=Tarnwick_v1&email="));
    // QUrlQuery leaves a plus as a plus, so blanks sent as "+" would fail the comparison below.
    QUrlQuery query(QString::fromLatin1(target.mid(target.indexOf('?') + 1)));
    QCOMPARE(query.queryItemValue(QStringLiteral("text"), QUrl::FullyDecoded), text);
    QCOMPARE(query.queryItemValue(QStringLiteral("to"), QUrl::FullyDecoded), QStringLiteral("123,456"));
    QCOMPARE(query.queryItemValue(QStringLiteral("email"), QUrl::FullyDecoded), QStringLiteral("me+1@x.org"));
    QCOMPARE(query.queryItemValue(QStringLiteral("pwd"), QUrl::FullyDecoded), QStringLiteral("p&w d#"));
    // Counts the recipients' parameter, since queryItemValue returns just the first match and
    // would miss an added one.
    QCOMPARE(query.allQueryItemValues(QStringLiteral("to")).size(), 1);
}

QTEST_GUILESS_MAIN(TestServiceUrls)
#include "tst_serviceurls.moc"
