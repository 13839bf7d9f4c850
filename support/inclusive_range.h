#pragma once

#include <cstdint>

namespace hlr {

// The ints lower, lower + 1, ..., upper for a range-for loop; none when lower > upper. Edge
// ranges come from the host and their upper end may be INT_MAX, where `++e` after the last one
// would overflow: the count runs in 64 bits instead.
class InclusiveRange {
public:
    class Iterator {
    public:
        constexpr explicit Iterator(std::int64_t value) : value_(value) {}
        constexpr int operator*() const { return static_cast<int>(value_); }
        constexpr Iterator& operator++() {
            ++value_;
            return *this;
        }
        friend constexpr bool operator==(const Iterator&, const Iterator&) = default;

    private:
        std::int64_t value_;
    };

    constexpr InclusiveRange(int lower, int upper)
        : lower_(lower), end_(lower <= upper ? std::int64_t{upper} + 1 : lower) {}

    constexpr Iterator begin() const { return Iterator(lower_); }
    constexpr Iterator end() const { return Iterator(end_); }

private:
    std::int64_t lower_, end_;
};

} // namespace hlr
