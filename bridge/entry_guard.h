#pragma once

#include <exception>

namespace hlr {

// Runs an entry point's body so that no C++ exception reaches the JVM: memory exhaustion
// (or anything else thrown by the standard library) becomes the given failure value after
// the body's owned resources have been released by unwinding.
template <typename Result, typename Body>
Result guardedEntry(Result failure, Body&& body) noexcept {
    try {
        return body();
    } catch (...) {
        return failure;
    }
}

template <typename Body> void guardedEntry(Body&& body) noexcept {
    try {
        body();
    } catch (...) {
    }
}

} // namespace hlr
