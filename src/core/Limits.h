#pragma once

#include <cstdint>

// The program's fixed limits, in one place.
namespace tarnwick::limits {

// Characters of one SMS: a text longer than this goes out cut at the limit.
inline constexpr std::int16_t kPlainTextChars = 155;
inline constexpr std::int16_t kUnicodeTextChars = 65;

// A list of this many numbers or more goes out in batches of at most this many.
inline constexpr int kBatchNumbers = 50;

// Entries each history keeps (the newest), and the characters of a numbers history entry
// before " ... more".
inline constexpr int kHistoryEntries = 200;
inline constexpr int kHistoryEntryChars = 70;

// A list that got the same text within this time is a repeat, asked about before a send.
inline constexpr long long kRepeatWindowSeconds = 24 * 3600;

// Numbers the do-not-send list holds at most, and the characters of one of its lines
// (a number has at most 15 digits; the rest leaves room for blanks a person typed).
inline constexpr int kDoNotSendNumbers = 100000;
inline constexpr int kDoNotSendLineChars = 40;

}  // namespace tarnwick::limits
