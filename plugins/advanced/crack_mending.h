#pragma once
// Pieces of one plane polygon, as a subdivision leaves them, meet along sides they share. Each
// piece was rounded to the clipper's grid on its own, and corners where pieces meet were computed
// more than once: a corner of one lies a little off the other's side (a T), or near but not on
// the other's corner. Their union would then keep a hairline crack between the pieces, whose
// sides would count as outline.

#include <polyclipping/clipper.hpp>

namespace hlr::occludix {

// Moves every corner of `later` that lies within a few grid steps of a corner of `earlier` onto
// that corner, then makes every corner of either that lies on a side of the other, within the
// same distance, a corner of that side too: the sides the pieces share then cancel in a union.
void alignTouchingPieces(ClipperLib::Paths& earlier, ClipperLib::Paths& later);

} // namespace hlr::occludix
