#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace hlr {

// A plug-in's records attached to host objects, kept by value in blocks: a scene has one per
// edge (and per triangle), so a separate allocation for each would cost more than the record.
// A host `moreInfoPtr` carries the record's index (1, 2, ...; 0 means "nothing attached");
// released indices are handed out again, the last released first. An index the pool did not
// hand out (a host field that was non-zero to begin with) resolves to nothing and is never
// freed. Records never move, so pointers to them stay valid while they are attached.
template <typename T> class RecordPool {
public:
    // A fresh record and the index to store in the host field.
    std::int32_t attach(T*& record) {
        std::int32_t index;
        if (!free_.empty()) {
            index = free_.back();
            free_.pop_back();
        } else {
            if (size_ % kBlock == 0) blocks_.push_back(std::make_unique<T[]>(kBlock));
            live_.push_back(false);
            index = static_cast<std::int32_t>(++size_);
        }
        record = &slot(index);
        live_[index - 1] = true;
        return index;
    }

    // A record holding value, and the index to store in the host field.
    std::int32_t attach(T value) {
        T* record = nullptr;
        const std::int32_t index = attach(record);
        *record = std::move(value);
        return index;
    }

    T* find(std::int32_t index) const {
        if (index < 1 || static_cast<std::size_t>(index) > size_ || !live_[index - 1])
            return nullptr;
        return &slot(index);
    }

    // Frees what the record owns and makes its index free; false when the index holds none of
    // ours.
    bool release(std::int32_t index) {
        if (!find(index)) return false;
        slot(index) = T();
        live_[index - 1] = false;
        free_.push_back(index);
        return true;
    }

    std::size_t liveCount() const { return size_ - free_.size(); }

private:
    static constexpr std::size_t kBlock = 1024;
    T& slot(std::int32_t index) const {
        const std::size_t i = static_cast<std::size_t>(index) - 1;
        return blocks_[i / kBlock][i % kBlock];
    }

    std::vector<std::unique_ptr<T[]>> blocks_;
    std::vector<bool> live_;
    std::size_t size_ = 0;
    std::vector<std::int32_t> free_;
};

} // namespace hlr
