#pragma once

#include <cstdio>
#include <string>

namespace hlr::occludix {

// A per-shape progress message: format holds two %d, for the shape's number counted from 1
// (n counts from 0) and the number of shapes.
inline std::string shapeMessage(const char* format, int n, int total) {
    char text[128];
    std::snprintf(text, sizeof text, format, n + 1, total);
    return text;
}

} // namespace hlr::occludix
