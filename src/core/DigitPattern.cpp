/*
 * Compiles a regular expression over digits into a lookup table and runs numbers through it.
 * Parser reads the text into a tree of nodes, Steps writes that tree out as a loop-free
 * nondeterministic automaton, and compile turns sets of its steps into the table's states, which
 * walk then follows digit by digit. Each stage has a size limit, and a pattern that breaks one or
 * cannot be read yields no result instead of a partial table.
 */
#include "core/DigitPattern.h"

#include <algorithm>
#include <map>

namespace tarnwick {

namespace {

// Bounds that keep compiling any text quick and small; the longest numbering plan
// pattern is about 1,500 characters and its table a few hundred states.
constexpr std::size_t kLongestPattern = 16384;
// Limits a single count only. Nested repeats multiply, as in "(1{64}){64}" with 4096 copies, and
// those are held back by kMostSteps.
constexpr int kMostRepeats = 64;
// Each open group adds a round of choice, sequence, item and atom calls, so this bounds the
// parser's recursion.
constexpr int kDeepestGroup = 64;
constexpr std::size_t kMostSteps = 1 << 17;
constexpr std::size_t kMostStates = 1 << 14;

// Bits 0 to 9 set, one for each digit.
constexpr std::uint16_t kAnyDigit = 0x3FF;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The expression read into a tree, held in one vector.
struct Node {
    enum Kind { Digits, Sequence, Choice, Repeat } kind = Sequence;
    std::uint16_t digits = 0;  // Digits: one bit a digit
    std::vector<int> parts;    // Sequence, Choice; Repeat: the one part repeated
    int least = 1;             // Repeat
    int most = 1;
};

class Parser {
public:
    explicit Parser(std::string_view text) : text_(text) {}

    std::optional<int> parse() {
        const std::optional<int> root = choice(0);
        // A sequence stops at ")" even outside a group, so "12)3" comes back here with text left
        // over and is refused.
        if (!root || pos_ != text_.size()) {
            return std::nullopt;
        }
        return root;
    }

    // Nodes refer to each other by index, since growing the vector may move them. A part is always
    // added before the node that holds it.
    std::vector<Node> nodes;

private:
    bool at(char c) const { return pos_ < text_.size() && text_[pos_] == c; }

    int add(Node node) {
        nodes.push_back(std::move(node));
        return static_cast<int>(nodes.size()) - 1;
    }

    std::optional<int> choice(int depth) {
        Node node;
        node.kind = Node::Choice;
        while (true) {
            const std::optional<int> part = sequence(depth);
            if (!part) {
                return std::nullopt;
            }
            node.parts.push_back(*part);
            if (!at('|')) {
                break;
            }
            ++pos_;
        }
        // A single alternative is passed up as it is, without a Choice node around it.
        return node.parts.size() == 1 ? node.parts.front() : add(std::move(node));
    }

    std::optional<int> sequence(int depth) {
        Node node;
        node.kind = Node::Sequence;
        // May run zero times: an empty pattern, or the right side of "1|", becomes a Sequence
        // without parts, which matches without reading a digit.
        while (pos_ < text_.size() && !at('|') && !at(')')) {
            const std::optional<int> part = item(depth);
            if (!part) {
                return std::nullopt;
            }
            node.parts.push_back(*part);
        }
        return add(std::move(node));
    }

    // One atom and the repeats written after it.
    std::optional<int> item(int depth) {
        std::optional<int> part = atom(depth);
        // Loops because repeats can follow one another: "1{2}{3}" wraps one Repeat in another and
        // reads six digits.
        while (part && pos_ < text_.size()) {
            Node repeat;
            repeat.kind = Node::Repeat;
            if (at('?')) {
                ++pos_;
                repeat.least = 0;
                repeat.most = 1;
            } else if (at('{')) {
                ++pos_;
                if (!count(&repeat.least)) {
                    return std::nullopt;
                }
                // With no comma both bounds are equal, so "{3}" means exactly three.
                repeat.most = repeat.least;
                if (at(',')) {
                    ++pos_;
                    if (!count(&repeat.most)) {
                        return std::nullopt;  // "{n,}" has no bound
                    }
                }
                if (!at('}') || repeat.most < repeat.least) {
                    return std::nullopt;
                }
                ++pos_;
            } else {
                break;
            }
            repeat.parts.push_back(*part);
            part = add(std::move(repeat));
        }
        return part;
    }

