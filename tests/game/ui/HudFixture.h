/*
 * Builds a scene from JSON for the interface tests and drives it frame by frame. The helper
 * functions assemble elements and components as JSON, InterfaceFields binds the UIManager's fields
 * to those elements by path, and HudScene joins both into one document. A test may edit the fields
 * first, then calls Open, which loads the document and sets shop. The lookup helpers work only
 * after that, since Find searches in shop. Sounds and log lines gather in the fixture's members
 * while frames run, and the test reads them afterwards.
 */
#pragma once

// A small HUD for the interface tests: the localization controller, a canvas with a coin bar, a floating-amount
// wrapper with its hidden template, one object per modal (all hidden), a button per
// dispatch option and two localized labels, the UIManager and the GameManager. The
// save file lives in a scratch folder, the click sound is recorded and every frame
// is a quarter of a second.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/device/DeviceFactsHeadless.h"
#include "engine/device/DeviceFactsSystem.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioController.h"
#include "game/persistence/DatabaseController.h"
#include "game/ui/UIManager.h"
#include "support/ScratchFolder.h"

namespace hudtest {

using Json = nlohmann::ordered_json;
using pizzeria::SoundEffectName;
using pizzeria::SoundEffectOption;

// Stands in for the audio controller: each PlayEffect call is appended to played and nothing is
// passed on to the base class. The list keeps the order of the calls and is never cleared here, so
// counts cover the whole test.
class RecordingSound : public pizzeria::AudioController {
 public:
  std::vector<std::pair<SoundEffectName, SoundEffectOption>> played;
  void PlayEffect(SoundEffectName name, SoundEffectOption option) override { played.emplace_back(name, option); }
};

// Wraps a component's fields in the type and fields pair that the elements below carry. Without
// fields it writes an empty object, not null.
inline Json Component(const std::string& type, Json fields = Json::object()) {
  return Json{{"type", type}, {"fields", std::move(fields)}};
}

// A screen element filling its parent.
inline Json Element(const std::string& name, Json components = Json::array(), Json children = Json::array(),
                    bool active = true) {
  // A caller that passes {} for the components hands over a null Json, not an empty array. It is
  // turned into an array here, so that insert below has an array to work on. Null children need no
  // such step, because empty() is true for null and the key is then left out.
  if (components.is_null()) components = Json::array();
  // Anchors from 0 to 1 with a zero sizeDelta stretch the element over its parent. The
  // RectTransform goes in front of the caller's components, so it is the first in the list for
  // every element.
  components.insert(components.begin(),
                    Component("RectTransform", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}));
  Json element{{"name", name}, {"components", std::move(components)}};
  if (!children.empty()) element["children"] = std::move(children);
  if (!active) element["active"] = false;
  return element;
}

inline Json Label(const std::string& name) { return Element(name, Json::array({Component("Text")})); }
inline Json ButtonElement(const std::string& name) {
  return Element(name, Json::array({Component("Image"), Component("Button")}));
}

// The floating amount's clip: it lasts half a second and its last event removes it.
inline Json FloatingController() {
  // The curve addresses the child named Label, so the name has to match the one HudScene gives
  // that child. The label rises from 0 to 100 in 0.5 seconds, which is two frames of kFrame, and
  // the closing event falls on the same moment as the last key.
  return Json{{"states", {{{"name", "Rise"}, {"clip", "rise"}}}},
              {"clips",
               {{{"name", "rise"},
                 {"length", 0.5},
                 {"curves",
                  {{{"path", "Label"},
                    {"property", "RectTransform.anchoredPosition"},
                    {"keys", {{{"time", 0}, {"value", {0, 0}}}, {{"time", 0.5}, {"value", {0, 100}}}}}}}},
                 {"events", {{{"time", 0.5}, {"function", "DestroySelf"}}}}}}}};
}

class HudFixture : public ::testing::Test {
 protected:
  // A quarter is exact in binary, so adding up frames gives exact times and the loop in RunSeconds
  // gathers no rounding error.
  static constexpr double kFrame = 0.25;

