#pragma once
// Ear clipping of simple polygons into triangles.
#include <cstdint>
#include <span>
#include <vector>

#include "host/math.h"

namespace sb {

// Writes triangles as index triples into `ring` (either winding, concave allowed).
// Returns false (with a best-effort fan in `out`) when the ring is not a simple polygon.
// Quadratic to cubic in the point count: sprites triangulate once when loaded, since an
// affine map (rotation, scale, mirror) keeps a triangulation valid.
bool triangulate(std::span<const Vec2> ring, std::vector<std::uint16_t>& out);

}  // namespace sb
