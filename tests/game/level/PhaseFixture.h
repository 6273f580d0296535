/*
 * Builds a shop scene in JSON, opens it at a chosen saved phase and gives short queries on what is
 * shown, saved and played. A test composes phases from Pad, UnlockPhase and PickUpPizzaPhase, or
 * takes StandardPhases, and passes them to OpenAt, which writes the save and then loads the scene
 * made by GuidedShop. Phases name their objects by path, so each path they use has to exist in
 * that scene. The constructor changes state shared by the whole process, and the destructor resets
 * it for the next test.
 */
#pragma once

#include <string>
#include <vector>

#include "LevelFixture.h"
#include "engine/render/Camera.h"
#include "game/characters/CameraController.h"
#include "game/localization/LocalizationController.h"
#include "game/services/AnalyticsController.h"
#include "game/services/AttributionController.h"
#include "game/services/InAppReview.h"
#include "game/services/ServicesConfig.h"
#include "game/ui/NavigationController.h"
#include "support/AttributionTokens.h"

namespace pizzeria {

// A shop with guidance: the in-world arrow, confetti, the character, the camera
// and the screen-edge arrow with its caption, beside the stations of the phases
// the test lists. The analytics, attribution and review services record what they
// are sent, and the guidance captions have texts of their own.
class PhaseFixture : public LevelFixture {
 protected:
  PhaseFixture() {
    testsupport::UseAttributionTokens();
    engine::GameObject& platform = engine.persistentScene().CreateGameObject("Platform");
    // The object stays inactive until appToken is filled in, so the services find the token in
    // place when they are activated.
    platform.SetActive(false);
    analytics = &platform.AddComponent<AnalyticsController>();
    attribution = &platform.AddComponent<AttributionController>();
    attribution->appToken = "local-app";
    review = &platform.AddComponent<InAppReview>();
    platform.SetActive(true);

    // Kept before the texts are replaced, because the language package is static and outlives the
    // fixture.
    savedPackage_ = LocalizationController::LanguagePackage;
    LocalizationController::LanguagePackage.TUTORIAL_CREATE_DOOR = "Build the door";
    LocalizationController::LanguagePackage.TUTORIAL_CREATE_TABLE = "Build a table";
    LocalizationController::LanguagePackage.TUTORIAL_PICK_UP_PIZZA = "Pick up a pizza";
  }
  ~PhaseFixture() override {
    LocalizationController::LanguagePackage = savedPackage_;
    ServicesConfig::SetCurrent({});
  }

  // A station of an unlock phase at Shop/<name>, optionally guided to Shop/<name>-center.
  static Json Pad(const std::string& name, bool guided = false, bool lock = false, const std::string& caption = "") {
    Json pad = {{"StationObject", "Shop/" + name}};
    // Without guidance, lock and caption are ignored. Among the pads only Pad-a and Pad-d have a
    // centre object in GuidedShop, so guiding another pad means adding its centre there.
    if (guided) {
      pad["IsTutorialActive"] = true;
      pad["CenterOfStation"] = "Shop/" + name + "-center";
      // The name of a text in the language package, not the text itself: TUTORIAL_CREATE_DOOR is
      // shown as "Build the door".
      pad["AliasForTutorialText"] = caption;
      pad["lockOtherUpgrades"] = lock;
    }
    return pad;
  }
  // A list of pads, not a Json: a braced single pad would be copied as an object by some
  // compilers instead of becoming a list of one.
  static Json UnlockPhase(std::vector<Json> stations) { return {{"PhaseType", 0}, {"Stations", std::move(stations)}}; }
  // The guided step "pick up a pizza" over the kitchen.
  static Json PickUpPizzaPhase() {
    // With isSetObject false the step only points at the kitchen, which stays hidden when the
    // phase begins.
    return {{"PhaseType", 1},
            {"Stations",
             {{{"StationObject", "Shop/Kitchen"},
               {"IsTutorialActive", true},
               {"tutorialOption", static_cast<int>(TutorialOptions::GetPizzaForCashRegister)},
               {"CenterOfStation", "Shop/Kitchen-center"},
               {"AliasForTutorialText", "TUTORIAL_PICK_UP_PIZZA"},
               {"TutorialCheckTarget", static_cast<int>(TutorialCheckTarget::Character)},
               {"isSetObject", false}}}}};
  }

  // The usual build-up: three pads (the first guided, holding the lock), the guided
  // pizza pick-up, one guided pad without the lock, one plain pad.
  static Json StandardPhases() {
    // Phase 0 takes three reports and phases 1, 2 and 3 one each, so six reports lead from a new
    // shop to phase 4, past the end of the list.
    return Json::array({UnlockPhase({Pad("Pad-a", true, true, "TUTORIAL_CREATE_DOOR"), Pad("Pad-b"), Pad("Pad-c")}),
                        PickUpPizzaPhase(), UnlockPhase({Pad("Pad-d", true, false, "TUTORIAL_CREATE_TABLE")}),
                        UnlockPhase({Pad("Pad-e")})});
  }

