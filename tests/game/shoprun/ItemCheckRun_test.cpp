// The item check against the full walk over a long run of the first shop as it ships,
// played by the bot through the game's own frame loop (the binary's GameApp with
// --headless --fast --autoplay). The check runs without its full count at a fixed
// rate, so that it hears of the moves only through the stacks' and pools' reports (and
// counts afresh only when they cannot tell). After it, on every frame, a watch walks
// the whole shop as the check did before it became incremental, and every few seconds
// seeds a breach behind the game's moves, undone a few frames later. The check must
// flag exactly the frames on which the full walk names a breach, and name the same
// breaches. Near its end the bot travels on to the second shop.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine/core/AddressSanitizer.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"
#include "game/boot/GameApp.h"
#include "game/boot/LaunchOptions.h"
#include "game/characters/ItemInvariantCheck.h"
#include "game/characters/ObjectController.h"
#include "game/level/LevelManager.h"
#include "game/service/CustomerController.h"
#include "game/service/TrashController.h"
#include "game/stations/StationController.h"
#include "support/ScratchFolder.h"
#include "support/ShopRunCase.h"
#include "support/StackAccess.h"

namespace {

using testsupport::ShopRunCase;

using pizzeria::ItemInvariantCheck;
using testsupport::CarriedStack;
using testsupport::StationStacks;

// What the watch saw; it outlives the engine, which the game destroys when it stops.
struct WalkRecord {
  long frames = 0;
  long brokenFrames = 0;  // frames on which the full walk named a breach
  int seeded = 0;
  std::vector<std::string> missed;   // named by the walk, not flagged by the check
  std::vector<std::string> extra;    // flagged by the check, nothing named by the walk
  std::vector<std::string> named;    // each breach the walk named, once, in order
  std::vector<std::string> checked;  // the check's, taken at the end
};

// A seconds' worth of frames between seeds, and how long each stays.
constexpr long kSeedEvery = 301;
constexpr long kSeedLasts = 4;

class FullWalkWatch : public engine::EngineSystem {
 public:
  explicit FullWalkWatch(engine::Engine& /*engine*/) {}
  void Watch(WalkRecord& record) { record_ = &record; }

  // After the item check.
  int order() const override { return 950; }

  void EndOfFrame(engine::Engine& engine) override {
    auto* check = engine.FindSystem<ItemInvariantCheck>();
    if (!record_ || !check || !check->enabled()) return;
    check->SetFullCountInterval(0);
    ++record_->frames;
    const std::vector<std::string> walk = ItemInvariantCheck::Find(engine);
    for (const std::string& breach : walk) {
      if (seen_.insert(breach).second) record_->named.push_back(breach);
    }
    const std::string when = "frame " + std::to_string(engine.time().frameCount()) + ": ";
    if (!walk.empty()) {
      ++record_->brokenFrames;
      if (!check->flaggedLastFrame() && record_->missed.size() < 10) record_->missed.push_back(when + walk.front());
    } else if (check->flaggedLastFrame() && record_->extra.size() < 10) {
      record_->extra.push_back(when + seedName_);
    }
    record_->checked = check->violations();

    // Seeds after the check of this frame: the next frame's check must name them.
    if (undo_ && --undoIn_ <= 0) {
      undo_();
      undo_ = nullptr;
    }
    if (!undo_ && record_->frames % kSeedEvery == 0) Seed(engine);
  }

