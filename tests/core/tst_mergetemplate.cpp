// The template of a personalised text: placeholders by column letter and by
// heading, escaped braces, and the faults a user can make in it.

#include <QTest>

#include "core/MergeTemplate.h"

using namespace tarnwick;

// parse turns text and headings into a template or an error, and fill applies one row to it. The
// static hasPlaceholders judges a text before any parsing.
class TestMergeTemplate : public QObject {
    Q_OBJECT

private slots:
    void aRowFillsThePlaceholders_data();
    void aRowFillsThePlaceholders();
    void aFaultyTemplateSaysWhatIsWrong_data();
    void aFaultyTemplateSaysWhatIsWrong();
    void emptyValuesAreNamedOnce();
    void aTextWithoutPlaceholdersIsNoTemplate_data();
    void aTextWithoutPlaceholdersIsNoTemplate();
};

namespace {
// Column A: number, B: name, C: town.
const QStringList kHeadings{QStringLiteral("Phone"), QStringLiteral("Name"), QStringLiteral(" Town ")};
// Same order as the headings. columns() counts from 1, so column 2 is Ann at index 1 of this list.
const QStringList kRow{QStringLiteral("447700900001"), QStringLiteral("Ann"), QStringLiteral("Leeds")};
}  // namespace

// The columns are listed once each, in the order they first appear in the text.
void TestMergeTemplate::aRowFillsThePlaceholders_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("filled");
    QTest::addColumn<QList<int>>("columns");
    QTest::newRow("a column by its letter") << "Dear {B}"
                                            << "Dear Ann" << QList<int>{2};
    // {TOWN} is all capitals yet is taken as the heading, column 3, and not as column letters.
    QTest::newRow("a column by its heading, in any letter case") << "Dear {name} of {TOWN}"
                                                                 << "Dear Ann of Leeds" << QList<int>{2, 3};
    // Blanks are ignored on both sides: the heading is stored as " Town " and the placeholder is
    // written with blanks too.
    QTest::newRow("a heading with blanks around it") << "{ town }!"
                                                     << "Leeds!" << QList<int>{3};
    QTest::newRow("letter and heading naming one column are read once") << "{B}/{Name}"
                                                                        << "Ann/Ann" << QList<int>{2};
    // Read from the left: {{ gives {, then B, then }} gives }. Later {B} is a placeholder whose
    // first closing brace ends it, and the two braces that remain give one }.
    QTest::newRow("doubled braces write braces") << "{{B}} is {B}}}"
                                                 << "{B} is Ann}" << QList<int>{2};
    // Z is column 26 while the row has three values. This is no fault of the template, as rows may
    // be shorter than the column asked for.
    QTest::newRow("a column past the row reads as empty") << "[{Z}]"
                                                          << "[]" << QList<int>{26};
    QTest::newRow("a text without placeholders stays as it is") << "Hello all"
                                                                << "Hello all" << QList<int>{};
    QTest::newRow("non-ASCII text around a placeholder") << "Grüße, {B} €"
                                                         << "Grüße, Ann €" << QList<int>{2};
}

void TestMergeTemplate::aRowFillsThePlaceholders() {
    QFETCH(QString, text);
    QFETCH(QString, filled);
    QFETCH(QList<int>, columns);
    QString error;
    // Parsing needs the headings alone, so one template can be filled from many rows.
    const std::optional<MergeTemplate> t = MergeTemplate::parse(text, kHeadings, &error);
    QVERIFY2(t, qPrintable(error));
    QCOMPARE(t->fill(kRow), filled);
    QCOMPARE(t->columns(), columns);
    QCOMPARE(t->hasPlaceholders(), !columns.isEmpty());
}

// Positions in the messages count from 1: the brace in "Dear {name" has index 5 and is reported as
// character 6.
void TestMergeTemplate::aFaultyTemplateSaysWhatIsWrong_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("error");
    QTest::newRow("an unclosed brace") << "Dear {name"
                                       << "the brace at character 6 is not closed";
    // The outer brace at character 6 is blamed, not the inner one at character 9, because a
    // placeholder cannot contain another opening brace.
    QTest::newRow("a brace opened inside a placeholder") << "Dear {na{B}"
                                                         << "the brace at character 6 is not closed";
    QTest::newRow("a closing brace alone") << "Dear name}"
                                           << "the brace at character 10 closes nothing";
    QTest::newRow("an unknown heading") << "Dear {surname}"
                                        << "no column has the heading \"surname\"";
    QTest::newRow("an empty placeholder") << "Dear {}"
                                          << "names no column";
    // {B} would be column 2. In lower case it is looked up as a heading, and none is called b.
    QTest::newRow("lower-case letters are a heading, not a column") << "Dear {b}"
                                                                    << "no column has the heading \"b\"";
}

void TestMergeTemplate::aFaultyTemplateSaysWhatIsWrong() {
    QFETCH(QString, text);
    QFETCH(QString, error);
    QString why;
    // No template is returned for a faulty text, so there is nothing to fill by mistake; the
    // reason comes back through the pointer.
    QVERIFY(!MergeTemplate::parse(text, kHeadings, &why));
    // Looks for a part of the message, so the words around it may change without breaking the
    // test.
    QVERIFY2(why.contains(error), qPrintable(why));
}

// An empty value does not stop the filling; it is reported through the list for the caller to act
// on.
void TestMergeTemplate::emptyValuesAreNamedOnce() {
    // Called without an error pointer, which is optional.
    const std::optional<MergeTemplate> t =
        MergeTemplate::parse(QStringLiteral("{name} {C} {name}"), kHeadings);
    QVERIFY(t);
    QStringList empty;
    // The three placeholders give nothing, so just the two blanks between them remain.
    QCOMPARE(t->fill({QStringLiteral("1"), QString(), QString()}, &empty), QStringLiteral("  "));
    // Names appear as the text writes them, in order of first use: the heading for one, the letter
    // for the other. The second {name} adds nothing.
    QCOMPARE(empty, (QStringList{QStringLiteral("name"), QStringLiteral("C")}));
}

void TestMergeTemplate::aTextWithoutPlaceholdersIsNoTemplate_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("placeholders");
    QTest::newRow("plain") << "Hello" << false;
    QTest::newRow("escaped braces only") << "a {{b}} c" << false;
    QTest::newRow("one placeholder") << "a {B}" << true;
    // parse would refuse this text. Counting it as a template makes the caller parse it and show
    // the fault, where false would let it pass as plain text.
    QTest::newRow("a stray brace is reported, so it counts") << "a {b" << true;
}

void TestMergeTemplate::aTextWithoutPlaceholdersIsNoTemplate() {
    QFETCH(QString, text);
    QFETCH(bool, placeholders);
    // The static overload, which takes a text; the member of the same name is checked on parsed
    // templates above.
    QCOMPARE(MergeTemplate::hasPlaceholders(text), placeholders);
}

QTEST_GUILESS_MAIN(TestMergeTemplate)
#include "tst_mergetemplate.moc"
