/*
 * Sorts appended text into runs of digits and "+" and looks numbers up in them. append() gathers
 * characters in run_; endRun() files a finished short run in shortRuns_ and in the piece sets
 * already built, while a run that grows too long moves to longRuns_. contains() therefore has
 * three places to ask: the set for the number's length, which setFor() builds on first use, the
 * run still open, and the long runs.
 */
#include "import/PhoneTextIndex.h"

#include <algorithm>

namespace tarnwick {

PhoneTextIndex::PhoneTextIndex() {
    clear();
}

void PhoneTextIndex::clear() {
    // Keeps the sets' room: a reserved index stays reserved.
    for (PieceSet &set : sets_) {
        if (set.used > 0) {
            std::fill(set.keys.begin(), set.keys.end(), 0);
        }
        set.used = 0;
        // Makes setFor() fill the set again from shortRuns_ at the next question of that length.
        set.built = false;
    }
    shortRuns_.resize(0);
    longRuns_.clear();
    run_.clear();
    inLongRun_ = false;
}

// Four bits a character, none of them 0: pieces of different lengths differ.
std::uint64_t PhoneTextIndex::pack(QStringView piece) {
    std::uint64_t key = 0;
    for (QChar ch : piece) {
        // "12" packs to 0x23, and 16 characters fill the 64 bits exactly.
        key = (key << 4) | packed(ch);
    }
    return key;
}

// The mask works only for power-of-two tables, which start at 1024 and double.
static std::size_t slotOf(std::uint64_t key, std::size_t mask) {
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 20) & mask;
}

void PhoneTextIndex::reserve(qsizetype numbers) {
    expected_ = std::max<qsizetype>(numbers, 0);
    shortRuns_.reserve(expected_ * 14);
}

void PhoneTextIndex::PieceSet::grow() {
    std::vector<std::uint64_t> old(std::max<std::size_t>(keys.size() * 2, 1024), 0);
    old.swap(keys);
    used = 0;
    // The new table is at most a quarter full, so these inserts cannot call grow() again.
    for (std::uint64_t k : old) {
        if (k) {
            insert(k);
        }
    }
}

void PhoneTextIndex::PieceSet::insert(std::uint64_t key) {
    // The free half also guarantees that the probing here and in has() meets an empty slot and
    // ends.
    if (2 * (used + 1) > keys.size()) {
        grow();  // at most half full
    }
    const std::size_t mask = keys.size() - 1;
    for (std::size_t slot = slotOf(key, mask);; slot = (slot + 1) & mask) {
        if (keys[slot] == key) {
            return;
        }
        if (keys[slot] == 0) {
            keys[slot] = key;
            ++used;
            return;
        }
    }
}

bool PhoneTextIndex::PieceSet::has(std::uint64_t key) const {
    if (keys.empty()) {
        return false;
    }
    const std::size_t mask = keys.size() - 1;
    for (std::size_t slot = slotOf(key, mask);; slot = (slot + 1) & mask) {
        if (keys[slot] == key) {
            return true;
        }
        if (keys[slot] == 0) {
            return false;
        }
    }
}

// Every piece of that length of the run, each key built from the one before it.
void PhoneTextIndex::addPieces(PieceSet &set, qsizetype length, QStringView run) const {
    if (run.size() < length) {
        return;
    }
    // A shift by 64 is undefined, so length 16 has its own mask. For length 6 the mask keeps 24
    // bits, and "1234567" yields "123456" and then "234567".
    const std::uint64_t mask = length == 16 ? ~0ull : (1ull << (4 * length)) - 1;
    std::uint64_t key = pack(run.first(length - 1));
    for (qsizetype end = length - 1; end < run.size(); ++end) {
        key = ((key << 4) | packed(run.at(end))) & mask;
        set.insert(key);
    }
}

// Changes the mutable sets from within const contains(), so even lookups on one index must not run
// in parallel.
PhoneTextIndex::PieceSet &PhoneTextIndex::setFor(qsizetype length) const {
    PieceSet &set = sets_[length];
    if (!set.built) {
        set.built = true;
        std::size_t wanted = 1024;
        // Leaves room for one key per expected number at half load: 1000 numbers give 2048 slots.
        while (wanted < static_cast<std::size_t>(expected_) * 2) {
            wanted *= 2;
        }
        if (set.keys.size() < wanted) {
            set.keys.assign(wanted, 0);
        }
        const QStringView all(shortRuns_);
        qsizetype from = 0;
        for (qsizetype comma = all.indexOf(u','); comma >= 0; comma = all.indexOf(u',', from)) {
            addPieces(set, length, all.sliced(from, comma - from));
            from = comma + 1;
        }
    }
    return set;
}

void PhoneTextIndex::endRun() {
    if (inLongRun_) {
        longRuns_.append(u",");
        inLongRun_ = false;
        return;
    }
    // Shorter runs are dropped, since no number fits in them.
    if (run_.size() >= kMinimum) {
        for (qsizetype length = kMinimum; length <= run_.size(); ++length) {
            // Sets not yet built need nothing here: they will read this run from shortRuns_.
            if (sets_[length].built) {
                addPieces(sets_[length], length, run_);
            }
        }
        shortRuns_ += run_;
        shortRuns_ += u',';
    }
    run_.resize(0);  // keeps its room for the next run
}

void PhoneTextIndex::append(QStringView text) {
    for (QChar ch : text) {
        if (!inRun(ch)) {
            endRun();
        } else if (inLongRun_) {
            longRuns_.append(QStringView(&ch, 1));
        } else {
            run_ += ch;
            // The 17th character moves the whole run over, and the rest follows one character at a
            // time.
            if (run_.size() > kShortRun) {
                longRuns_.append(run_);
                run_.resize(0);
                inLongRun_ = true;
            }
        }
    }
}

bool PhoneTextIndex::contains(QStringView number) const {
    if (number.size() >= kMinimum && number.size() <= kShortRun && setFor(number.size()).has(pack(number))) {
        return true;
    }
    if (!inLongRun_ && QStringView(run_).contains(number)) {
        return true;  // the short run still being appended
    }
    return !longRuns_.isEmpty() && longRuns_.contains(number);
}

}  // namespace tarnwick
