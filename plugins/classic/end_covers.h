#pragma once

#include "covering_faces.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

namespace hlr::edgewalk {

// Ray-cast counts kept for the two end pieces of every edge, so that each is cast once. A scene
// has many edges and counts are small: each is kept in 16 bits, the rare one that does not fit
// aside at full width.
class EndCovers {
public:
    explicit EndCovers(int edgeCount) : kept_(static_cast<std::size_t>(std::max(0, edgeCount))) {}

    bool holds(int e) const { return e >= 0 && e < static_cast<int>(kept_.size()); }

    // The count kept for end 0 (the first piece) or 1 (the last) of edge e, if any.
    std::optional<CoverCount> find(int e, int end) const {
        const Kept& k = kept_[e][end];
        if (k.certain == kNotKept) return std::nullopt;
        if (k.certain == kWide) return wide_.at(key(e, end));
        return CoverCount{k.certain, k.possible};
    }

    void keep(int e, int end, const CoverCount& cover) {
        Kept& k = kept_[e][end];
        if (narrow(cover.certain) && narrow(cover.possible)) {
            k = {static_cast<std::int16_t>(cover.certain),
                 static_cast<std::int16_t>(cover.possible)};
            return;
        }
        k = {kWide, kWide};
        wide_[key(e, end)] = cover;
    }

private:
    static constexpr std::int16_t kNotKept = -2;
    static constexpr std::int16_t kWide = -3;
    struct Kept {
        std::int16_t certain = kNotKept;
        std::int16_t possible = kNotKept;
    };
    // Counts are -1 (the scene cannot be read) or more.
    static bool narrow(int v) { return v >= -1 && v <= INT16_MAX; }
    static std::size_t key(int e, int end) { return 2 * static_cast<std::size_t>(e) + end; }

    std::vector<std::array<Kept, 2>> kept_;
    std::unordered_map<std::size_t, CoverCount> wide_;
};

} // namespace hlr::edgewalk