  HudFixture() {
    // SetSink hands back the sink it replaces, which is kept for the destructor. Lines of level
    // Message are dropped, so logged holds only the other levels and a test can compare it without
    // the routine output.
    previousSink_ = engine::Log::SetSink([this](engine::LogLevel level, std::string_view text) {
      if (level != engine::LogLevel::Message) logged.emplace_back(text);
    });
    pizzeria::DatabaseController::SetDataFolder(data.path());
    pizzeria::DatabaseController::DatabaseFileController(pizzeria::Environments::LOCAL);
    engine.System<engine::Resources>().SetRoot(PIZZERIA_SOURCE_ASSETS);
    // The recorder lives in the persistent scene, apart from the scene that Open loads, so it is
    // there before the interface's first frame runs.
    sound = &engine.persistentScene().CreateGameObject("Services").AddComponent<RecordingSound>();
  }
  // The sink captures this and writes to logged, so it has to be taken out before the members go.
  // The destructor's body runs ahead of their destruction, so lines logged while the engine is
  // torn down go to the earlier sink. The data folder is static as well and would otherwise carry
  // over into the next test.
  ~HudFixture() override {
    engine::Log::SetSink(std::move(previousSink_));
    pizzeria::DatabaseController::SetDataFolder({});
  }

  static constexpr const char* kOptionButtons[] = {"Settings Button", "Map Button",    "Back Button",
                                                   "Market Button",   "Player Button", "Staff Button"};

  // The interface's fields; a test changes them before the scene is built.
  static Json InterfaceFields() {
    Json buttons = Json::array();
    // Matched by position with kOptionButtons: Map Button gets 1 and Market Button gets 4. Option
    // 3 has no button here. Both lists and the loop's limit of 6 have to change together.
    const int options[] = {0, 1, 2, 4, 5, 6};
    for (int i = 0; i < 6; ++i) {
      buttons.push_back({{"button", std::string("Screen/Buttons/") + kOptionButtons[i]}, {"callback", options[i]}});
    }
    // Values such as Screen/Main are object paths in HudScene, so renaming an element there means
    // changing it here too. The middle entry of textsToBeLocalized has a null text on purpose
    // between two real labels, so the list also holds a row without a label.
    return Json{
        {"gameManager", "Interface"},
        {"playerMoneyBar", {{"bar", "Screen/Main/Coins"}, {"text", "Screen/Main/Coins"}}},
        {"mainScreen", "Screen/Main"},
        {"levelMapScreen", {{"wrapper", "Screen/Map"}}},
        {"settingsModal", {{"wrapper", "Screen/Settings"}, {"versionText", "Screen/Settings/Version"}}},
        {"playerUpgradeModal", {{"UpgradeModal", "Screen/Player Modal"}}},
        {"staffUpgradeModal", {{"UpgradeModal", "Screen/Staff Modal"}}},
        {"levelMapInfoModal", {{"wrapper", "Screen/Info"}}},
        {"admodal", {{"adModalContainer", "Screen/Ad Modal"}}},
        {"buttons", buttons},
        {"textsToBeLocalized",
         {{{"text", "Screen/Main/Title A"}, {"localizationKey", "SETTINGS"}},
          {{"text", nullptr}, {"localizationKey", "MUSIC"}},
          {{"text", "Screen/Main/Title B"}, {"localizationKey", "MAP_SCREEN_TITLE"}}}},
        {"missingTextTemplate", "Screen/Main/Floating/Amount"},
        {"missingTextsWrapper", "Screen/Main/Floating"},
    };
  }

