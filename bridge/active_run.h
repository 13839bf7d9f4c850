#pragma once

#include "scene_bridge.h"

#include <memory>
#include <mutex>

namespace hlr {

// The one run a plug-in may have at a time, and the bridge that a cancellation request
// from another host thread reaches. Claiming the slot is atomic, and a cancel never
// touches a bridge that is being destroyed.
class ActiveRun {
public:
    // Sets the active bridge's cancellation flag; false when no bridge is active.
    bool cancel() {
        std::lock_guard lock(mutex_);
        if (!bridge_) return false;
        bridge_->setCancelled(true);
        return true;
    }

private:
    friend class RunScope;
    std::mutex mutex_;
    bool busy_ = false;
    SceneBridge* bridge_ = nullptr;
};

// Holds the slot of ActiveRun for one call of runHiddenLineRemoval and owns its bridge.
class RunScope {
public:
    explicit RunScope(ActiveRun& run) : run_(run) {
        std::lock_guard lock(run_.mutex_);
        if (!run_.busy_) acquired_ = run_.busy_ = true;
    }
    ~RunScope() {
        if (!acquired_) return;
        closeBridge();
        std::lock_guard lock(run_.mutex_);
        run_.busy_ = false;
    }
    RunScope(const RunScope&) = delete;
    RunScope& operator=(const RunScope&) = delete;

    // False when another run of the same plug-in holds the slot.
    bool acquired() const { return acquired_; }

    SceneBridge& openBridge(JNIEnv* env, jobject host) {
        bridge_ = std::make_unique<SceneBridge>(env, host);
        std::lock_guard lock(run_.mutex_);
        run_.bridge_ = bridge_.get();
        return *bridge_;
    }
    // Unpublishes the bridge, then destroys it.
    void closeBridge() {
        {
            std::lock_guard lock(run_.mutex_);
            run_.bridge_ = nullptr;
        }
        bridge_.reset();
    }

private:
    ActiveRun& run_;
    bool acquired_ = false;
    std::unique_ptr<SceneBridge> bridge_;
};

} // namespace hlr
