#pragma once

#include <QString>
#include <QStringView>
#include <vector>

namespace tarnwick {

// Answers "does this text occur anywhere in the text so far?" for a text that
// only grows at its end (or is cleared), in time proportional to the asked
// text's length: a suffix automaton, extended character by character.
//
// An empty text occurs in any non-empty text and not in an empty one.
class SubstringIndex {
public:
    SubstringIndex();

    void clear();
    void append(QStringView text);
    bool contains(QStringView pattern) const;
    bool isEmpty() const { return length_ == 0; }
    // Room for a text of that many characters without reallocating.
    void reserve(qsizetype characters);

private:
    struct State {
        int length;     // longest text ending in this state
        int link;       // suffix link; -1 for the start
        int firstEdge;  // -1 when there is no edge
    };
    struct Edge {
        char16_t ch;
        int to;
        int next;
    };

    void extend(char16_t ch);
    int edgeOf(int state, char16_t ch) const;
    void addEdge(int state, char16_t ch, int to);

    std::vector<State> states_;
    std::vector<Edge> edges_;
    int last_ = 0;
    qsizetype length_ = 0;
};

}  // namespace tarnwick
