#pragma once

namespace engine {

// What the last frame drew, for the benchmark and tests.
struct FrameStats {
  int meshInstances = 0;
  int meshDrawCalls = 0;
  int modelInstances = 0;  // primitives of models
  int modelDrawCalls = 0;
  int particles = 0;
  int labels = 0;
  int pictures = 0;
  int spriteDrawCalls = 0;
};

}  // namespace engine
