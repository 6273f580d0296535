/*
 * Returns the two build-time path macros as plain C strings.
 */
#include "support/TestPaths.h"

namespace testsupport {

const char* TestPaths::TestAssets() { return PIZZERIA_TEST_ASSETS; }
const char* TestPaths::BinaryDir() { return PIZZERIA_BINARY_DIR; }

}  // namespace testsupport
