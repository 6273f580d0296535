// The shipped start scene from the first frame: the intro's four seconds, the boot
// progress, the shop the save names, the services kept across scene changes, shop
// changes through the cut scene, the screen-density limit and the bounded waits on
// services that never answer.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/device/DeviceFactsHeadless.h"
#include "engine/device/DeviceFactsSystem.h"
#include "engine/nav/NavigationWorld.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/video/VideoPlayer.h"
#include "game/ads/AdsController.h"
#include "game/autoplay/AutoplayBot.h"
#include "game/boot/Protector.h"
#include "game/boot/SafeObjectDestroyer.h"
#include "game/boot/SceneController.h"
#include "game/boot/StartSceneController.h"
#include "game/localization/LocalizationController.h"
#include "game/persistence/DatabaseController.h"
#include "game/persistence/PlayerPrefsManager.h"
#include "game/services/AppEventsController.h"
#include "game/services/GamingServicesController.h"
#include "support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

const fs::path kShipped = PIZZERIA_SOURCE_ASSETS;
const fs::path kTestAssets = PIZZERIA_TEST_ASSETS;
constexpr double kFrame = 1.0 / 60.0;

// A test shop: asks the scene controller to travel to `target` after `delay` seconds.
class TravelAsker : public engine::Component {
 public:
  std::string target;
  double delay = 1;
  bool asked = false;

  void Update() override {
    if (asked || engine().time().time() < startedAt_ + delay) return;
    asked = true;
    pizzeria::SceneController::Instance->Load(target, false);
  }
  void Start() override { startedAt_ = engine().time().time(); }

  static void RegisterFields(engine::FieldTable<TravelAsker>& t) {
    t.Field("target", &TravelAsker::target).Field("delay", &TravelAsker::delay);
  }

 private:
  double startedAt_ = 0;
};

// Game services whose start-up never ends.
class StuckGamingServices : public pizzeria::GamingServicesController {
 public:
  void Start() override {}
  static void RegisterFields(engine::FieldTable<StuckGamingServices>&) {}
};

// An advertisement system that never says which advertisements to wait for.
class SilentAds : public pizzeria::AdsController {
 public:
  void StartAdSystem() override {}
  static void RegisterFields(engine::FieldTable<SilentAds>&) {}
};

const bool kRegistered = [] {
  auto& registry = engine::ComponentRegistry::Instance();
  registry.Register<TravelAsker>("TravelAsker");
  registry.Register<StuckGamingServices>("StuckGamingServices");
  registry.Register<SilentAds>("SilentAds");
  return true;
}();

Json Component(const std::string& type, Json fields = Json::object()) {
  return Json{{"type", type}, {"fields", std::move(fields)}};
}

// A small shop of its own: the destroyer, a camera, and a traveller when asked.
Json TestShop(const std::string& travelTo = "") {
  Json objects = Json::array();
  objects.push_back({{"name", "Safe Object Destroyer"}, {"components", {Component("SafeObjectDestroyer")}}});
  objects.push_back({{"name", "Main Camera"}, {"components", {Component("Camera")}}});
  if (!travelTo.empty()) {
    objects.push_back(
        {{"name", "Travel"}, {"components", {Component("TravelAsker", {{"target", travelTo}, {"delay", 1.0}})}}});
  }
  return Json{{"objects", objects}};
}

// Replaces every component of one type in a scene file's objects.
void ReplaceComponent(Json& objects, const std::string& type, const Json& replacement) {
  for (Json& object : objects) {
    if (object.contains("components")) {
      for (Json& component : object["components"]) {
        if (component["type"] == type) component = replacement;
      }
    }
    if (object.contains("children")) ReplaceComponent(object["children"], type, replacement);
  }
}

