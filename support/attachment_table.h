#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace hlr {

// Native records attached to host objects. A host `moreInfoPtr` holds only 32 bits, so it
// carries a small index into this table instead of an address; 0 means "nothing attached".
// An index the table did not hand out (a host field that was non-zero to begin with)
// resolves to nothing and is never freed.
template <typename T> class AttachmentTable {
public:
    // Takes ownership; returns the index to store in the host field.
    std::int32_t attach(std::unique_ptr<T> record) {
        if (!free_.empty()) {
            const std::int32_t index = free_.back();
            free_.pop_back();
            slots_[index - 1] = std::move(record);
            return index;
        }
        slots_.push_back(std::move(record));
        return static_cast<std::int32_t>(slots_.size());
    }

    T* find(std::int32_t index) const {
        if (index < 1 || static_cast<std::size_t>(index) > slots_.size()) return nullptr;
        return slots_[index - 1].get();
    }

    // Frees the record; false when the index holds none of ours.
    bool release(std::int32_t index) {
        if (!find(index)) return false;
        slots_[index - 1].reset();
        free_.push_back(index);
        return true;
    }

    std::size_t liveCount() const { return slots_.size() - free_.size(); }

private:
    std::vector<std::unique_ptr<T>> slots_;
    std::vector<std::int32_t> free_;
};

} // namespace hlr
