/*
 * Turns a text with {placeholders} into pieces once, then fills them with the values of one row
 * after another. parse() splits the text with tokenize(), resolves each placeholder to a column
 * number, and records the distinct columns in order of first use. fill() picks those columns out
 * of a whole row and passes them through fillUsed() to fillViews(), which builds the text. Callers
 * of the last two supply the values in the order columns() gives.
 */
#include "core/MergeTemplate.h"

#include <QCoreApplication>

#include "core/Blanks.h"

namespace tarnwick {

namespace {

// The column number of capital letters ("A" 1, "XFD" 16384); 0 for anything else.
int capitalColumn(const QString &name) {
    // Three letters give at most 18278 ("ZZZ"), so the sum below cannot overflow.
    if (name.isEmpty() || name.size() > 3) {
        return 0;
    }
    int number = 0;
    for (QChar ch : name) {
        if (ch < QLatin1Char('A') || ch > QLatin1Char('Z')) {
            return 0;
        }
        // Base 26 with digits 1 to 26 and no zero: "AA" is 1 * 26 + 1 = 27, the column after "Z".
        number = number * 26 + (ch.unicode() - u'A' + 1);
    }
    return number <= 16384 ? number : 0;
}

// Splits a text into literals and placeholder names; false with a reason on a stray brace.
struct Token {
    QString text;
    bool placeholder = false;
};

// "Hi {A}, {{x}}" gives the literal "Hi ", the placeholder "A" and the literal ", {x}". On
// failure, tokens keeps what was complete before the fault.
bool tokenize(const QString &text, QList<Token> &tokens, QString *error) {
    QString literal;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('{')) {
            if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('{')) {
                literal += c;
                ++i;
                continue;
            }
            const qsizetype close = text.indexOf(QLatin1Char('}'), i + 1);
            const qsizetype nextOpen = text.indexOf(QLatin1Char('{'), i + 1);
            // Another "{" before the "}" means this one was never closed: "{a{b}" fails at
            // character 1, not with a column named "a{b".
            if (close < 0 || (nextOpen >= 0 && nextOpen < close)) {
                if (error) {
                    *error =
                        QCoreApplication::translate(
                            "MergeTemplate", "the brace at character %1 is not closed (write {{ for a brace)")
                            .arg(i + 1);
                }
                return false;
            }
            const QString name = text.mid(i + 1, close - i - 1);
            if (trimBlanks(name).isEmpty()) {
                if (error) {
                    *error = QCoreApplication::translate("MergeTemplate",
                                                         "the placeholder at character %1 names no column")
                                 .arg(i + 1);
                }
                return false;
            }
            if (!literal.isEmpty()) {
                // The literal so far goes in first, so the tokens keep the order of the text.
                tokens.append({literal, false});
                literal.clear();
            }
            tokens.append({name, true});
            // The loop's own step then moves past the "}". In "{A}}" the second "}" is therefore
            // read alone and fails at character 4.
            i = close;
        } else if (c == QLatin1Char('}')) {
            if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('}')) {
                literal += c;
                ++i;
                continue;
            }
            if (error) {
                *error =
                    QCoreApplication::translate(
                        "MergeTemplate", "the brace at character %1 closes nothing (write }} for a brace)")
                        .arg(i + 1);
            }
            return false;
        } else {
            literal += c;
        }
    }
    if (!literal.isEmpty()) {
        tokens.append({literal, false});
    }
    return true;
}

}  // namespace

bool MergeTemplate::isColumnName(const QString &name) {
    return capitalColumn(name) > 0;
}

QStringList MergeTemplate::placeholderNames(const QString &text) {
    QList<Token> tokens;
    QStringList names;
    // The result is ignored on purpose: with a stray brace, the names before it are still
    // returned.
    tokenize(text, tokens, nullptr);
    for (const Token &t : tokens) {
        if (t.placeholder) {
            names.append(t.text);
        }
    }
    return names;
}

