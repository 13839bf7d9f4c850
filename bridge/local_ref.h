#pragma once

#include <jni.h>

#include <utility>

namespace hlr {

// A JNI local reference that its holder owns: released when the holder goes out of scope,
// unless it was handed over with release(). A null reference is never passed to JNI.
template <typename Ref = jobject> class LocalRef {
public:
    LocalRef(JNIEnv* env, Ref ref) : env_(env), ref_(ref) {}
    ~LocalRef() {
        if (ref_) env_->DeleteLocalRef(ref_);
    }
    LocalRef(LocalRef&& other) noexcept : env_(other.env_), ref_(std::exchange(other.ref_, {})) {}
    LocalRef(const LocalRef&) = delete;
    LocalRef& operator=(const LocalRef&) = delete;
    LocalRef& operator=(LocalRef&&) = delete;

    Ref get() const { return ref_; }
    explicit operator bool() const { return ref_ != nullptr; }
    // Hands the reference over: the caller releases it from now on.
    Ref release() { return std::exchange(ref_, {}); }

private:
    JNIEnv* env_;
    Ref ref_;
};

} // namespace hlr
