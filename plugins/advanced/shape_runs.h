#pragma once

#include <vector>

namespace hlr::occludix {

// runEnd[i] is the first position after i whose key differs from key(i), or n: the end of the
// run of equal keys that i is in. Positions from `changed` on may hold new keys; below it the
// values are recomputed until one comes out as it was, since each depends only on the next.
template <typename KeyOf>
void updateRunEnds(std::vector<int>& runEnd, int n, int changed, KeyOf key) {
    runEnd.resize(n);
    for (int i = n - 1; i >= 0; --i) {
        const int end = i + 1 < n && key(i + 1) == key(i) ? runEnd[i + 1] : i + 1;
        if (i < changed && runEnd[i] == end) break;
        runEnd[i] = end;
    }
}

} // namespace hlr::occludix