bool MergeTemplate::hasPlaceholders(const QString &text) {
    if (!text.contains(QLatin1Char('{')) && !text.contains(QLatin1Char('}'))) {
        return false;
    }
    QList<Token> tokens;
    if (!tokenize(text, tokens, nullptr)) {
        return true;  // a stray brace: parse() names it
    }
    for (const Token &t : tokens) {
        if (t.placeholder) {
            return true;
        }
    }
    // Doubled braces alone, as in "{{x}}", are plain text.
    return false;
}

std::optional<MergeTemplate> MergeTemplate::parse(const QString &text, const QStringList &headings,
                                                  QString *error) {
    QList<Token> tokens;
    if (!tokenize(text, tokens, error)) {
        return std::nullopt;
    }
    MergeTemplate t;
    for (const Token &token : tokens) {
        Piece piece;
        if (!token.placeholder) {
            piece.literal = token.text;
            t.pieces_.append(piece);
            continue;
        }
        piece.label = token.text;
        // Column letters go before headings: "{ID}" is column 238 even when a heading reads "ID".
        // "{Id}" and "{ ID }" are looked up as headings.
        piece.column = capitalColumn(token.text);
        if (piece.column == 0) {
            const QString wanted = trimBlanks(token.text);
            // Blanks around a heading and letter case do not count; of equal headings the first
            // wins.
            for (qsizetype c = 0; c < headings.size(); ++c) {
                if (trimBlanks(headings.at(c)).compare(wanted, Qt::CaseInsensitive) == 0) {
                    piece.column = int(c) + 1;
                    break;
                }
            }
            if (piece.column == 0) {
                if (error) {
                    *error = QCoreApplication::translate("MergeTemplate",
                                                         "no column has the heading \"%1\" in the first row")
                                 .arg(wanted);
                }
                return std::nullopt;
            }
            t.usesHeadings_ = true;
        }
        // Each column is held once, and slot_ has one index into columns_ per placeholder: "{B}
        // {A} {B}" gives columns_ 2, 1 and slot_ 0, 1, 0.
        qsizetype slot = t.columns_.indexOf(piece.column);
        if (slot < 0) {
            slot = t.columns_.size();
            t.columns_.append(piece.column);
        }
        t.slot_.append(int(slot));
        t.pieces_.append(piece);
    }
    return t;
}

bool MergeTemplate::hasPlaceholders() const {
    return !columns_.isEmpty();
}

QList<int> MergeTemplate::columns() const {
    return columns_;
}

QString MergeTemplate::fill(const QStringList &values, QStringList *empty) const {
    QStringList used;
    used.reserve(columns_.size());
    for (int column : columns_) {
        // Columns count from 1, the row's values from 0. A row too short for the column gives an
        // empty value.
        used.append(values.value(column - 1));
    }
    return fillUsed(used, empty);
}

QString MergeTemplate::fillUsed(const QStringList &usedValues, QStringList *empty) const {
    QList<QStringView> views;
    views.reserve(usedValues.size());
    for (const QString &v : usedValues) {
        // The views borrow the strings of usedValues, which outlive the call below.
        views.append(v);
    }
    return fillViews(views, empty);
}

QString MergeTemplate::fillViews(const QList<QStringView> &usedValues, QStringList *empty) const {
    qsizetype size = 0;
    for (const Piece &p : pieces_) {
        size += p.literal.size();
    }
    // Goes by placeholder, not by column, so a value used twice is counted twice and out is
    // reserved at its full length.
    for (int slot : slot_) {
        size += usedValues.value(slot).size();
    }
    QString out;
    out.reserve(size);
    int placeholder = 0;
    for (const Piece &p : pieces_) {
        if (p.column == 0) {
            out += p.literal;
            continue;
        }
        // The index moves on for placeholders alone, which keeps it in step with slot_, where
        // literals have no entry.
        const QStringView value = usedValues.value(slot_.value(placeholder++));
        // Each label is noted once, as written in the template. The caller's list is not cleared
        // first, so labels gather over several rows if it is reused.
        if (value.isEmpty() && empty && !empty->contains(p.label)) {
            empty->append(p.label);
        }
        out += value;
    }
    return out;
}

}  // namespace tarnwick
