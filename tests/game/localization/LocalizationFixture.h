/*
 * Gives the localization tests an engine that reads its assets from a scratch folder and a device
 * whose locale they can set. SetUp points the resources at the folder and installs the headless
 * device; a test then writes its files and locale, creates the controller and drives frames by
 * hand. The language override is static state shared by all tests, so it is cleared both before
 * and after each one.
 */
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/device/DeviceFactsHeadless.h"
#include "engine/device/DeviceFactsSystem.h"
#include "engine/scene/Resources.h"
#include "game/localization/LocalizationController.h"

namespace pizzeria::testing {

// Keeps the warnings and errors written while it lives.
class LogCapture {
 public:
  // The sink keeps a pointer to this object, so a capture must stay where it was built. Nested
  // captures must end in reverse order, because each puts back the sink it found.
  LogCapture() {
    previous_ = engine::Log::SetSink([this](engine::LogLevel level, std::string_view text) {
      if (level != engine::LogLevel::Message) lines.emplace_back(text);
    });
  }
  ~LogCapture() { engine::Log::SetSink(previous_); }
  bool Contains(std::string_view part) const {
    for (const auto& line : lines) {
      if (line.find(part) != std::string::npos) return true;
    }
    return false;
  }
  std::vector<std::string> lines;

 private:
  engine::Log::Sink previous_;
};

// An engine whose assets are a scratch folder and whose device speaks a chosen locale.
class LocalizationFixture : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;

  void SetUp() override {
    // Process id and counter together keep the folders apart, both between tests of one run and
    // between test programs running at the same time.
    static int folderCount = 0;
    root_ = std::filesystem::temp_directory_path() /
            ("pizzeria-l10n-" + std::to_string(::getpid()) + "-" + std::to_string(folderCount++));
    std::filesystem::create_directories(root_);
    engine_.System<engine::Resources>().SetRoot(root_);
    // The engine takes ownership of the device; device_ only points to it and is valid as long as
    // engine_ lives.
    device_ = &engine_.System<engine::DeviceFactsSystem>().Install(std::make_unique<engine::DeviceFactsHeadless>());
    LocalizationController::SetLanguageOverride("");
  }

  void TearDown() override {
    LocalizationController::SetLanguageOverride("");
    std::error_code ignored;
    // The overload with an error code does not throw, so a folder that cannot be removed does not
    // fail the test.
    std::filesystem::remove_all(root_, ignored);
  }

  void WriteAsset(const std::string& path, const std::string& text) {
    const auto file = root_ / path;
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream closes at the end of the statement, so the file is complete before
    // anything reads it.
    std::ofstream(file) << text;
  }
  void WritePackage(const std::string& code, const std::string& json) {
    WriteAsset("Localization/LanguagePackages/" + code + ".json", json);
  }
  // A font resource and the styles named, each with its own size so that styles can be told apart.
  void WriteFont(const std::string& fontName, const std::vector<int>& styleNumbers) {
    WriteAsset("Localization/Fonts/" + fontName + "/FontAsset.json",
               R"({"family": "Test Sans", "regular": "TestSans-Regular.ttf", "bold": "TestSans-Bold.ttf"})");
    for (int n : styleNumbers) {
      WriteAsset("Localization/Fonts/" + fontName + "/Materials/Type" + std::to_string(n) + ".json",
                 R"({"size": )" + std::to_string(10 + n) + "}");
    }
  }
  void WriteAllStyles(const std::string& fontName) { WriteFont(fontName, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}); }

  void SetLocale(std::string language, std::string region, std::string script = "") {
    device_->SetLocale({std::move(language), std::move(region), std::move(script)});
  }

  LocalizationController& CreateController() {
    auto& object = scene().CreateGameObject("Localization");
    return object.AddComponent<LocalizationController>();
  }

  // Runs frames until the fonts have loaded; fails the test if they never do.
  void RunUntilFontsLoaded(const LocalizationController& controller) {
    // The limit of 600 frames is ten seconds of game time at 60 frames a second.
    for (int frame = 0; frame < 600 && !controller.CompletedFontLoading(); ++frame) engine_.RunFrame(kFrame);
    // An ASSERT leaves only this helper, so the calling test is marked as failed but carries on.
    ASSERT_TRUE(controller.CompletedFontLoading());
  }
  void RunFrames(int count) {
    for (int i = 0; i < count; ++i) engine_.RunFrame(kFrame);
  }

  // Created on first use, then shared, so the controller and the labels of a test live in the same
  // scene.
  engine::Scene& scene() {
    if (!scene_) scene_ = &engine_.CreateScene("start");
    return *scene_;
  }

  engine::Engine engine_;
  engine::DeviceFactsHeadless* device_ = nullptr;
  std::filesystem::path root_;

 private:
  engine::Scene* scene_ = nullptr;
};

}  // namespace pizzeria::testing
