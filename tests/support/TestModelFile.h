#pragma once

#include <cstdint>
#include <vector>

namespace testsupport {

// A small binary glTF model written with tinygltf, for the loader's tests:
//  - "Arm", a flat strip along +x from 0 to 2 (0.5 wide, red), skinned: its x = 0 end
//    to the joint "root" at the origin, its x = 2 end to the joint "hand" at x = 1;
//    "hand_socket" is a child of "hand";
//  - "Cup", a flat green square (0.5 wide, at y = 0.5, centred on x = -1) with the
//    morph target "fill" that lifts it by 0.5;
//  - clips "idle" (still, 1 s), "wave" (the hand turns 90 degrees about +y over 1 s)
//    and "run" (the hand turns -90 degrees over 0.5 s).
struct TestModelOptions {
  bool jointPastSkin = false;  // a vertex names a joint the skin does not have
  bool loopedParents = false;  // two nodes are each other's parent
};
std::vector<std::uint8_t> TestModelGlb(const TestModelOptions& options = {});

}  // namespace testsupport
