// The checks a send is looked over with: phone numbers by the numbering plans,
// the GSM 7-bit alphabet, SMS parts, and the composer's notices built on them.
#include <QTest>

#include "core/AppState.h"
#include "core/Composer.h"
#include "core/GsmAlphabet.h"
#include "core/PhoneCheck.h"

using namespace tarnwick;

// Pins the text checks to answers written by hand, one row a case, from single numbers and
// characters up to the words the composer shows. Each slot fetches its columns by name from its
// _data partner, so a column and the QFETCH or QTEST that reads it must keep the same name and
// type. The later tables rest on the earlier ones: a character placed in the extension counts two
// septets, one placed outside sends the whole text to UCS-2, and both decide the parts the
// composer reports. No row depends on another.
class TestTextChecks : public QObject {
    Q_OBJECT

private slots:
    void tellsPhoneNumbers_data();
    void tellsPhoneNumbers();
    void findsTheEntriesThatAreNoNumbers_data();
    void findsTheEntriesThatAreNoNumbers();
    void placesCharactersInTheAlphabet_data();
    void placesCharactersInTheAlphabet();
    void countsSmsParts_data();
    void countsSmsParts();
    void composerShowsUnicodeNeedAndParts_data();
    void composerShowsUnicodeNeedAndParts();
};

void TestTextChecks::tellsPhoneNumbers_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<bool>("number");
    // Nine digits follow the code 254 here. The two rows with a digit missing or too many have
    // eight and ten.
    QTest::newRow("a Kenyan mobile with its code") << "254712345678" << true;
    QTest::newRow("the same with a plus") << "+254712345678" << true;
    QTest::newRow("a digit missing") << "25471234567" << false;
    QTest::newRow("a digit too many") << "2547123456789" << false;
    QTest::newRow("a name pasted from a sheet") << "John Smith" << false;
    // A, B and C share the 2 on a keypad, so this would read as 254712222678, which has the right
    // number of digits. Letters must be refused before any such reading.
    QTest::newRow("letters among the digits, which a keypad would read as digits") << "254712ABC678" << false;
    QTest::newRow("a UK mobile in a list for Kenya") << "+447911123456" << true;
    QTest::newRow("a US number") << "12025550123" << true;
    QTest::newRow("a Chinese mobile") << "8613812345678" << true;
    QTest::newRow("the country code alone, left by an empty item") << "254" << false;
    QTest::newRow("an unknown country code") << "9999123456" << false;
    // After 254 stands 0722000111, ten digits with the zero dialled only inside the country. The
    // Italian row below is the opposite case: there the 0 belongs to the number, so zeros can be
    // neither dropped nor refused across the board.
    QTest::newRow("the code and the trunk zero, as a blank used to send it") << "2540722000111" << false;
    QTest::newRow("an Italian line keeps the 0 after its code") << "390612345678" << true;
    QTest::newRow("a one-digit country code (Russia)") << "79123456789" << true;
    QTest::newRow("a German mobile") << "4915123456789" << true;
    QTest::newRow("a number of no country (international freephone)") << "80012345678" << true;
    QTest::newRow("an Italian line too short") << "3906" << false;
    QTest::newRow("a number of the North American plan in no area") << "15550000000" << false;
    QTest::newRow("a blank inside the number") << "254 712345678" << false;
    QTest::newRow("dashes inside the number") << "254-712-345678" << false;
    QTest::newRow("a second plus") << "+254+712345678" << false;
    // Blanks are forgiven only at the ends; the rows above refuse them, and dashes, inside the
    // number.
    QTest::newRow("blanks and line breaks around a number") << "\r\n 254712345678 \r\n" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("a plus alone") << "+" << false;
}

void TestTextChecks::tellsPhoneNumbers() {
    QFETCH(QString, item);
    QTEST(PhoneCheck::isPhoneNumber(item), "number");
}

void TestTextChecks::findsTheEntriesThatAreNoNumbers_data() {
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("shown");
    const QString good = QStringLiteral("254712345678");
    QTest::newRow("all numbers") << good + ",+447911123456, 12025550123" << 0 << QStringList{};
    // Commas alone part the entries, which gives four. John and the number with eight digits after
    // its code are reported without their line breaks, while the two good ones are not counted.
    QTest::newRow("the entries as they stand, without the line breaks around them")
        << good + ",\r\nJohn,\r\n25471234567\r\n," + good << 2 << QStringList{"John", "25471234567"};
    // The count goes on to seven although the list of shown entries stops at five, so the two may
    // differ in size.
    QTest::newRow("the first five of seven") << "a,b,c,d,e,f,g" << 7 << QStringList{"a", "b", "c", "d", "e"};
    QTest::newRow("a final comma adds no entry") << good + ",  " << 0 << QStringList{};
    // Unlike the blank rest after a final comma, an empty entry between two commas is counted, and
    // is shown as an empty string.
    QTest::newRow("an empty entry in the middle is one") << good + ",," + good << 1 << QStringList{""};
    QTest::newRow("a list of blanks holds none") << "   " << 0 << QStringList{};
    // Outer line breaks are dropped but inner ones are kept, so the entry shown still has both
    // numbers with the break between them.
    QTest::newRow("numbers on lines without commas are one entry")
        << good + "\r\n" + good << 1 << QStringList{good + "\r\n" + good};
}

