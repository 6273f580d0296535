/*
 * Names each folder after the running test, the process id and a counter, so that parallel test
 * processes and several folders in one test do not collide.
 */
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <sstream>

namespace testsupport {

ScratchFolder::ScratchFolder() {
  static std::atomic<int> counter{0};
  std::string name = "pizzeria-test";
  if (const auto* test = ::testing::UnitTest::GetInstance()->current_test_info()) {
    name += std::string("-") + test->test_suite_name() + "-" + test->name();
  }
  // Parameterised tests have slashes in their names, which would otherwise create nested folders.
  for (char& c : name) {
    if (c == '/') c = '_';
  }
  name += "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
  path_ = std::filesystem::temp_directory_path() / name;
  // Process ids come round again, so an earlier run's folder may still exist.
  std::filesystem::remove_all(path_);
  std::filesystem::create_directories(path_);
}

ScratchFolder::~ScratchFolder() {
  // With an error code a failed removal does not throw out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

void ScratchFolder::Write(const std::string& relative, const std::string& text) const {
  const auto file = path_ / relative;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

std::string ScratchFolder::Read(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace testsupport
