#include "import/PhoneTextIndex.h"

namespace tarnwick {

PhoneTextIndex::PhoneTextIndex() {
    clear();
}

void PhoneTextIndex::clear() {
    table_.assign(1024, 0);
    used_ = 0;
    longRuns_.clear();
    run_.clear();
    inLongRun_ = false;
}

// Four bits a character, none of them 0: pieces of different lengths differ.
std::uint64_t PhoneTextIndex::pack(QStringView piece) {
    std::uint64_t key = 0;
    for (QChar ch : piece) {
        key = (key << 4) | (ch == u'+' ? 11u : static_cast<std::uint64_t>(ch.unicode() - u'0' + 1));
    }
    return key;
}

static std::size_t slotOf(std::uint64_t key, std::size_t mask) {
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 20) & mask;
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
    const QStringView run(run_);
    for (qsizetype from = 0; from + kMinimum <= run.size(); ++from) {
        for (qsizetype length = kMinimum; from + length <= run.size(); ++length) {
            insert(pack(run.mid(from, length)));
        }
    }
    run_.clear();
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
                run_.clear();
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
