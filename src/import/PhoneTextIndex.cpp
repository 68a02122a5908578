#include "import/PhoneTextIndex.h"

#include <algorithm>

namespace tarnwick {

PhoneTextIndex::PhoneTextIndex() {
    clear();
}

void PhoneTextIndex::clear() {
    // Keeps the table's size: a reserved index stays reserved.
    if (table_.empty()) {
        table_.assign(1024, 0);
    } else if (used_ > 0) {
        std::fill(table_.begin(), table_.end(), 0);
    }
    used_ = 0;
    longRuns_.clear();
    run_.clear();
    inLongRun_ = false;
}

// Four bits a character, none of them 0: pieces of different lengths differ.
std::uint64_t PhoneTextIndex::pack(QStringView piece) {
    std::uint64_t key = 0;
    for (QChar ch : piece) {
        key = (key << 4) | packed(ch);
    }
    return key;
}

static std::size_t slotOf(std::uint64_t key, std::size_t mask) {
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 20) & mask;
}

void PhoneTextIndex::reserve(qsizetype numbers) {
    // An eleven-digit number has 21 pieces of six or more digits; the table stays
    // at most half full.
    std::size_t wanted = table_.size();
    while (wanted < static_cast<std::size_t>(numbers) * 21 * 2) {
        wanted *= 2;
    }
    if (wanted == table_.size()) {
        return;
    }
    std::vector<std::uint64_t> old(wanted, 0);
    old.swap(table_);
    used_ = 0;
    for (std::uint64_t k : old) {
        if (k) {
            insert(k);
        }
    }
}

void PhoneTextIndex::insert(std::uint64_t key) {
    if (2 * (used_ + 1) > table_.size()) {
        std::vector<std::uint64_t> old(table_.size() * 2, 0);
        old.swap(table_);
        used_ = 0;
        for (std::uint64_t k : old) {
            if (k) {
                insert(k);
            }
        }
    }
    const std::size_t mask = table_.size() - 1;
    for (std::size_t slot = slotOf(key, mask);; slot = (slot + 1) & mask) {
        if (table_[slot] == key) {
            return;
        }
        if (table_[slot] == 0) {
            table_[slot] = key;
            ++used_;
            return;
        }
    }
}

bool PhoneTextIndex::has(std::uint64_t key) const {
    const std::size_t mask = table_.size() - 1;
    for (std::size_t slot = slotOf(key, mask);; slot = (slot + 1) & mask) {
        if (table_[slot] == key) {
            return true;
        }
        if (table_[slot] == 0) {
            return false;
        }
    }
}

void PhoneTextIndex::endRun() {
    if (inLongRun_) {
        longRuns_.append(u",");
        inLongRun_ = false;
        return;
    }
    // Every piece of at least kMinimum characters, each key built from the one
    // before it by one more character.
    const QStringView run(run_);
    for (qsizetype from = 0; from + kMinimum <= run.size(); ++from) {
        std::uint64_t key = pack(run.mid(from, kMinimum - 1));
        for (qsizetype end = from + kMinimum - 1; end < run.size(); ++end) {
            key = (key << 4) | packed(run.at(end));
            insert(key);
        }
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
            if (run_.size() > kShortRun) {
                longRuns_.append(run_);
                run_.resize(0);
                inLongRun_ = true;
            }
        }
    }
}

bool PhoneTextIndex::contains(QStringView number) const {
    if (number.size() <= kShortRun && has(pack(number))) {
        return true;
    }
    if (!inLongRun_ && QStringView(run_).contains(number)) {
        return true;  // the short run still being appended
    }
    return !longRuns_.isEmpty() && longRuns_.contains(number);
}

}  // namespace tarnwick
