/*
 * Finds any substring of a growing text with a suffix automaton. append() extends it by one
 * character at a time, and contains() follows edges from state 0, failing at the first missing
 * one. States and edges refer to each other by index, with -1 for none, so growing the vectors
 * breaks no reference; each state's edges form a linked list.
 */
#include "import/SubstringIndex.h"

namespace tarnwick {

SubstringIndex::SubstringIndex() {
    clear();
}

void SubstringIndex::clear() {
    // State 0 stands for the empty text; it has no suffix link, which ends the walks in extend().
    states_.assign(1, State{0, -1, -1});
    edges_.clear();
    last_ = 0;
    length_ = 0;
}

void SubstringIndex::reserve(qsizetype characters) {
    // At most two states and three edges per character.
    states_.reserve(static_cast<std::size_t>(2 * characters + 1));
    edges_.reserve(static_cast<std::size_t>(3 * characters));
}

void SubstringIndex::append(QStringView text) {
    for (QChar ch : text) {
        extend(ch.unicode());
    }
    length_ += text.size();
}

bool SubstringIndex::contains(QStringView pattern) const {
    if (pattern.isEmpty()) {
        return length_ > 0;
    }
    int state = 0;
    for (QChar ch : pattern) {
        const int e = edgeOf(state, ch.unicode());
        if (e < 0) {
            return false;
        }
        state = edges_[static_cast<std::size_t>(e)].to;
    }
    return true;
}

int SubstringIndex::edgeOf(int state, char16_t ch) const {
    for (int e = states_[static_cast<std::size_t>(state)].firstEdge; e >= 0;
         e = edges_[static_cast<std::size_t>(e)].next) {
        if (edges_[static_cast<std::size_t>(e)].ch == ch) {
            return e;
        }
    }
    return -1;
}

void SubstringIndex::addEdge(int state, char16_t ch, int to) {
    State &s = states_[static_cast<std::size_t>(state)];
    // This may move edges_, but s points into states_ and stays valid.
    edges_.push_back(Edge{ch, to, s.firstEdge});
    s.firstEdge = static_cast<int>(edges_.size()) - 1;
}

void SubstringIndex::extend(char16_t ch) {
    const int cur = static_cast<int>(states_.size());
    states_.push_back(State{states_[static_cast<std::size_t>(last_)].length + 1, -1, -1});
    int p = last_;
    // Every suffix state that cannot yet go on with ch gets an edge to the new state.
    while (p != -1 && edgeOf(p, ch) < 0) {
        addEdge(p, ch, cur);
        p = states_[static_cast<std::size_t>(p)].link;
    }
    if (p == -1) {
        states_[static_cast<std::size_t>(cur)].link = 0;
    } else {
        const int q = edges_[static_cast<std::size_t>(edgeOf(p, ch))].to;
        // If q's longest text is just p's plus ch, q can serve as the suffix link. Otherwise q is
        // split: after "12", another "2" clones the state of "12" into one of length 1 for "2"
        // alone.
        if (states_[static_cast<std::size_t>(p)].length + 1 == states_[static_cast<std::size_t>(q)].length) {
            states_[static_cast<std::size_t>(cur)].link = q;
        } else {
            const int clone = static_cast<int>(states_.size());
            states_.push_back(State{states_[static_cast<std::size_t>(p)].length + 1,
                                    states_[static_cast<std::size_t>(q)].link, -1});
            for (int e = states_[static_cast<std::size_t>(q)].firstEdge; e >= 0;
                 e = edges_[static_cast<std::size_t>(e)].next) {
                // Copied by value because addEdge() may reallocate edges_.
                const Edge copy = edges_[static_cast<std::size_t>(e)];
                addEdge(clone, copy.ch, copy.to);
            }
            // Shorter suffixes that led to q now lead to the clone.
            while (p != -1) {
                const int e = edgeOf(p, ch);
                if (e < 0 || edges_[static_cast<std::size_t>(e)].to != q) {
                    break;
                }
                edges_[static_cast<std::size_t>(e)].to = clone;
                p = states_[static_cast<std::size_t>(p)].link;
            }
            states_[static_cast<std::size_t>(q)].link = clone;
            states_[static_cast<std::size_t>(cur)].link = clone;
        }
    }
    last_ = cur;
}

}  // namespace tarnwick