// The shipped assets with a few test scenes and videos beside them: the shipped
// folders are linked, the scenes and videos folders are the test's own.
class StartScene : public ::testing::Test {
 protected:
  StartScene() {
    previousSink_ = engine::Log::SetSink([this](engine::LogLevel level, std::string_view text) {
      (level == engine::LogLevel::Message ? messages : problems).emplace_back(text);
    });
    fs::create_directories(assets());
    for (const auto& entry : fs::directory_iterator(kShipped)) {
      const std::string name = entry.path().filename().string();
      if (name == "scenes" || name == "video") continue;
      fs::create_directory_symlink(entry.path(), assets() / name);
    }
    fs::create_directories(assets() / "scenes");
    fs::create_directories(assets() / "video");
    for (const char* scene : {"start", "CutScene", "level-1"}) {
      fs::create_symlink(kShipped / "scenes" / (std::string(scene) + ".json"),
                         assets() / "scenes" / (std::string(scene) + ".json"));
    }
    if (fs::exists(kShipped / "video")) {
      for (const auto& entry : fs::directory_iterator(kShipped / "video")) {
        fs::create_symlink(entry.path(), assets() / "video" / entry.path().filename());
      }
    }
    fs::copy_file(kTestAssets / "video/short.mp4", assets() / "video/short.mp4");
    folder_.Write("assets/video/broken.mp4", "these bytes are not a video");
    WriteScene("level-2", TestShop());
    WriteScene("test-room", TestShop());

    pizzeria::DatabaseController::SetDataFolder(folder_ / "data");
    fs::create_directories(folder_ / "data");
    save = pizzeria::DatabaseController::NewGameData();
    engine.System<engine::Resources>().SetRoot(assets());
    engine.System<engine::PhysicsWorld>().LoadSettings(kShipped / "config/physics.json");
    engine.System<engine::NavigationWorld>().LoadSettings(kShipped / "config/navigation.json");
  }

  ~StartScene() override {
    engine::Log::SetSink(std::move(previousSink_));
    pizzeria::DatabaseController::SetDataFolder({});
  }

  fs::path assets() const { return folder_ / "assets"; }

  void WriteScene(const std::string& name, const Json& scene) const {
    folder_.Write("assets/scenes/" + name + ".json", scene.dump(1));
  }

  // The shipped start scene as JSON, for the tests that change a part of it.
  static Json ShippedStart() {
    std::ifstream in(kShipped / "scenes/start.json");
    return Json::parse(in);
  }

  // Boots from the shipped start scene (or a changed copy) over the save.
  // The player has given an age before, unless told: the boot does not stop at the question.
  void Boot(const Json* changed = nullptr, float userAge = 30) {
    pizzeria::PlayerPrefsManager::SaveData(pizzeria::DataKey::UserAge, userAge);
    ASSERT_TRUE(pizzeria::DatabaseController::WriteGameData(save));
    auto& scenes = engine.System<engine::SceneManager>();
    std::vector<engine::SceneError> errors;
    engine::Scene* start =
        changed ? scenes.LoadSceneFromJson("start", *changed, "start.json", engine::LoadSceneMode::Single, &errors)
                : scenes.LoadScene("start", engine::LoadSceneMode::Single, &errors);
    for (const auto& e : errors) ADD_FAILURE() << e.ToString();
    ASSERT_NE(start, nullptr);
    ASSERT_NE(pizzeria::SceneController::Instance, nullptr);
  }

  // Runs frames until the condition holds or the game time passes `limit`.
  bool RunUntil(const std::function<bool()>& condition, double limit = 30) {
    while (!condition()) {
      if (engine.time().time() > limit) return false;
      engine.RunFrame(kFrame);
    }
    return true;
  }
  void RunSeconds(double seconds) {
    const double until = engine.time().time() + seconds;
    RunUntil([&] { return engine.time().time() >= until - 1e-9; }, until + 1);
  }

