/*
 * Builds the achievement list once from code, as a dimmed cover with a panel, one row for each
 * entry and a close button. Show reads the stored progress while it makes the rows and nothing
 * refreshes them later, so progress made while the screen is open appears at the next Show. The
 * component sits on the cover, which is why Close removes everything by destroying its own object.
 */
#include "game/ui/AchievementsScreen.h"

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/services/SocialController.h"
#include "game/ui/CodeBuiltUi.h"

namespace pizzeria {
namespace {

// The distance between row centres: rows are 116 high, so 14 stays free between them.
constexpr float kRowHeight = 130;
constexpr int kUnlockedProgress = 100;

void AddRow(engine::GameObject& panel, int index, const AchievementModel& model, int progress) {
  const bool stepped = model.AchievementType == AchievementType::Increment;
  // A stepped achievement is measured against its own step count, any other against 100. With a
  // stored progress of 50, one with 50 steps is lit and a plain one is not.
  const bool unlocked = stepped ? progress >= model.totalIncrementStepCount : progress >= kUnlockedProgress;
  // Measured from the panel's top edge to the row's centre. Index 0 lies at -250 and index 7 at
  // -1160, whose lower edge at -1218 still fits the panel's 1380; a longer list needs a taller
  // panel.
  const float y = -250 - index * kRowHeight;
  engine::GameObject& row = CodeBuiltUi::Box(panel, "Row " + std::to_string(index), {0.5f, 1.0f}, {0, y}, {780, 116});
  CodeBuiltUi::Picture(row, "", unlocked ? engine::Color{1, 0.96f, 0.82f, 1} : engine::Color{0.93f, 0.94f, 0.96f, 1});
  engine::GameObject& star = CodeBuiltUi::Box(row, "Star", {0, 0.5f}, {70, 0}, {86, 86});
  CodeBuiltUi::Picture(star, "icons/star",
                       unlocked ? engine::Color{1, 0.78f, 0.15f, 1} : engine::Color{0.55f, 0.58f, 0.65f, 0.4f});
  engine::GameObject& title = CodeBuiltUi::Box(row, "Title", {0.5f, 0.5f}, {10, 0}, {480, 110});
  CodeBuiltUi::Label(title, CodeBuiltUi::Localized(model.titleKey), 44, engine::TextAlignment::Left,
                     engine::Color{0.24f, 0.24f, 0.24f, 1});
  if (stepped) {
    engine::GameObject& steps = CodeBuiltUi::Box(row, "Steps", {1, 0.5f}, {-80, 0}, {130, 90});
    CodeBuiltUi::Label(steps, std::to_string(progress) + "/" + std::to_string(model.totalIncrementStepCount), 44,
                       engine::TextAlignment::Center, engine::Color{0.3f, 0.35f, 0.45f, 1});
  }
}

}  // namespace

AchievementsScreen& AchievementsScreen::Show(engine::GameObject& screen) {
  engine::GameObject& back = CodeBuiltUi::Cover(screen, "Achievements Screen");
  CodeBuiltUi::Picture(back, "", engine::Color{0.043f, 0.063f, 0.125f, 0.72f});
  auto& self = back.AddComponent<AchievementsScreen>();

  engine::GameObject& panel = CodeBuiltUi::Box(back, "Panel", {0.5f, 0.5f}, {0, 0}, {880, 1380});
  CodeBuiltUi::Picture(panel, "icons/panel", engine::Color{1, 1, 1, 1});
  engine::GameObject& title = CodeBuiltUi::Box(panel, "Title", {0.5f, 1}, {0, -100}, {700, 110});
  CodeBuiltUi::Label(title, CodeBuiltUi::Localized("ACHIEVEMENTS"), 76, engine::TextAlignment::Center,
                     engine::Color{1, 1, 1, 1}, "Type1");
  int index = 0;
  // Rows follow the order in which the list is iterated.
  for (const auto& [name, model] : SocialController::AchievementList()) {
    AddRow(panel, index++, model, SocialController::StoredProgress(name));
  }
  engine::GameObject& close = CodeBuiltUi::Box(panel, "Close", {1, 1}, {30, 30}, {130, 130});
  CodeBuiltUi::Picture(close, "icons/close", engine::Color{1, 1, 1, 1});
  // The click holds a handle, not a reference, so it does nothing once the screen has been
  // destroyed.
  const engine::Handle<AchievementsScreen> handle(&self);
  CodeBuiltUi::Clickable(close, [handle] {
    if (AchievementsScreen* shown = handle.get()) shown->Close();
  });
  return self;
}

void AchievementsScreen::Close() { engine().Destroy(gameObject()); }

ENGINE_REGISTER_COMPONENT(AchievementsScreen)

}  // namespace pizzeria
