/*
 * Opens offscreen front ends on an engine and checks what they pass on in both directions: the
 * window's shape to the device facts, SDL's queued events to the engine, and a picture of the
 * frame to the data folder. A frame runs in the order BeginFrame, RunFrame, Present. The front end
 * installs its own parts in the engine while it is open and must put the headless ones back when
 * destroyed, so the engine is declared first and outlives it.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include <SDL2/SDL.h>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/device/DeviceFactsHeadless.h"
#include "engine/device/DeviceFactsSystem.h"
#include "engine/platform/FrontEnd.h"
#include "engine/platform/Window.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/storage/DataFolder.h"
#include "engine/ui/FallbackTextMeasurer.h"
#include "engine/ui/UiSystem.h"
#include "support/OffscreenFrontEnd.h"
#include "support/ScratchFolder.h"

namespace {

TEST(FrontEnd, ShowsThePortraitGameScreenOfTheWindowToTheGame) {
  engine::Engine engine;
  std::string error;
  auto front = testsupport::OpenOffscreenFrontEnd(engine, 540, 1170, error);
  ASSERT_TRUE(front) << error;
  const glm::ivec2 drawable = front->window().drawableSize();
  // The whole window is game screen here, because 540 to 1170 is 9:19.5 and lies between the 9:16
  // and 9:21 limits of the letterbox.
  EXPECT_EQ(engine.System<engine::DeviceFactsSystem>().facts().screenSize(), drawable);
  EXPECT_GT(front->window().dpi(), 0);

  // A landscape window keeps a portrait game screen between bars.
  front->window().Resize(1200, 600);
  const glm::ivec2 wide = front->window().drawableSize();
  const glm::ivec2 screen = engine.System<engine::DeviceFactsSystem>().facts().screenSize();
  EXPECT_EQ(screen.y, wide.y);
  // The full height is kept and the width follows from 9:16. At 600 pixels of height that is
  // 337.5, so the tolerance leaves room for rounding to a whole pixel. The cast prevents an
  // integer division, which would give 0.
  EXPECT_NEAR(static_cast<double>(screen.x) / screen.y, 9.0 / 16.0, 0.01);

  // A resolution the game asks for wins over the window's shape.
  engine.System<engine::DeviceFactsSystem>().facts().SetResolution(360, 780, false);
  EXPECT_EQ(engine.System<engine::DeviceFactsSystem>().facts().screenSize(), glm::ivec2(360, 780));
}

TEST(FrontEnd, F12WritesAScreenshotIntoTheDataFolder) {
  testsupport::ScratchFolder folder;
  // Set before the front end opens, so that the screenshot lands in this test's own folder.
  engine::DataFolder::SetCurrent(folder.path());
  engine::Engine engine;
  std::string error;
  auto front = testsupport::OpenOffscreenFrontEnd(engine, 270, 585, error);
  ASSERT_TRUE(front) << error;
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.scancode = SDL_SCANCODE_F12;
  // Goes through SDL's own queue instead of straight to a handler, so BeginFrame has to fetch it.
  SDL_PushEvent(&key);
  front->BeginFrame();
  engine.RunFrame(1.0 / 60.0);
  // The key press only asks for the picture; the file is looked for after Present, when the frame
  // has been drawn.
  front->Present();
  int pictures = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    if (entry.path().extension() == ".png" && entry.path().filename().string().starts_with("screenshot-")) ++pictures;
  }
  EXPECT_EQ(pictures, 1);
  engine::DataFolder::SetCurrent({});
}

TEST(FrontEnd, ScreenshotNamesNeverOverwriteAnEarlierOne) {
  testsupport::ScratchFolder folder;
  const auto first = engine::FrontEnd::ScreenshotName(folder.path());
  // Asking for a name creates no file, so the first name has to be occupied before the second call
  // can be expected to avoid it.
  folder.Write(first.filename().string(), "taken");
  const auto second = engine::FrontEnd::ScreenshotName(folder.path());
  EXPECT_NE(first, second);
  EXPECT_EQ(second.extension(), ".png");
}

TEST(FrontEnd, ClosingTheWindowStopsTheGame) {
  engine::Engine engine;
  std::string error;
  auto front = testsupport::OpenOffscreenFrontEnd(engine, 270, 585, error);
  ASSERT_TRUE(front) << error;
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  // BeginFrame alone must pass the quit on; no engine frame is run.
  front->BeginFrame();
  EXPECT_TRUE(engine.quitRequested());
}

TEST(FrontEnd, GivesTheEngineItsHeadlessStandInsBackWhenItCloses) {
  engine::Engine engine;
  std::string error;
  {
    // The front end lives only inside these braces, so the checks after them see the engine as its
    // destruction leaves it.
    auto front = testsupport::OpenOffscreenFrontEnd(engine, 270, 585, error, /*audio=*/true);
    ASSERT_TRUE(front) << error;
    EXPECT_TRUE(front->hasSound());
    // A null cast means that some other measurer is installed while the front end is open; after
    // the block the same cast must succeed again.
    EXPECT_EQ(dynamic_cast<const engine::FallbackTextMeasurer*>(&engine.System<engine::UiSystem>().textMeasurer()),
              nullptr);
  }
  EXPECT_NE(dynamic_cast<const engine::FallbackTextMeasurer*>(&engine.System<engine::UiSystem>().textMeasurer()),
            nullptr);
  EXPECT_NE(dynamic_cast<engine::NullAudioBackend*>(&engine.System<engine::AudioSystem>().backend()), nullptr);
  EXPECT_NE(dynamic_cast<engine::DeviceFactsHeadless*>(&engine.System<engine::DeviceFactsSystem>().facts()), nullptr);
  EXPECT_FALSE(engine.System<engine::GlRenderer>().ready());
  engine.RunFrame(1.0 / 60.0);  // frames after the front end draw nothing and do not crash
}

}  // namespace
