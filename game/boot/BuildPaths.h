#pragma once

namespace pizzeria {

// The checkout this program was built from. Its folders are compiled into
// BuildPaths.cpp alone, so every other file compiles to the same object in any clone
// and a fresh clone is served from the compiler cache.
class BuildPaths {
 public:
  // The shipped assets folder, for the game's fallback and for the tests and tools.
  static const char* SourceAssets();
};

}  // namespace pizzeria