  std::string ActiveScene() {
    const engine::Scene* active = engine.System<engine::SceneManager>().activeScene();
    return active ? active->name() : "";
  }
  bool Loaded(const std::string& name) { return engine.System<engine::SceneManager>().GetSceneByName(name); }
  bool ShopOpen(const std::string& name) {
    return ActiveScene() == name && pizzeria::SceneController::Instance &&
           !pizzeria::SceneController::Instance->isLoading();
  }
  double IntroEnd() const {
    for (const auto& line : messages) {
      if (line.starts_with("intro ended after ")) return std::stod(line.substr(18));
    }
    return -1;
  }
  static std::string SavedScene() { return pizzeria::DatabaseController::GetDataFromLocal<std::string>("activeScene"); }

  engine::Engine engine{3};
  pizzeria::GameData save;
  std::vector<std::string> messages;
  std::vector<std::string> problems;
  // The boot progress bar's values as the scene controller set them.
  std::vector<float> Progress() const {
    std::vector<float> values;
    for (const auto& line : messages) {
      if (line.starts_with("boot progress ")) values.push_back(std::stof(line.substr(14)));
    }
    return values;
  }

 private:
  testsupport::ScratchFolder folder_;
  engine::Log::Sink previousSink_;
};

TEST_F(StartScene, BootOpensTheSavedShopBesideTheKeptServices) {
  Boot();
  engine::Scene* start = engine.System<engine::SceneManager>().GetSceneByName("start");
  const engine::GameObject* version = start->Find("Start Screen/Content/Version");
  const engine::GameObject* loading = start->Find("Start Screen/Content/Loading");
  ASSERT_NE(version, nullptr);
  ASSERT_NE(loading, nullptr);
  RunSeconds(0.1);
  EXPECT_EQ(version->GetComponent<engine::Text>()->text(), "V0.4.7");
  EXPECT_EQ(loading->GetComponent<engine::Text>()->text(), "Loading...");
  EXPECT_FALSE(start->Find("Start Screen/Content")->activeSelf()) << "the loading screen shows during the intro";
  ASSERT_TRUE(RunUntil([&] { return ShopOpen("level-1"); }));

  EXPECT_GE(IntroEnd(), 4.0);
  EXPECT_FALSE(Loaded("start"));
  const std::vector<float> progress = Progress();
  ASSERT_GE(progress.size(), 4u);
  EXPECT_FLOAT_EQ(progress[0], 0.2f);
  EXPECT_FLOAT_EQ(progress[1], 0.5f);
  EXPECT_GE(progress[progress.size() - 2], 0.8f - 1e-6f) << "the bar never crept up while the ads loaded";
  EXPECT_FLOAT_EQ(progress.back(), 1.0f);
  for (std::size_t i = 1; i < progress.size(); ++i) EXPECT_GT(progress[i], progress[i - 1]);

  // The services of the start scene outlive it; the shop has no language of its own.
  EXPECT_NE(pizzeria::Protector::Instance, nullptr);
  EXPECT_NE(pizzeria::AdsController::Instance, nullptr);
  ASSERT_NE(pizzeria::LocalizationController::Instance, nullptr);
  EXPECT_EQ(&pizzeria::LocalizationController::Instance->gameObject().scene(), &engine.persistentScene());
  EXPECT_EQ(pizzeria::AppEventsController::Instance->isCalled(), pizzeria::StartAppEventsCallingStatus::Called);
  EXPECT_NE(pizzeria::SafeObjectDestroyer::Instance(), nullptr);
  for (const auto& problem : problems) ADD_FAILURE() << problem;
}

// However short the video, or when there is none to play, the start screen holds four
// seconds; a longer one is played to its end.
struct IntroCase {
  std::string url;
  double earliest, latest;
  bool warns;
};

void PrintTo(const IntroCase& c, std::ostream* out) { *out << c.url; }

class IntroLength : public StartScene, public ::testing::WithParamInterface<IntroCase> {};

