#pragma once

#include <cstdio>
#include <string>

namespace hlr::occludix {

// One line of a stage report on the standard output stream, ended and flushed at once so
// that it shows while the run goes on.
inline void reportLine(const std::string& text) {
    std::fputs(text.c_str(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

} // namespace hlr::occludix
