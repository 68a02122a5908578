#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>
#include <vector>

#include "import/SubstringIndex.h"

namespace tarnwick {

// The import's containment test made fast: "does this number occur anywhere in
// the list so far?" for a list that only grows at its end (or is cleared).
//
// A number (6 or more digits, perhaps a leading "+") holds no separator, line
// break or letter, so it occurs in the list exactly when it occurs inside one run
// of digits and "+" signs. Short runs, the entries of a list, are kept; for each
// length of number asked about (6 to 16 characters) a set holds every piece of
// that length of every short run, each packed exactly into 64 bits, made when a
// number of that length is first asked about and kept up to date from then on.
// A list of eleven-digit numbers thus needs one set with one key a number. Longer
// runs go into a suffix automaton. Either way a test costs time in proportion to
// the number's length, and memory stays small.
class PhoneTextIndex {
public:
    PhoneTextIndex();

    void clear();
    // Room for about that many eleven-digit numbers without growing the table.
    void reserve(qsizetype numbers);
    void append(QStringView text);
    // number: 6 or more characters, digits and "+" only (what checkPhone accepts).
    bool contains(QStringView number) const;

    static constexpr qsizetype kShortRun = 16;
    static constexpr qsizetype kMinimum = 6;

private:
    // An open-addressing set of packed pieces; 0 is a free slot.
    struct PieceSet {
        std::vector<std::uint64_t> keys;
        std::size_t used = 0;
        bool built = false;
        void insert(std::uint64_t key);
        bool has(std::uint64_t key) const;
        void grow();
    };
    void addPieces(PieceSet &set, qsizetype length, QStringView run) const;
    PieceSet &setFor(qsizetype length) const;

    static bool inRun(QChar ch) { return (ch >= u'0' && ch <= u'9') || ch == u'+'; }
    static std::uint64_t pack(QStringView piece);
    static std::uint64_t packed(QChar ch) {
        return ch == u'+' ? 11u : static_cast<std::uint64_t>(ch.unicode() - u'0' + 1);
    }
    void endRun();

    QString shortRuns_;                     // the short runs so far, each ended by ","
    mutable PieceSet sets_[kShortRun + 1];  // by piece length, kMinimum and up
    qsizetype expected_ = 0;                // numbers reserved for
    SubstringIndex longRuns_;               // runs longer than kShortRun, each ended by ","
    QString run_;                           // the run being appended, while it is short
    bool inLongRun_ = false;
};

}  // namespace tarnwick