TEST_P(IntroLength, HoldsTheStartScreen) {
  Json start = ShippedStart();
  ReplaceComponent(start["objects"], "VideoPlayer",
                   Component("VideoPlayer", {{"url", GetParam().url}, {"playOnAwake", false}}));
  Boot(&start);
  ASSERT_TRUE(RunUntil([&] { return ShopOpen("level-1"); }));
  EXPECT_GE(IntroEnd(), GetParam().earliest);
  EXPECT_LE(IntroEnd(), GetParam().latest);
  const bool warned = std::any_of(problems.begin(), problems.end(),
                                  [](const std::string& p) { return p.find("counts as played") != std::string::npos; });
  EXPECT_EQ(warned, GetParam().warns);
}

INSTANTIATE_TEST_SUITE_P(Videos, IntroLength,
                         ::testing::Values(IntroCase{"video/short", 4.0, 4.1, false},
                                           IntroCase{"video/none", 4.0, 4.1, true},
                                           IntroCase{"video/broken", 4.0, 4.1, true},
                                           IntroCase{"video/intro", 4.9, 6.5, false}),
                         [](const auto& test) { return test.param.url.substr(6); });

// The saved shop opens when it is a shop with a scene; anything else opens the start
// shop of the scene controller.
struct SavedSceneCase {
  std::string saved;
  std::string opened;
};

void PrintTo(const SavedSceneCase& c, std::ostream* out) { *out << "saved \"" << c.saved << "\""; }

class SavedScene : public StartScene, public ::testing::WithParamInterface<SavedSceneCase> {};

TEST_P(SavedScene, OpensTheShopOrFallsBack) {
  save.activeScene = GetParam().saved;
  Json start = ShippedStart();
  ReplaceComponent(start["objects"], "SceneController",
                   Component("SceneController", {{"startSceneName", "level-2"},
                                                 {"progressSlider", "Start Screen/Content/Loading Bar"},
                                                 {"cutSceneAnimator", "Scene Controller"}}));
  Boot(&start);
  ASSERT_TRUE(RunUntil([&] { return ShopOpen(GetParam().opened); })) << "open: " << ActiveScene();
}

INSTANTIATE_TEST_SUITE_P(Saves, SavedScene,
                         ::testing::Values(SavedSceneCase{"level-1", "level-1"}, SavedSceneCase{"", "level-2"},
                                           SavedSceneCase{"test-room", "level-2"},
                                           SavedSceneCase{"level-9", "level-2"}),
                         [](const auto& test) {
                           return test.param.saved.empty() ? std::string("empty") : [&] {
                             std::string name = test.param.saved;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                           }();
                         });

// A test shop asks to travel to level-1: the save names level-1 before the cut scene
// begins, the overlay closes, the old shop ends through its destroyer, the cut scene
// stands between the two, and the overlay opens on the new shop.
TEST_F(StartScene, AShopChangeSavesTheTargetFirstAndRunsTheCutScene) {
  WriteScene("level-2", TestShop("level-1"));
  save.activeScene = "level-2";
  Boot();
  ASSERT_TRUE(RunUntil([&] { return ShopOpen("level-2"); }));
  auto* controller = pizzeria::SceneController::Instance;
  ASSERT_TRUE(RunUntil([&] { return controller->isLoading(); }));
  EXPECT_EQ(SavedScene(), "level-1") << "saved only after the change began";
  EXPECT_TRUE(Loaded("level-2")) << "the old shop went at once";
  EXPECT_FALSE(Loaded("CutScene"));
  engine::Animator* overlay = controller->cutSceneAnimator.get();
  ASSERT_NE(overlay, nullptr);
  EXPECT_TRUE(overlay->GetBool("Close"));
  EXPECT_FALSE(overlay->GetBool("Open"));

  // The destroyer is gone by the end of the frame and releases the controller.
  RunSeconds(0.05);
  EXPECT_EQ(pizzeria::SafeObjectDestroyer::Instance(), nullptr);
  EXPECT_FALSE(controller->WaitToDestroyObjects());

  bool cutSceneShown = false;
  ASSERT_TRUE(RunUntil([&] {
    cutSceneShown = cutSceneShown || (ActiveScene() == "CutScene" && !Loaded("level-2"));
    return ShopOpen("level-1");
  }));
  EXPECT_TRUE(cutSceneShown);
  EXPECT_FALSE(Loaded("CutScene"));
  EXPECT_FALSE(Loaded("level-2"));
  EXPECT_TRUE(overlay->GetBool("Open"));
  EXPECT_FALSE(overlay->GetBool("Close"));
  EXPECT_NE(pizzeria::SafeObjectDestroyer::Instance(), nullptr) << "level-1's destroyer";
  EXPECT_NE(pizzeria::LocalizationController::Instance, nullptr);
}