void TestTextChecks::findsTheEntriesThatAreNoNumbers() {
    QFETCH(QString, list);
    const PhoneCheck::NotNumbers found = PhoneCheck::notNumbersIn(list);
    QTEST(found.count, "count");
    QTEST(found.firstFew, "shown");
}

void TestTextChecks::placesCharactersInTheAlphabet_data() {
    using P = GsmAlphabet::Place;
    // A whole code point, not a QChar: the emoji 0x1F600 does not fit in 16 bits.
    QTest::addColumn<uint>("character");
    QTest::addColumn<int>("place");
    QTest::newRow("a letter") << uint('a') << int(P::Basic);
    QTest::newRow("the at sign, code 0 of the table") << uint('@') << int(P::Basic);
    QTest::newRow("the euro sign is in the extension") << uint(0x20AC) << int(P::Extension);
    QTest::newRow("the caret is in the extension") << uint('^') << int(P::Extension);
    QTest::newRow("an opening brace is in the extension") << uint('{') << int(P::Extension);
    QTest::newRow("a backslash is in the extension") << uint('\\') << int(P::Extension);
    QTest::newRow("a form feed is in the extension") << uint('\f') << int(P::Extension);
    QTest::newRow("e acute") << uint(0xE9) << int(P::Basic);
    QTest::newRow("u umlaut") << uint(0xFC) << int(P::Basic);
    QTest::newRow("n tilde") << uint(0xF1) << int(P::Basic);
    QTest::newRow("a capital C cedilla") << uint(0xC7) << int(P::Basic);
    // Case matters: the alphabet has the capital C cedilla but not the small one, so a letter
    // cannot be placed by its other case.
    QTest::newRow("a small c cedilla is not") << uint(0xE7) << int(P::Outside);
    QTest::newRow("a acute is not") << uint(0xE1) << int(P::Outside);
    QTest::newRow("the Greek capital delta") << uint(0x394) << int(P::Basic);
    // The alphabet leaves out Greek capitals that look like Latin ones. Taking A in its place
    // would change the text, so alpha counts as outside.
    QTest::newRow("the Greek capital alpha, drawn as A, is not") << uint(0x391) << int(P::Outside);
    QTest::newRow("a Greek small letter is not") << uint(0x3B1) << int(P::Outside);
    QTest::newRow("a CJK character") << uint(0x4E2D) << int(P::Outside);
    QTest::newRow("an emoji") << uint(0x1F600) << int(P::Outside);
    QTest::newRow("a check mark") << uint(0x2713) << int(P::Outside);
    QTest::newRow("a grave accent alone is not") << uint('`') << int(P::Outside);
    // In the 7-bit code this value only announces a character of the extension, so it cannot stand
    // in a text by itself.
    QTest::newRow("the escape code is no character") << uint(0x1B) << int(P::Outside);
    QTest::newRow("a no-break space is not") << uint(0xA0) << int(P::Outside);
    QTest::newRow("a line feed") << uint('\n') << int(P::Basic);
    QTest::newRow("a carriage return") << uint('\r') << int(P::Basic);
}

void TestTextChecks::placesCharactersInTheAlphabet() {
    QFETCH(uint, character);
    QTEST(int(GsmAlphabet::placeOf(character)), "place");
    const char32_t one[] = {character};
    // The length is given because the array has no terminator. For the emoji this makes a
    // surrogate pair, so fits must judge the two units as one character.
    const QString text = QString::fromUcs4(one, 1);
    QFETCH(int, place);
    // Ties the two functions together: a text of one character fits exactly when that character is
    // Basic or Extension.
    QCOMPARE(GsmAlphabet::fits(text), place != int(GsmAlphabet::Place::Outside));
}

