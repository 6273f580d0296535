#pragma once

namespace engine {

// How the mesh pass shades: lit surfaces (one directional light over a sky and
// ground ambient), soft round shadow blobs on the floor (a plane, darkest in the
// middle), or particles (a quad facing the camera, a soft unlit disc).
enum class MeshLook : int { Lit = 0, ShadowBlob = 1, Particle = 2 };

}  // namespace engine
