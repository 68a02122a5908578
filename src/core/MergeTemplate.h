#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace tarnwick {

// One recipient of a personalised send: a number and the text made for it.
struct PersonalText {
    QString number;
    QString text;
};

// A text with placeholders filled from the cells of a worksheet row.
//
// "{B}" stands for the row's cell in column B (letters A to XFD, in capitals);
// "{name}" for the cell of the column whose heading (the range's first row) is
// "name", compared without regard to letter case and blanks around it. "{{" writes
// "{" and "}}" writes "}". Any other brace is an error.
class MergeTemplate {
public:
    struct Piece {
        QString literal;  // text written as it is (when column is 0)
        int column = 0;   // 1 for A, 2 for B...; 0: a literal
        QString label;    // how the placeholder was written, without braces
    };

    // Parses a text. headings: the first row's cells by column (index 0 is column A);
    // a heading placeholder not among them is an error. On an error, nullopt and
    // error says what is wrong and where.
    static std::optional<MergeTemplate> parse(const QString &text, const QStringList &headings,
                                              QString *error = nullptr);
    // The placeholder names a text uses, in order, without checking them: what
    // parse() needs to know of the headings.
    static QStringList placeholderNames(const QString &text);
    // True when a placeholder name reads as column letters ("B", "AA").
    static bool isColumnName(const QString &name);
    // True when the text holds a placeholder (an escaped brace is not one).
    static bool hasPlaceholders(const QString &text);

    bool hasPlaceholders() const;
    bool usesHeadings() const { return usesHeadings_; }
    // The columns the placeholders read, each once, in the order of first use.
    QList<int> columns() const;
    const QList<Piece> &pieces() const { return pieces_; }

    // The text for one row: values holds the row's cells by column (index 0 is
    // column A); a column past its end reads as empty. empty, when given, receives
    // the labels of the placeholders whose value was empty.
    QString fill(const QStringList &values, QStringList *empty = nullptr) const;
    // The same with one value per used column, in the order of columns().
    QString fillUsed(const QStringList &usedValues, QStringList *empty = nullptr) const;
    // The same over views of the values (no copies: for filling many rows).
    QString fillViews(const QList<QStringView> &usedValues, QStringList *empty = nullptr) const;

private:
    QList<Piece> pieces_;
    QList<int> columns_;
    QList<int> slot_;  // for each piece with a column: its position in columns_
    bool usesHeadings_ = false;
};

}  // namespace tarnwick
