#pragma once

#include <algorithm>
#include <charconv>
#include <string>

namespace hlr::flatproj {

// The note that the first edge pass attaches to edge c: "more info for edge[c]". Put together
// by hand: printf-style formatting cost more than the rest of the pass.
inline std::string edgeNote(int edge) {
    static constexpr char prefix[] = "more info for edge[";
    char text[sizeof prefix + 12]; // the prefix, an int and "]"
    char* end = std::copy(prefix, prefix + sizeof prefix - 1, text);
    end = std::to_chars(end, text + sizeof text - 1, edge).ptr;
    *end++ = ']';
    return std::string(text, end);
}

} // namespace hlr::flatproj