    std::optional<int> atom(int depth) {
        if (pos_ >= text_.size()) {
            return std::nullopt;
        }
        const char c = text_[pos_++];
        Node node;
        node.kind = Node::Digits;
        if (isDigit(c)) {
            node.digits = std::uint16_t(1u << (c - '0'));
        } else if (c == '\\' && at('d')) {
            ++pos_;
            node.digits = kAnyDigit;
        } else if (c == '[') {
            if (!digitClass(&node.digits)) {
                return std::nullopt;
            }
        } else if (c == '(') {
            if (depth >= kDeepestGroup) {
                return std::nullopt;
            }
            if (at('?')) {
                // "(?" is taken only as the start of "(?:"; other forms, such as lookaheads, are
                // refused.
                if (pos_ + 1 >= text_.size() || text_[pos_ + 1] != ':') {
                    return std::nullopt;
                }
                pos_ += 2;
            }
            const std::optional<int> inner = choice(depth + 1);
            if (!inner || !at(')')) {
                return std::nullopt;
            }
            ++pos_;
            // A group leaves no node of its own; a repeat written after it wraps the inner node
            // directly.
            return inner;
        } else {
            return std::nullopt;
        }
        return add(std::move(node));
    }

    // The digits of a class, read after its "[". Only digits can be read, so "[^...]"
    // is the other digits.
    bool digitClass(std::uint16_t *digits) {
        const bool other = at('^');
        if (other) {
            ++pos_;
        }
        // Collects the class as bits: "[2-59]" sets 2 to 5 (0x3C) and 9 (0x200), together 0x23C,
        // and "[^2-59]" turns that into 0x1C3, the digits 0, 1, 6, 7 and 8.
        std::uint16_t found = 0;
        while (pos_ < text_.size() && !at(']')) {
            const char first = text_[pos_++];
            if (first == '\\' && at('d')) {
                ++pos_;
                found |= kAnyDigit;
                continue;
            }
            if (!isDigit(first)) {
                return false;
            }
            char last = first;
            // A "-" right before "]" starts no range; the next round meets it as a character that
            // is not a digit and refuses the class.
            if (at('-') && pos_ + 1 < text_.size() && text_[pos_ + 1] != ']') {
                last = text_[pos_ + 1];
                pos_ += 2;
                if (!isDigit(last) || last < first) {
                    return false;
                }
            }
            for (char d = first; d <= last; ++d) {
                found |= std::uint16_t(1u << (d - '0'));
            }
        }
        if (!at(']')) {
            return false;
        }
        ++pos_;
        *digits = other ? std::uint16_t(~found & kAnyDigit) : found;
        // A class that no digit can match, such as "[]" or "[^0-9]", is refused.
        return *digits != 0;
    }

    bool count(int *value) {
        const std::size_t start = pos_;
        int read = 0;
        // Reading stops once the value passes the limit, so it never exceeds 649 and a long row of
        // digits cannot overflow. No digits at all fails too.
        while (pos_ < text_.size() && isDigit(text_[pos_]) && read <= kMostRepeats) {
            read = read * 10 + (text_[pos_++] - '0');
        }
        *value = read;
        return pos_ > start && read <= kMostRepeats;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};

// The tree as steps: each step either reads one digit of a set into another step,
// or moves on without reading to any of several. Repeats are written out, so there
// are no loops.
class Steps {
public:
    explicit Steps(const std::vector<Node> &nodes) : nodes_(nodes) {}

    struct Step {
        std::uint16_t digits = 0;
        // Meaningful only where digits is not 0; it stays -1 on steps that only have free moves.
        int onDigit = -1;
        std::vector<int> free;  // moves that read nothing
    };

    // Gives the step at which the whole pattern has matched, or nothing when the step limit was
    // hit.
    std::optional<int> build(int root) {
        start = add();
        const int end = emit(root, start);
        if (tooMany_) {
            return std::nullopt;
        }
        return end;
    }

    std::vector<Step> steps;
    int start = 0;

private:
    int add() {
        if (steps.size() >= kMostSteps) {
            tooMany_ = true;
            // A valid index, but not a new step: callers check tooMany_ before linking anything to
            // it.
            return 0;
        }
        steps.emplace_back();
        return static_cast<int>(steps.size()) - 1;
    }

    // The steps of one node, entered from `from`; gives the step it ends at.
    int emit(int index, int from) {
        if (tooMany_) {
            return from;
        }
        const Node &node = nodes_[index];
        switch (node.kind) {
            case Node::Digits: {
                const int reading = add();
                const int end = add();
                if (!tooMany_) {
                    steps[from].free.push_back(reading);
                    steps[reading].digits = node.digits;
                    steps[reading].onDigit = end;
                }
                return end;
            }
            case Node::Sequence: {
                // Each part starts where the one before ended. Without parts the result is the
                // entry step itself.
                int at = from;
                for (const int part : node.parts) {
                    at = emit(part, at);
                }
                return at;
            }
            case Node::Choice: {
                // The alternatives all start at the same step and meet again at this one.
                const int end = add();
                for (const int part : node.parts) {
                    const int partEnd = emit(part, from);
                    if (!tooMany_) {
                        steps[partEnd].free.push_back(end);
                    }
                }
                return end;
            }
            case Node::Repeat: {
                // For "5{1,3}" this writes one required copy, then two optional ones, with a free
                // move to the end after each of the three. With a least of 0 the first such move
                // leaves from the entry step, skipping the repeat.
                int at = from;
                for (int i = 0; i < node.least; ++i) {
                    at = emit(node.parts.front(), at);
                }
                const int end = add();
                if (tooMany_) {
                    return end;
                }
                steps[at].free.push_back(end);
                for (int i = node.least; i < node.most && !tooMany_; ++i) {
                    at = emit(node.parts.front(), at);
                    if (!tooMany_) {
                        steps[at].free.push_back(end);
                    }
                }
                return end;
            }
        }
        return from;
    }

