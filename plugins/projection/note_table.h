#pragma once

#include "edge_note.h"

#include <cstdint>
#include <vector>

namespace hlr::flatproj {

// The edge notes of a run, attached by index as an AttachmentTable hands indices out (1, 2, ...;
// 0 means "nothing attached"; released indices again, the last released first), but kept by
// value: the first edge pass attaches one note per edge, and an allocation for each cost more
// than the note. An index the table did not hand out resolves to nothing and is never freed.
class NoteTable {
public:
    std::int32_t attach(const EdgeNote& note) {
        if (!free_.empty()) {
            const std::int32_t index = free_.back();
            free_.pop_back();
            notes_[static_cast<std::size_t>(index) - 1] = note;
            live_[static_cast<std::size_t>(index) - 1] = true;
            return index;
        }
        notes_.push_back(note);
        live_.push_back(true);
        return static_cast<std::int32_t>(notes_.size());
    }

    const EdgeNote* find(std::int32_t index) const {
        if (index < 1 || static_cast<std::size_t>(index) > notes_.size() ||
            !live_[static_cast<std::size_t>(index) - 1])
            return nullptr;
        return &notes_[static_cast<std::size_t>(index) - 1];
    }

    // False when the index holds none of ours.
    bool release(std::int32_t index) {
        if (!find(index)) return false;
        live_[static_cast<std::size_t>(index) - 1] = false;
        free_.push_back(index);
        return true;
    }

    std::size_t liveCount() const { return notes_.size() - free_.size(); }

private:
    std::vector<EdgeNote> notes_;
    std::vector<bool> live_;
    std::vector<std::int32_t> free_;
};

} // namespace hlr::flatproj
