#pragma once

namespace testsupport {

// The test assets and the build folder of this checkout. Only TestPaths.cpp is compiled
// with their paths, so the tests compile to the same objects in any clone.
class TestPaths {
 public:
  static const char* TestAssets();
  static const char* BinaryDir();
};

}  // namespace testsupport
