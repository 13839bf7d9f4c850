#pragma once

#include "record_pool.h"

#include <algorithm>
#include <charconv>

namespace hlr::flatproj {

// The note that the first edge pass attaches to edge c: the text "more info for edge[c]", held
// by value (a string object would need an allocation for its text).
struct EdgeNote {
    char text[32]; // room for the longest, "more info for edge[-2147483648]", and its end
};

// Put together by hand: printf-style formatting cost more than the rest of the pass.
inline EdgeNote edgeNote(int edge) {
    static constexpr char prefix[] = "more info for edge[";
    EdgeNote note{};
    char* end = std::copy(prefix, prefix + sizeof prefix - 1, note.text);
    end = std::to_chars(end, note.text + sizeof note.text - 2, edge).ptr;
    end[0] = ']';
    end[1] = '\0';
    return note;
}

// The run's notes, attached by index; an index the run did not hand out is never freed.
using EdgeNotes = RecordPool<EdgeNote>;

} // namespace hlr::flatproj