void TestTextChecks::countsSmsParts_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ucs2");
    // Holds -1 for a text that the alphabet cannot carry. In rows with ucs2 set it holds the
    // UTF-16 units and is not compared.
    QTest::addColumn<int>("septets");
    QTest::addColumn<int>("parts");
    const QString euro = QStringLiteral("\u20AC");
    const QString smile = QStringLiteral("\U0001F600");
    QTest::newRow("empty") << "" << false << 0 << 0;
    QTest::newRow("160 plain characters are one SMS") << QString(160, QLatin1Char('a')) << false << 160 << 1;
    // One SMS holds 160 septets, but in a longer text each part gives up seven of them to the
    // header that joins the parts, which leaves 153. So 306 is the most that two can carry.
    QTest::newRow("161 are two") << QString(161, QLatin1Char('a')) << false << 161 << 2;
    QTest::newRow("306 are two of 153") << QString(306, QLatin1Char('a')) << false << 306 << 2;
    QTest::newRow("307 are three") << QString(307, QLatin1Char('a')) << false << 307 << 3;
    QTest::newRow("80 euro signs take 160 septets, one SMS") << euro.repeated(80) << false << 160 << 1;
    QTest::newRow("81 euro signs take two") << euro.repeated(81) << false << 162 << 2;
    // The euro sign would need septets 153 and 154, so it moves whole to the second part. The
    // parts then hold 152 and 12 septets.
    QTest::newRow("an escape pair is not split: 152 plain and a euro sign fill the first part")
        << QString(152, QLatin1Char('a')) + euro + QString(10, QLatin1Char('a')) << false << 164 << 2;
    // Dividing would give 306 / 153 = 2, which is wrong here. The first part stops at 152, the
    // second takes the euro sign and 151 letters, and the last letter needs a third.
    QTest::newRow("306 septets take three parts when an escape pair would straddle the first end")
        << QString(152, QLatin1Char('a')) + euro + QString(152, QLatin1Char('a')) << false << 306 << 3;
    QTest::newRow("70 characters in UCS-2 are one SMS") << QString(70, QLatin1Char('a')) << true << 70 << 1;
    QTest::newRow("71 are two") << QString(71, QLatin1Char('a')) << true << 71 << 2;
    QTest::newRow("134 are two of 67") << QString(134, QLatin1Char('a')) << true << 134 << 2;
    // The flag is false, yet the text is counted at 70 to an SMS: smsParts itself turns to UCS-2
    // when a character is outside the alphabet.
    QTest::newRow("a text outside the alphabet goes as UCS-2")
        << QString(70, QChar(0x4E2D)) << false << -1 << 1;
    QTest::newRow("an emoji counts two code units") << smile.repeated(35) << false << -1 << 1;
    QTest::newRow("36 emoji are 72 units, two SMS") << smile.repeated(36) << false << -1 << 2;
    // The emoji would take units 67 and 68, across the end of a 67-unit part, so the parts hold 66
    // and 12.
    QTest::newRow("a surrogate pair is not split between parts")
        << QString(66, QLatin1Char('a')) + smile + QString(10, QLatin1Char('a')) << true << 78 << 2;
    // The same trap as with the escape pair: 134 is 2 * 67, but the parts hold 66, 67 and 1.
    QTest::newRow("134 units take three parts when a pair would straddle the first end")
        << QString(66, QLatin1Char('a')) + smile + QString(66, QLatin1Char('a')) << true << 134 << 3;
}

void TestTextChecks::countsSmsParts() {
    QFETCH(QString, text);
    QFETCH(bool, ucs2);
    QFETCH(int, septets);
    if (!ucs2) {
        QCOMPARE(GsmAlphabet::septets(text), septets);
    }
    QTEST(GsmAlphabet::smsParts(text, ucs2), "parts");
}

void TestTextChecks::composerShowsUnicodeNeedAndParts_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<QString>("notice");
    QTest::addColumn<QString>("parts");
    QTest::newRow("plain text") << "Hello" << false << ""
                                << "1 SMS";
    QTest::newRow("accents of the alphabet need nothing") << "Caf\u00E9 \u00FC\u00F1" << false << ""
                                                          << "1 SMS";
    QTest::newRow("a check mark needs Unicode") << "Done \u2713" << false << "Needs Unicode"
                                                << "1 SMS";
    QTest::newRow("no notice once ticked") << "Done \u2713" << true << ""
                                           << "1 SMS";
    // The caption is empty rather than a count of zero.
    QTest::newRow("an empty text takes no SMS") << "" << false << ""
                                                << "";
    // With its four blanks the text would be 164 septets and two SMS. One SMS shows that the
    // caption counts the trimmed text.
    QTest::newRow("blanks around the text are not sent")
        << "  " + QString(160, QLatin1Char('a')) + "  " << false << ""
        << "1 SMS";
    // These letters would fit one SMS in the 7-bit alphabet. The tick alone makes it UCS-2, where
    // 71 units need two.
    QTest::newRow("ticked, the limit is 70") << QString(71, QLatin1Char('a')) << true << ""
                                             << "2 SMS";
    // One character outside the alphabet makes all 71 count as UCS-2, so the caption already gives
    // the parts as they would be with the box ticked.
    QTest::newRow("untick but needing Unicode counts as UCS-2")
        << QString(70, QLatin1Char('a')) + "\u4E2D" << false << "Needs Unicode"
        << "2 SMS";
    // 159 letters and two septets for the euro sign make 161, one over a single SMS.
    QTest::newRow("a euro sign counts two") << QString(159, QLatin1Char('a')) + "\u20AC" << false << ""
                                            << "2 SMS";
}

void TestTextChecks::composerShowsUnicodeNeedAndParts() {
    QFETCH(QString, message);
    QFETCH(bool, ticked);
    // QTEST leaves the function on a mismatch, so the caption is checked only when the notice is
    // right.
    QTEST(Composer::unicodeNotice(message, ticked), "notice");
    QTEST(Composer::partsCaption(message, ticked), "parts");
}

QTEST_GUILESS_MAIN(TestTextChecks)
#include "tst_textchecks.moc"
