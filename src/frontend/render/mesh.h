#pragma once
// Triangle meshes as the renderer consumes them.
#include <cstdint>
#include <vector>

#include "assets/color.h"
#include "host/math.h"

namespace sb {

// Laid out like SDL_Vertex (position, 8-bit colour, texture coordinate) so the SDL
// renderer can hand the buffer over without copying; the renderer checks the layout.
struct MeshVertex {
    float x = 0, y = 0;
    Rgba8 color;
    float u = 0, v = 0;
};

struct Mesh {
    std::vector<MeshVertex> vertices;
    std::vector<int> indices;
    void clear() {  // keeps capacity: meshes are refilled every frame
        vertices.clear();
        indices.clear();
    }
};

}  // namespace sb