  static Json GuidedShop(const Json& phases, LevelOptions shopLevel = LevelOptions::Level1) {
    Json scene = ShopScene([&](Json& fields) {
      fields["level"] = static_cast<int>(shopLevel);
      fields["_phases"] = phases;
      fields["tutorialArrow"] = "Shop/Arrow";
      fields["leftConfetti"] = "Shop/Confetti-left";
      fields["rightConfetti"] = "Shop/Confetti-right";
      fields["_mainPlayer"] = "Shop/Player";
      fields["cameraController"] = "Shop/Camera";
      fields["_navigationController"] = "Shop/Guide";
    });
    // The first object is the shop's root, so what is added here is found under "Shop/".
    Json& children = scene["objects"][0]["children"];
    const auto hidden = [](const std::string& name) { return Json{{"name", name}, {"active", false}}; };
    const auto at = [](const std::string& name, float x, float z) {
      return Json{{"name", name}, {"transform", {{"position", {x, 0, z}}}}};
    };
    // Hidden at the start, so an object a test later finds active was shown by the shop.
    for (const char* name : {"Arrow", "Confetti-left", "Confetti-right", "Pad-a", "Pad-b", "Pad-c", "Pad-d", "Pad-e"}) {
      children.push_back(hidden(name));
    }
    // The centres differ in position, so the arrow's place tells which station it is guiding to.
    children.push_back(at("Pad-a-center", 2, 3));
    children.push_back(at("Pad-d-center", -4, 6));
    children.push_back(at("Kitchen-center", 0, 8));
    // The box gives the kitchen bounds, and the arrow is expected above their top. The pads have
    // no mesh, and their arrow is expected above the centre object instead.
    Json kitchen = {
        {"name", "Kitchen"},
        {"active", false},
        {"transform", {{"position", {0, 0, 8}}}},
        {"components", {{{"type", "MeshRenderer"}, {"fields", {{"shape", "Box"}, {"size", {2, 1.5, 2}}}}}}}};
    children.push_back(kitchen);
    Json player = at("Player", 1, 2);
    // A yaw other than zero, because the turn made by the celebration is worked out from the
    // earlier rotation.
    player["transform"]["rotation"] = {0, 40, 0};
    children.push_back(player);
    Json camera = {{"name", "Camera"},
                   {"tag", "MainCamera"},
                   {"transform", {{"position", {1, 10, -8}}, {"rotation", {45, 0, 0}}}},
                   {"components",
                    {{{"type", "Camera"}, {"fields", {{"orthographicSize", 5}}}},
                     {{"type", "CameraController"}, {"fields", {{"mainCharacterPosition", "Shop/Player"}}}}}}};
    children.push_back(camera);
    // The picture starts inactive but the caption starts active, so a caption found hidden was
    // hidden by the shop.
    Json guide = {
        {"name", "Guide"},
        {"components",
         {{{"type", "NavigationController"},
           {"fields",
            {{"_arrowImage", "Shop/Guide/Picture"},
             {"_tutorialTextObject", "Shop/Guide/Caption"},
             {"_mainCharacterTransform", "Shop/Player"}}}}}},
        {"children",
         {{{"name", "Picture"}, {"active", false}}, {{"name", "Caption"}, {"components", {{{"type", "Text"}}}}}}}};
    children.push_back(guide);
    return scene;
  }

  // Starts the shop from this saved phase state.
  LevelManager& OpenAt(int phase, int progress, const Json& phases = StandardPhases(),
                       LevelOptions shopLevel = LevelOptions::Level1) {
    // The same shop picks the save entry and the level in the scene. If the two differed, the shop
    // would open without the phase written here.
    const std::string key = LevelManager::levels.at(shopLevel);
    Save([&](GameData& game) {
      game.levels.Get(key)->levelProgress = phase;
      game.levels.Get(key)->PhaseProgress = progress;
    });
    return OpenShop(GuidedShop(phases, shopLevel));
  }

  // Also finds inactive objects, which Shown relies on. The name has to be one GuidedShop creates,
  // since the result is dereferenced at once.
  engine::GameObject& Object(const std::string& name) const { return *shop->Find("Shop/" + name); }
  // Reads the object's own flag and takes no account of its parents.
  bool Shown(const std::string& name) const { return Object(name).activeSelf(); }
  NavigationController& Guide() const { return *Object("Guide").GetComponent<NavigationController>(); }
  std::string Caption() const { return Object("Guide/Caption").GetComponent<engine::Text>()->text(); }
  // True only when all three parts are up, so its being false does not prove that each is hidden;
  // tests for hiding check the parts one by one.
  bool GuidanceShown() const { return Shown("Arrow") && Guide().isActive() && Shown("Guide/Caption"); }
  static const LevelModel& SavedShop(const std::string& key = "level-1") {
    // Static because the returned reference points into it. Each call loads the save again and
    // replaces the data, so read the result before calling again and do not keep it to compare an
    // earlier state with a later one.
    static GameData data;
    data = Saved();
    return *data.levels.Get(key);
  }
  int PlayedCount(SoundEffectName name) const {
    int count = 0;
    // Counts the sound whatever option it was played with.
    for (const auto& [played, option] : sound->played) count += played == name ? 1 : 0;
    return count;
  }

  // Owned by the Platform object in the persistent scene; the fixture only reads what they have
  // recorded.
  AnalyticsController* analytics = nullptr;
  AttributionController* attribution = nullptr;
  InAppReview* review = nullptr;

 private:
  LanguageModel savedPackage_;
};

}  // namespace pizzeria