// A scene that is not a shop is opened but not saved, so a restart reopens the shop.
TEST_F(StartScene, ASceneThatIsNotAShopIsNotSaved) {
  WriteScene("level-2", TestShop("test-room"));
  save.activeScene = "level-2";
  Boot();
  ASSERT_TRUE(RunUntil([&] { return ShopOpen("level-2"); }));
  ASSERT_TRUE(RunUntil([&] { return pizzeria::SceneController::Instance->isLoading(); }));
  ASSERT_TRUE(RunUntil([&] { return ShopOpen("test-room"); }));
  EXPECT_EQ(SavedScene(), "level-2");
}

// A change to a scene that does not exist is refused before anything moves.
TEST_F(StartScene, AChangeToAMissingSceneIsRefused) {
  Boot();
  ASSERT_TRUE(RunUntil([&] { return ShopOpen("level-1"); }));
  pizzeria::SceneController::Instance->Load("level-7", false);
  EXPECT_FALSE(pizzeria::SceneController::Instance->isLoading());
  EXPECT_EQ(SavedScene(), "level-1");
  EXPECT_FALSE(pizzeria::SceneController::Instance->cutSceneAnimator->GetBool("Close"));
  RunSeconds(3);
  EXPECT_EQ(ActiveScene(), "level-1");
  EXPECT_NE(pizzeria::SafeObjectDestroyer::Instance(), nullptr);
  ASSERT_FALSE(problems.empty());
  EXPECT_NE(problems.back().find("no scene \"level-7\""), std::string::npos) << problems.back();
}

// Dense screens are drawn at 300 dots per inch; others keep their resolution.
struct DensityCase {
  float dpi;
  glm::ivec2 screen, drawn;
};

void PrintTo(const DensityCase& c, std::ostream* out) {
  *out << c.dpi << " dpi at " << c.screen.x << " x " << c.screen.y;
}

class Density : public StartScene, public ::testing::WithParamInterface<DensityCase> {};

TEST_P(Density, LimitsTheRenderingResolution) {
  auto* device = dynamic_cast<engine::DeviceFactsHeadless*>(&engine.System<engine::DeviceFactsSystem>().facts());
  ASSERT_NE(device, nullptr);
  device->SetDpi(GetParam().dpi);
  device->SetScreenSize(GetParam().screen);
  Boot();
  EXPECT_EQ(device->screenSize(), GetParam().drawn);
}

INSTANTIATE_TEST_SUITE_P(Screens, Density,
                         ::testing::Values(DensityCase{450, {1440, 2960}, {960, 1973}},
                                           DensityCase{300, {1080, 2340}, {1080, 2340}},
                                           DensityCase{96, {540, 1170}, {540, 1170}},
                                           DensityCase{600, {1440, 3120}, {720, 1560}}),
                         [](const auto& test) { return "dpi" + std::to_string(static_cast<int>(test.param.dpi)); });

// Services that never answer hold the boot for a bounded time only; then the shop opens.
struct StuckCase {
  std::string type, replacement, warning;
};

void PrintTo(const StuckCase& c, std::ostream* out) { *out << c.replacement; }

