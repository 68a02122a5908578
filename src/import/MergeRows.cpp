/*
 * Reads a worksheet range column by column and turns it into one text per recipient. readHeadings
 * and readMergeRows both start with openRange, which opens the sheet and checks the fields;
 * readMergeRows then gathers headings, numbers and the wanted columns in lists that share one row
 * index. personalise works on that copy alone, without the workbook, and leftOutText words its
 * emptyValues for the user. Failures travel through ImportOutcome while reading and through
 * Personalised::error while filling.
 */
#include "import/MergeRows.h"

#include <QCoreApplication>
#include <QHash>
#include <QSet>
#include <limits>

#include "core/Blanks.h"
#include "core/MergeTemplate.h"
#include "core/Numbers.h"

namespace tarnwick {

QString columnLetters(int column) {
    QString letters;
    while (column > 0) {
        // Letters count from 1 with no zero digit, hence the column - 1 in both steps: 28 gives 27
        // % 26 = 1, "B", then 27 / 26 = 1, "A", so "AB". Zero or less gives an empty text.
        const int digit = (column - 1) % 26;
        letters.prepend(QChar(u'A' + digit));
        column = (column - 1) / 26;
    }
    return letters;
}

namespace {

// The sheet of the range and its rows.
struct OpenRange : OpenSheet {
    int first = 0;
    int last = 0;
};

std::optional<OpenRange> openRange(WorkbookReader *reader, const ImportFields &fields,
                                   ImportOutcome &outcome) {
    // Failed is set up front, so the later returns need only a cause; the callers set Done once
    // their own reading has succeeded.
    outcome.result = ImportOutcome::Result::Failed;
    if (fields.file.isEmpty()) {
        outcome.result = ImportOutcome::Result::SelectFileFirst;
        return std::nullopt;
    }
    std::optional<OpenSheet> sheet = openSheet(reader, fields.file, fields.sheet, outcome.cause);
    if (!sheet) {
        return std::nullopt;
    }
    OpenRange open;
    open.workbook = std::move(sheet->workbook);
    open.sheet = std::move(sheet->sheet);
    const std::optional<std::int16_t> first = Numbers::toInt16(trimBlanks(fields.firstRow));
    const std::optional<std::int16_t> last = Numbers::toInt16(trimBlanks(fields.lastRow));
    if (!first || !last) {
        outcome.cause = QCoreApplication::translate(
            "MergeRows", "the first and last rows must be whole numbers from 1 to 32767");
        return std::nullopt;
    }
    if (*first < 1) {
        outcome.cause = QCoreApplication::translate("MergeRows", "rows count from 1");
        return std::nullopt;
    }
    if (!columnNumber(trimBlanks(fields.column))) {
        outcome.cause = QCoreApplication::translate("MergeRows", "\"%1\" is not a column (A to XFD)")
                            .arg(trimBlanks(fields.column));
        return std::nullopt;
    }
    open.first = *first;
    // A last row before the first is raised to it: rows 5 to 3 read row 5 alone, and readColumn
    // does not reserve a negative size.
    open.last = qMax(int(*first), int(*last));
    return open;
}

// One column of the range, row by row; nullopt with the cause on a cell that cannot be read.
std::optional<QStringList> readColumn(const Worksheet &sheet, const QString &letters, int first, int last,
                                      ImportOutcome &outcome) {
    QStringList texts;
    texts.reserve(last - first + 1);
    for (int row = first; row <= last; ++row) {
        const std::optional<CellValue> cell = sheet.cell(row, letters);
        if (!cell) {
            outcome.cause = unreadableRowCause(sheet, row);
            return std::nullopt;
        }
        std::optional<QString> text = cellText(*cell);
        // An error value ends the whole read here, whereas headingsOf takes it for an empty
        // heading and goes on.
        if (!text) {
            outcome.cause =
                QCoreApplication::translate("MergeRows", "row %1 of column %2 holds the error value %3")
                    .arg(row)
                    .arg(letters, cell->text);
            return std::nullopt;
        }
        texts.append(std::move(*text));
    }
    return texts;
}

QStringList headingsOf(const Worksheet &sheet, int row, int upTo) {
    QStringList headings;
    for (int c = 1; c <= upTo; ++c) {
        const std::optional<CellValue> cell = sheet.cell(row, columnLetters(c));
        headings.append(cell ? cellText(*cell).value_or(QString()) : QString());
    }
    // Only empty headings at the end are dropped; one in the middle keeps its place, so index 0
    // stays column A.
    while (!headings.isEmpty() && headings.last().isEmpty()) {
        headings.removeLast();
    }
    return headings;
}

}  // namespace

std::optional<QStringList> readHeadings(WorkbookReader *reader, const ImportFields &fields,
                                        ImportOutcome &outcome) {
    std::optional<OpenRange> open = openRange(reader, fields, outcome);
    if (!open) {
        return std::nullopt;
    }
    outcome.result = ImportOutcome::Result::Done;
    return headingsOf(*open->sheet, open->first, kMergeMaxColumns);
}

std::optional<MergeRows> readMergeRows(WorkbookReader *reader, const ImportFields &fields,
                                       const std::optional<QList<int>> &columns, ImportOutcome &outcome) {
    std::optional<OpenRange> open = openRange(reader, fields, outcome);
    if (!open) {
        return std::nullopt;
    }
    MergeRows rows;
    rows.file = fields.file;
    rows.sheet = fields.sheet;
    rows.firstRow = open->first;
    rows.lastRow = open->last;
    rows.numberColumn = trimBlanks(fields.column).toUpper();
    // The headings first: one short pass over the first row.
    rows.headings = headingsOf(*open->sheet, open->first, kMergeMaxColumns);
    if (columns) {
        rows.columns = *columns;
    } else {
        // A column with an empty heading is read too when a later column has one.
        for (int c = 1; c <= rows.headings.size(); ++c) {
            rows.columns.append(c);
        }
    }
    std::optional<QStringList> numbers =
        readColumn(*open->sheet, rows.numberColumn, open->first, open->last, outcome);
    if (!numbers) {
        return std::nullopt;
    }
    rows.numbers = std::move(*numbers);
    const int numberColumn = *columnNumber(rows.numberColumn);
    for (int c : rows.columns) {
        // The number column is already read; adding its texts again keeps values in step with
        // columns without another pass over the sheet.
        if (c == numberColumn) {
            rows.values.append(rows.numbers);  // shared, not copied
            continue;
        }
        std::optional<QStringList> values =
            readColumn(*open->sheet, columnLetters(c), open->first, open->last, outcome);
        if (!values) {
            return std::nullopt;
        }
        rows.values.append(std::move(*values));
    }
    outcome.result = ImportOutcome::Result::Done;
    return rows;
}

// Parses the template, finds the values of its columns, then walks the rows. ok is set only at the
// end, so a fault in the template or a column that was not read returns with error filled and no
// recipients.
Personalised personalise(const MergeRows &rows, const QString &templateText, bool keepEmpty) {
    Personalised out;
    const std::optional<MergeTemplate> t = MergeTemplate::parse(templateText, rows.headings, &out.error);
    if (!t) {
        return out;
    }
    // Where each used column's values are.
    const QList<int> used = t->columns();
    // sources[k] belongs to used[k]. The pointers lead into rows.values, which must stay unchanged
    // while they are in use.
    QList<const QStringList *> sources;
    for (int column : used) {
        const qsizetype at = rows.columns.indexOf(column);
        if (at < 0) {
            out.error = QCoreApplication::translate("MergeRows", "column %1 was not read from the worksheet")
                            .arg(columnLetters(column));
            return out;
        }
        sources.append(&rows.values.at(at));
    }
    out.usesHeadings = t->usesHeadings();
    out.recipients.reserve(rows.rowCount());
    out.rows.reserve(rows.rowCount());
    QSet<QStringView> seen;  // views of the numbers, which rows keeps
    seen.reserve(rows.rowCount());
    QList<QStringView> values(used.size());
    // The rows already filled, by the hash of their values: (row index, recipient).
    QHash<size_t, QList<QPair<int, qsizetype>>> sameValues;
    QStringList empty;
    // When the template names headings, row firstRow holds names and not a recipient, so the walk
    // starts one row later.
    const int start = t->usesHeadings() ? 1 : 0;
    for (int i = start; i < rows.rowCount(); ++i) {
        const QString &number = rows.numbers.at(i);
        if (number.isEmpty()) {
            continue;
        }
        if (!checkPhone(number)) {
            ++out.notNumbers;
            continue;
        }
        const int row = rows.firstRow + i;
        // Numbers are compared as raw text, so the same number written in two ways counts as two.
        if (seen.contains(number)) {
            ++out.repeats;
            continue;
        }
        // The number is marked before its text is known: if this row is then left out for an empty
        // value, later rows with the same number still count as repeats.
        seen.insert(number);
        size_t key = 0;
        for (qsizetype c = 0; c < sources.size(); ++c) {
            values[c] = sources.at(c)->at(i);
            key = qHashMulti(key, values.at(c));
        }
        // Rows with the same values share one text (one copy in memory, and no
        // filling again): texts repeat across a sheet, which is why they share batches.
        const QList<QPair<int, qsizetype>> candidates = sameValues.value(key);
        bool reused = false;
        for (const auto &[earlierRow, recipient] : candidates) {
            // Equal hashes do not prove equal values, so the cells are compared before a text is
            // shared. A template without columns has nothing to compare, and its rows all share
            // the first text.
            bool same = true;
            for (qsizetype c = 0; c < sources.size() && same; ++c) {
                same = sources.at(c)->at(earlierRow) == values.at(c);
            }
            if (same) {
                out.recipients.append({number, out.recipients.at(recipient).text});
                out.rows.append(row);
                reused = true;
                break;
            }
        }
        if (reused) {
            continue;
        }
        empty.clear();
        QString text = t->fillViews(values, &empty);
        if (!empty.isEmpty()) {
            QStringList named;
            for (const QString &label : empty) {
                named.append(QLatin1Char('{') + label + QLatin1Char('}'));
            }
            out.emptyValues.append({row, named.join(QStringLiteral(", ")) + QStringLiteral(" empty")});
            if (!keepEmpty) {
                continue;
            }
        }
        // This also drops rows when keepEmpty is set, and adds no count or entry of its own.
        if (trimBlanks(text).isEmpty()) {
            continue;
        }
        // Only complete rows are remembered for sharing. A row with the same empty values has to
        // pass through fillViews again, or it would be missing from emptyValues. The index stored
        // is that of the recipient appended just below, so this must come before the append.
        if (empty.isEmpty()) {
            sameValues[key].append({i, out.recipients.size()});
        }
        out.recipients.append({number, std::move(text)});
        // rows and recipients grow together, here and in the sharing branch, so one index serves
        // both.
        out.rows.append(row);
    }
    out.ok = true;
    return out;
}

QString leftOutText(const Personalised &p) {
    if (p.emptyValues.isEmpty()) {
        return {};
    }
    QStringList shown;
    for (const LeftOutRow &r : p.emptyValues.mid(0, kSkippedRowsShown)) {
        shown.append(QCoreApplication::translate("MergeRows", "row %1 (%2)").arg(r.row).arg(r.why));
    }
    // The dots stand for the rows beyond the limit, while the sentence below counts them all: with
    // five shown out of eight, it says 8 and ends in "...".
    if (p.emptyValues.size() > shown.size()) {
        shown.append(QStringLiteral("..."));
    }
    return QCoreApplication::translate("MergeRows", "%n row(s) with an empty placeholder value: ", nullptr,
                                       int(p.emptyValues.size())) +
           shown.join(QStringLiteral(", "));
}

}  // namespace tarnwick
