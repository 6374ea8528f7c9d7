#pragma once

namespace vorlanta {

// The calendar's source data: each of the 13 month-length patterns with the years that use
// it. Every year from 1500 to 5000 stands in exactly one list.
struct BsPatternGroup
{
    const char *lengths; // twelve comma-separated month lengths, month 1 first
    const char *years;   // comma-separated four-digit years, ascending
};

inline constexpr int kBsPatternCount = 13;
// Patterns A to M, in that order.
extern const BsPatternGroup kBsPatternGroups[kBsPatternCount];

} // namespace vorlanta