class StuckService : public StartScene, public ::testing::WithParamInterface<StuckCase> {};

TEST_P(StuckService, TheBootGoesOnAfterItsWait) {
  Json start = ShippedStart();
  ReplaceComponent(start["objects"], GetParam().type, Component(GetParam().replacement));
  Boot(&start);
  ASSERT_TRUE(RunUntil([&] { return ShopOpen("level-1"); }, 40));
  const double waited = engine.time().realtimeSinceStartup() - IntroEnd();
  EXPECT_GE(waited, pizzeria::Protector::kServiceWaitLimitSeconds);
  EXPECT_LT(waited, pizzeria::Protector::kServiceWaitLimitSeconds + 2);
  const std::string warning = GetParam().warning;
  const bool warned = std::any_of(problems.begin(), problems.end(),
                                  [&](const std::string& p) { return p.find(warning) != std::string::npos; });
  EXPECT_TRUE(warned);
}

INSTANTIATE_TEST_SUITE_P(Services, StuckService,
                         ::testing::Values(StuckCase{"GamingServicesController", "StuckGamingServices",
                                                     "game services did not finish"},
                                           StuckCase{"AdsController", "SilentAds", "advertisement system did not say"}),
                         [](const auto& test) { return test.param.replacement; });

// A request before the first loading pass shows the first-loading message for 2 s of real
// time with the game paused, and is dropped; once the pass is over a request shows the
// house advertisement, and a second request while it shows is ignored.
TEST_F(StartScene, AdvertisementRequestsBeforeAndAfterTheFirstLoadingPass) {
  Boot();
  RunSeconds(0.1);
  auto* ads = pizzeria::AdsController::Instance;
  ASSERT_NE(ads, nullptr);
  ASSERT_FALSE(ads->CompletedFirstAdLoadingProcess());
  std::vector<std::string> answers;
  pizzeria::AdCallbacks callbacks;
  callbacks.OnAdFailedToLoad = [&](const pizzeria::AdError&) { answers.push_back("load failed"); };
  callbacks.OnAdFullScreenContentClosedCallback = [&] { answers.push_back("closed"); };
  callbacks.OnUserRewardEarnedCallback = [&](const pizzeria::AdReward&) { answers.push_back("reward"); };
  ads->ShowAd(pizzeria::AdType::Rewarded, "Bonus-Rewarded", callbacks, true, true);
  engine::GameObject* overlay = ads->AdUI.get();
  ASSERT_NE(overlay, nullptr);
  const double asked = engine.time().realtimeSinceStartup();
  EXPECT_TRUE(overlay->activeSelf());
  EXPECT_EQ(ads->InformationText.get()->text(), "Ads are getting ready. Try again in a moment.");
  EXPECT_EQ(engine.time().timeScale(), 0);
  while (overlay->activeSelf() && engine.time().realtimeSinceStartup() - asked < 5) engine.RunFrame(kFrame);
  EXPECT_NEAR(engine.time().realtimeSinceStartup() - asked, 2.0, 2 * kFrame);
  EXPECT_EQ(engine.time().timeScale(), 1);
  EXPECT_TRUE(answers.empty());

  ASSERT_TRUE(RunUntil([&] { return ads->CompletedFirstAdLoadingProcess(); }));
  ads->ShowAd(pizzeria::AdType::Rewarded, "Bonus-Rewarded", callbacks, true, true);
  pizzeria::HouseAdScreen* screen = ads->houseAdScreen.get();
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(screen->isShowing());
  EXPECT_EQ(engine.time().timeScale(), 0);
  ads->ShowAd(pizzeria::AdType::Rewarded, "Bonus-Rewarded", callbacks, true, true);
  ads->ShowRewardedAd("Offline-Rewarded", callbacks);
  EXPECT_TRUE(answers.empty()) << "the requests made while one shows are ignored";
  for (int i = 0; i < 60 * 6 && screen->remainingSeconds() > 0; ++i) engine.RunFrame(kFrame);
  ads->houseAdScreen.get()->closeButton.get()->onClick().Invoke();
  engine.RunFrame(kFrame);
  EXPECT_EQ(answers, (std::vector<std::string>{"closed", "reward"}));
  EXPECT_EQ(engine.time().timeScale(), 1);
}

