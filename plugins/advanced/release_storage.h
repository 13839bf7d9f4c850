#pragma once

namespace hlr::occludix {

// Empties a container and gives its storage back to the allocator. `c = {}` does not: for a
// vector it assigns an empty initializer list, which keeps the capacity.
template <class Container> void releaseStorage(Container& c) {
    Container().swap(c);
}

} // namespace hlr::occludix