  static Json HudScene(const Json& interfaceFields = InterfaceFields()) {
    Json buttons = Json::array();
    for (const char* name : kOptionButtons) buttons.push_back(ButtonElement(name));
    // The template is built inactive. FloatingAmounts counts active children only, so the template
    // is not taken for a shown amount.
    Json floating =
        Element("Floating", Json::array(),
                Json::array({Element("Amount",
                                     Json::array({Component("Animator", {{"controller", FloatingController()}}),
                                                  Component("MissingTextController")}),
                                     Json::array({Label("Label")}), false)}));
    Json main = Element("Main", Json::array(),
                        Json::array({Label("Coins"), Label("Title A"), Label("Title B"), std::move(floating)}));
    Json screen = Element(
        "Screen", Json::array({Component("Canvas")}),
        Json::array({std::move(main), Element("Map", {}, {}, false),
                     Element("Settings", {}, Json::array({Label("Version")}), false), Element("Info", {}, {}, false),
                     Element("Player Modal", {}, {}, false), Element("Staff Modal", {}, {}, false),
                     Element("Ad Modal", {}, {}, false), Element("Buttons", {}, std::move(buttons))}));
    // Both components sit on the one object named Interface and name it in their fields, so each
    // refers to the other through the same path.
    Json interface {
      {"name", "Interface"}, {
        "components", {
          Component("UIManager", interfaceFields), Component("GameManager", {{"uiManager", "Interface"}})
        }
      }
    };
    Json localization{{"name", "Localization"}, {"components", {Component("LocalizationController")}}};
    return Json{{"objects", {std::move(localization), std::move(screen), std::move(interface)}}};
  }

  // Builds the scene and runs its first frame.
  void Open(const Json& scene = HudScene()) {
    std::vector<engine::SceneError> sceneErrors;
    shop = engine.System<engine::SceneManager>().LoadSceneFromJson("hud-test", scene, "hud-test.json",
                                                                   engine::LoadSceneMode::Additive, &sceneErrors);
    // A failed assertion leaves only Open, not the calling test. The test then goes on with shop
    // still null, and its next Find throws. The first scene error, if there is one, is printed as
    // the cause.
    ASSERT_NE(shop, nullptr) << (sceneErrors.empty() ? "" : sceneErrors.front().ToString());
    engine.SetActiveScene(*shop);
    engine.RunFrame(kFrame);
  }

  // The cast is unchecked and relies on the engine running with the headless device facts.
  engine::DeviceFactsHeadless& Device() {
    return static_cast<engine::DeviceFactsHeadless&>(engine.System<engine::DeviceFactsSystem>().facts());
  }
  // Throws on a wrong path, and also before Open while shop is null, so that the test fails with
  // the path in the message and no null reference is handed out.
  engine::GameObject& Find(const std::string& path) const {
    engine::GameObject* object = shop ? shop->Find(path) : nullptr;
    if (!object) throw std::runtime_error("no object " + path);
    return *object;
  }
  // The component is dereferenced without a check, so the path has to name an object that carries
  // a Text. Press and Interface make the same demand for their own components.
  engine::Text& TextAt(const std::string& path) const { return *Find(path).GetComponent<engine::Text>(); }
  void Press(const std::string& button) { Find("Screen/Buttons/" + button).GetComponent<engine::Button>()->Press(); }
  pizzeria::UIManager& Interface() const { return *Find("Interface").GetComponent<pizzeria::UIManager>(); }
  // The floating amounts shown now (the template itself stays hidden).
  std::vector<engine::GameObject*> FloatingAmounts() const {
    std::vector<engine::GameObject*> shown;
    for (const auto& child : Find("Screen/Main/Floating").children()) {
      // An amount whose destruction is queued can still be in the list of children, so it is left
      // out by its flag.
      if (child->activeSelf() && !child->isDestroyQueued()) shown.push_back(child.get());
    }
    return shown;
  }
  // Runs whole frames and rounds up: 1.25 seconds are 5 frames, while 0.3 seconds take 2 frames
  // and so last 0.5. Zero or less runs none.
  void RunSeconds(double seconds) {
    for (double t = 0; t < seconds; t += kFrame) engine.RunFrame(kFrame);
  }
  int Clicks() const {
    int clicks = 0;
    for (const auto& [name, option] : sound->played) {
      // Both parts have to match, so a click sound played with another option is not counted.
      if (name == SoundEffectName::ButtonClick && option == SoundEffectOption::Default) ++clicks;
    }
    return clicks;
  }

  // Members are destroyed in reverse order, so data and logged, declared before the engine,
  // outlive it.
  testsupport::ScratchFolder data;
  std::vector<std::string> logged;
  engine::Engine engine{99};
  engine::Scene* shop = nullptr;
  RecordingSound* sound = nullptr;

 private:
  engine::Log::Sink previousSink_;
};

}  // namespace hudtest