// A promotion stops the game clock, and with it the bot's looks: the bot closes it on
// real time once the countdown has ended, so an autoplay run never stands still.
TEST_F(StartScene, TheBotClosesAPromotionOnceItsCountdownHasEnded) {
  Boot();
  RunSeconds(0.1);
  auto* ads = pizzeria::AdsController::Instance;
  ASSERT_NE(ads, nullptr);
  ASSERT_TRUE(RunUntil([&] { return ads->CompletedFirstAdLoadingProcess(); }));
  std::vector<std::string> answers;
  pizzeria::AdCallbacks callbacks;
  callbacks.OnAdFullScreenContentClosedCallback = [&] { answers.push_back("closed"); };
  callbacks.OnUserRewardEarnedCallback = [&](const pizzeria::AdReward&) { answers.push_back("reward"); };
  engine.System<pizzeria::AutoplayBot>().SetEnabled(true);
  ads->ShowAd(pizzeria::AdType::Rewarded, "Bonus-Rewarded", callbacks, true, true);
  pizzeria::HouseAdScreen* screen = ads->houseAdScreen.get();
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(screen->isShowing());
  const double shown = engine.time().realtimeSinceStartup();
  for (int i = 0; i < 60 * 20 && screen->isShowing(); ++i) engine.RunFrame(kFrame);
  EXPECT_FALSE(screen->isShowing());
  EXPECT_GE(engine.time().realtimeSinceStartup() - shown, 5.0) << "closed before the countdown ended";
  engine.RunFrame(kFrame);
  EXPECT_EQ(engine.time().timeScale(), 1);
  EXPECT_EQ(answers, (std::vector<std::string>{"closed", "reward"}));
}

// A new save asks the age first; the advertisements wait for the answer.
TEST_F(StartScene, ANewSaveAsksTheAgeBeforeTheAdvertisementsStart) {
  Boot(nullptr, 0);
  RunSeconds(0.1);
  auto* ads = pizzeria::AdsController::Instance;
  ASSERT_NE(ads, nullptr);
  engine::GameObject* question = ads->agePermissionModal.Container.get();
  ASSERT_NE(question, nullptr);
  ASSERT_TRUE(RunUntil([&] { return question->activeSelf(); }, 10));
  engine::Slider* slider = ads->agePermissionModal.AgeSlider.get();
  engine::Button* confirm = ads->agePermissionModal.ConfirmButton.get();
  confirm->onClick().Invoke();
  RunSeconds(1);
  EXPECT_TRUE(question->activeSelf()) << "an age of 0 cannot be confirmed";
  EXPECT_FALSE(ads->CompletedFindAdsThatWillBeWaitingToLoad());
  slider->SetValue(100);
  EXPECT_EQ(ads->agePermissionModal.AgeText.get()->text(), "100+");
  slider->SetValue(15);
  confirm->onClick().Invoke();
  EXPECT_FALSE(question->activeSelf());
  EXPECT_EQ(pizzeria::PlayerPrefsManager::GetData<float>(pizzeria::DataType::Float, pizzeria::DataKey::UserAge), 15);
  ASSERT_TRUE(RunUntil([&] { return ads->CompletedFirstAdLoadingProcess(); }));
  const pizzeria::AdAgeSettings& told = ads->network().requestConfiguration();
  EXPECT_EQ(told.maxContentRating, "T");
  EXPECT_FALSE(told.userConsent);
  EXPECT_FALSE(told.childDirected);
  EXPECT_FALSE(ads->network().mediationEnabled()) << "offline, the connectivity test fails";
}

}  // namespace
