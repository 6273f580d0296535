/*
 * Gives the scene tests an engine of their own, a captured log and a temporary folder for files
 * they write. Construction redirects the global log sink, points Resources at the shared test
 * assets and empties WakeLog; destruction undoes the redirection and deletes the folder. A test
 * that wants its own assets calls UseScratchAssets and writes files with WriteFile.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "SceneTestComponents.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"

namespace scenetest {

constexpr double kFrame = 1.0 / 60.0;

// The scene test assets (tests/assets/scene).
inline std::filesystem::path TestAssets() { return std::filesystem::path(PIZZERIA_TEST_ASSETS) / "scene"; }

// An engine whose assets are the scene test assets, with the log captured.
class SceneFixture : public ::testing::Test {
 protected:
  SceneFixture() {
    // Levels other than Error all land in warnings. The lambda holds this, so it must not stay
    // installed longer than the fixture lives.
    previousSink_ = engine::Log::SetSink([this](engine::LogLevel level, std::string_view text) {
      (level == engine::LogLevel::Error ? errors : warnings).emplace_back(text);
    });
    engine.System<engine::Resources>().SetRoot(TestAssets());
    // The wake log is shared by the whole process, so entries of an earlier test would otherwise
    // show up in this one.
    WakeLog().clear();
  }
  ~SceneFixture() override {
    // Must happen before the members go. They are destroyed in reverse order, the engine after
    // errors and warnings, so a message logged while the engine shuts down would otherwise be
    // written to a dead vector.
    engine::Log::SetSink(std::move(previousSink_));
    if (!scratch_.empty()) std::filesystem::remove_all(scratch_);
  }

  engine::SceneManager& scenes() { return engine.System<engine::SceneManager>(); }

  // A fresh folder that the fixture removes at the end.
  const std::filesystem::path& Scratch() {
    // Created on first use, so a test that writes nothing leaves the disk alone.
    if (scratch_.empty()) {
      const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
      // Suite, test and process id together keep tests that run in parallel processes out of each
      // other's folders.
      scratch_ = std::filesystem::temp_directory_path() / ("scene-test-" + std::string(test->test_suite_name()) + "-" +
                                                           test->name() + "-" + std::to_string(::getpid()));
      // Process ids get reused, so a folder left by an aborted run may already have this name.
      std::filesystem::remove_all(scratch_);
      std::filesystem::create_directories(scratch_);
    }
    return scratch_;
  }
  void WriteFile(const std::filesystem::path& relative, const std::string& text) {
    const auto file = Scratch() / relative;
    std::filesystem::create_directories(file.parent_path());
    // Binary mode keeps the bytes exactly as given. The temporary stream closes at the end of the
    // statement, so the file is complete when the next call reads it.
    std::ofstream(file, std::ios::binary) << text;
  }
  // Makes the scratch folder the assets folder.
  void UseScratchAssets() { engine.System<engine::Resources>().SetRoot(Scratch()); }

  void RunFrames(int count) {
    for (int i = 0; i < count; ++i) engine.RunFrame(kFrame);
  }

  engine::Engine engine{7};
  std::vector<std::string> errors;
  std::vector<std::string> warnings;

 private:
  engine::Log::Sink previousSink_;
  std::filesystem::path scratch_;
};

}  // namespace scenetest