 private:
  // Breaks the rule one way or another, in turn; keeps how to undo it.
  void Seed(engine::Engine& engine) {
    pizzeria::LevelManager* level = pizzeria::LevelManager::Instance;
    if (!level) return;
    pizzeria::StationController* server = nullptr;
    pizzeria::StationController* bin = nullptr;
    pizzeria::CustomerController* holder = nullptr;
    engine.ForEachComponent<pizzeria::StationController>([&](pizzeria::StationController* station) {
      if (!station->gameObject().activeInHierarchy()) return;
      if (!server && !station->servingObjects().empty() && station->servingObjects().back().StackObjectHandler) {
        server = station;
      }
      if (!bin && dynamic_cast<pizzeria::TrashController*>(station)) bin = station;
    });
    engine.ForEachComponent<pizzeria::CustomerController>([&](pizzeria::CustomerController* guest) {
      if (!holder && guest->gameObject().activeInHierarchy() && !guest->carryingObjects().empty()) holder = guest;
    });
    engine::GameObject* parked = nullptr;
    for (const pizzeria::AllObjects& entry : level->poolingObjects()) {
      if ((parked = entry.ObjectHandler.get())) break;
    }
    engine::GameObject* top = server ? server->servingObjects().back().StackObjectHandler.get() : nullptr;
    engine::Handle<engine::GameObject> item(top);
    auto unstack = [&engine, item] {
      engine::GameObject* object = item.get();
      if (!object) return;
      auto drop = [object](pizzeria::ItemStack& stack) {
        stack.EraseIf(
            [object](const pizzeria::StackObject& entry) { return entry.StackObjectHandler.get() == object; });
      };
      engine.ForEachComponent<pizzeria::StationController>([&](pizzeria::StationController* station) {
        drop(StationStacks::Serving(*station));
        drop(StationStacks::Receiving(*station));
      });
      engine.ForEachComponent<pizzeria::HumanController>(
          [&](pizzeria::HumanController* carrier) { drop(CarriedStack::Of(*carrier)); });
    };
    auto park = [item] {
      engine::GameObject* object = item.get();
      if (object && pizzeria::LevelManager::Instance) pizzeria::LevelManager::Instance->DestroyObject(*object);
    };

    switch (turn_++ % 5) {
      case 0:
        if (!top || !bin) return;
        seedName_ = "an item put in a second stack";
        StationStacks::Receiving(*bin).push_back({top});
        undo_ = [unstack, park] {
          unstack();
          park();
        };
        break;
      case 1:
        if (!top) return;
        seedName_ = "a pooled item left in its stack";
        level->DestroyObject(*top);
        undo_ = unstack;
        break;
      case 2:
        if (!top) return;
        seedName_ = "an item dropped out of its stack";
        StationStacks::Serving(*server).pop_back();
        undo_ = [unstack, park] {
          unstack();
          park();
        };
        break;
      case 3: {
        if (!parked) return;
        seedName_ = "a parked item switched on";
        parked->SetActive(true);
        engine::Handle<engine::GameObject> switched(parked);
        undo_ = [switched] {
          if (engine::GameObject* object = switched.get()) object->SetActive(false);
        };
        break;
      }
      case 4: {
        if (!holder) return;
        seedName_ = "an order changed under a guest";
        const pizzeria::ObjectType order = holder->_objectTypeHandler;
        holder->_objectTypeHandler =
            order == pizzeria::ObjectType::Trash ? pizzeria::ObjectType::Money : pizzeria::ObjectType::Trash;
        engine::Handle<pizzeria::CustomerController> guest(holder);
        undo_ = [guest, order] {
          if (pizzeria::CustomerController* customer = guest.get()) customer->_objectTypeHandler = order;
        };
        break;
      }
    }
    ++record_->seeded;
    undoIn_ = kSeedLasts;
  }

  WalkRecord* record_ = nullptr;
  std::set<std::string> seen_;
  std::function<void()> undo_;
  long undoIn_ = 0;
  int turn_ = 0;
  std::string seedName_ = "no seed";
};

class ItemCheckRunTest : public ::testing::TestWithParam<ShopRunCase> {};

TEST_P(ItemCheckRunTest, FlagsTheFramesTheFullWalkNamesAndNamesTheSame) {
  const ShopRunCase& c = GetParam();
  testsupport::ScratchFolder folder;
  const pizzeria::LaunchOptions options = testsupport::AutoplayRunOptions(c, folder.path());

  WalkRecord record;
  pizzeria::GameApp app(options);
  app.engine().System<FullWalkWatch>().Watch(record);
  app.Run();

  EXPECT_GE(record.frames, static_cast<long>(c.seconds * 50)) << "the watch saw too little of the run";
  EXPECT_GE(record.seeded, static_cast<int>(c.seconds / 10)) << "too few breaches were seeded";
  EXPECT_GE(record.brokenFrames, record.seeded) << "each seed breaks the rule for a frame at least";
  for (const std::string& miss : record.missed) ADD_FAILURE() << "the check missed, at " << miss;
  for (const std::string& extra : record.extra) ADD_FAILURE() << "the check flagged nothing named, at " << extra;
  EXPECT_EQ(record.checked, record.named);
}

#if ENGINE_ADDRESS_SANITIZER
INSTANTIATE_TEST_SUITE_P(Level1, ItemCheckRunTest, ::testing::Values(ShopRunCase{5, 240}),
                         [](const auto& test) { return "Seed" + std::to_string(test.param.seed); });
#else
INSTANTIATE_TEST_SUITE_P(Level1, ItemCheckRunTest, ::testing::Values(ShopRunCase{5, 2401}),
                         [](const auto& test) { return "Seed" + std::to_string(test.param.seed); });
#endif

}  // namespace