    const std::vector<Node> &nodes_;
    bool tooMany_ = false;
};

// The steps reachable from these without reading, these included; sorted.
std::vector<int> closure(const std::vector<Steps::Step> &steps, std::vector<int> set,
                         std::vector<char> &seen) {
    // The caller's scratch vector has one entry for each step and must be all zero on entry.
    std::vector<int> pending = set;
    for (const int s : set) {
        seen[s] = 1;
    }
    while (!pending.empty()) {
        const int s = pending.back();
        pending.pop_back();
        for (const int next : steps[s].free) {
            if (!seen[next]) {
                seen[next] = 1;
                set.push_back(next);
                pending.push_back(next);
            }
        }
    }
    // Clears only the marks set here, so the cost follows the size of the set and not the number
    // of steps.
    for (const int s : set) {
        seen[s] = 0;
    }
    // The sorted form serves as a map key in compile, where equal sets must compare equal, and
    // allows the binary search for the end step.
    std::sort(set.begin(), set.end());
    set.erase(std::unique(set.begin(), set.end()), set.end());
    return set;
}

}  // namespace

std::optional<DigitPattern> DigitPattern::compile(std::string_view pattern) {
    if (pattern.size() > kLongestPattern) {
        return std::nullopt;
    }
    Parser parser(pattern);
    const std::optional<int> root = parser.parse();
    if (!root) {
        return std::nullopt;
    }
    Steps steps(parser.nodes);
    const std::optional<int> end = steps.build(*root);
    if (!end) {
        return std::nullopt;
    }

    // Each state of the table is the set of steps a match can be at.
    DigitPattern compiled;
    std::vector<char> seen(steps.steps.size(), 0);
    std::map<std::vector<int>, int> stateOf;
    std::vector<std::vector<int>> sets;
    // Gives the number of a set's state, adding it when new. The lists sets, next_ and accepting_
    // grow together, so one number indexes all three; a state accepts when its set holds the end
    // step.
    const auto stateFor = [&](std::vector<int> set) -> int {
        const auto [it, added] = stateOf.emplace(std::move(set), static_cast<int>(sets.size()));
        if (added) {
            sets.push_back(it->first);
            compiled.next_.push_back({});
            compiled.accepting_.push_back(std::binary_search(it->first.begin(), it->first.end(), *end));
        }
        return it->second;
    };
    // The first state made gets number 0, which is where walk starts.
    stateFor(closure(steps.steps, {steps.start}, seen));
    // The list is its own work queue: states found below are appended and get their turn later.
    // For "12|13", digit 1 leads from state 0 to one state holding both alternatives, from which 2
    // and 3 lead to two accepting states.
    for (std::size_t state = 0; state < sets.size(); ++state) {
        // Checking once a round is enough: a round adds at most ten states, and each added state
        // brings a further round.
        if (sets.size() > kMostStates) {
            return std::nullopt;
        }
        for (int digit = 0; digit < 10; ++digit) {
            // Gathered in full before stateFor runs, because adding a state may move the sets this
            // loop reads from.
            std::vector<int> reached;
            for (const int s : sets[state]) {
                const Steps::Step &step = steps.steps[s];
                if (step.digits & (1u << digit)) {
                    reached.push_back(step.onDigit);
                }
            }
            const int target =
                reached.empty() ? -1 : stateFor(closure(steps.steps, std::move(reached), seen));
            compiled.next_[state][digit] = target;
        }
    }
    return compiled;
}

bool DigitPattern::matches(std::string_view digits) const {
    return walk(digits, false);
}

bool DigitPattern::matchesStart(std::string_view digits) const {
    return walk(digits, true);
}

bool DigitPattern::walk(std::string_view digits, bool anyStart) const {
    std::int32_t state = 0;
    for (const char c : digits) {
        // Tested before the digit is read, so the empty start counts and what follows a match no
        // longer matters: for the pattern "12", "129" passes with anyStart and fails without.
        if (anyStart && accepting_[state]) {
            return true;
        }
        // Must come before the lookup, since any other character would index outside the row of
        // ten.
        if (!isDigit(c)) {
            return false;
        }
        state = next_[state][c - '0'];
        if (state < 0) {
            return false;
        }
    }
    // The loop tests a state only when another character follows, so the state after the last one
    // is judged here, in both modes.
    return accepting_[state];
}

}  // namespace tarnwick
