#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace tarnwick {

// A regular expression over the digits 0-9, as numbering plans write theirs, compiled
// into a table with one step a digit: matching a number costs one lookup a digit,
// whatever the pattern.
//
// The expressions read: digits, "\d", classes of digits and ranges ("[2-59]"),
// groups ("(...)", "(?:...)"), alternatives ("|") and bounded repeats ("?", "{n}",
// "{n,m}"). Anything else ("*", "+", anchors, other characters) is not taken, and
// neither is an expression whose table would grow past a fixed size: compile()
// then gives nothing and the caller checks another way.
class DigitPattern {
public:
    static std::optional<DigitPattern> compile(std::string_view pattern);

    // Whether the pattern matches the whole of the digits.
    bool matches(std::string_view digits) const;
    // Whether it matches some start of them (the empty start too).
    bool matchesStart(std::string_view digits) const;

private:
    DigitPattern() = default;
    // Follows the table over the digits: whether it ends matched or, with anyStart,
    // whether it is matched at some point on the way.
    bool walk(std::string_view digits, bool anyStart) const;

    // next_[state][digit]: the state after that digit, or -1 when no match can follow.
    std::vector<std::array<std::int32_t, 10>> next_;
    std::vector<bool> accepting_;
};

}  // namespace tarnwick
