/*
 * Checks how locale names are read and chosen, which addresses may be opened, how the headless
 * device keeps its screen size, and which device a new engine starts with. The table-driven tests
 * print the failing name or address, so one bad row does not hide the others. The headless device
 * is first used on its own and in the last test found inside an engine, where a web request is
 * answered once a frame has run.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/core/Engine.h"
#include "engine/device/DeviceFactsHeadless.h"
#include "engine/device/DeviceFactsSystem.h"
#include "engine/device/WebRequest.h"
#include "engine/device/WebRequestFake.h"
#include "engine/platform/DeviceFactsSdl.h"

using engine::DeviceFacts;
using engine::DeviceFactsHeadless;
using engine::DeviceFactsSdl;
using Locale = DeviceFacts::Locale;

// Case is normalised, so PT_br reads as pt and BR. Whatever follows a dot or an @ is dropped: the
// latin of sr_RS@latin does not become a script, while Hant between hyphens does. A language part
// with a digit (e1) or of too many letters (english) gives an empty locale, as do C and POSIX.
TEST(DeviceLocale, ReadsPosixAndBcp47Names) {
  const struct {
    const char* name;
    Locale expected;
  } cases[] = {
      {"en_US.UTF-8", {"en", "US", ""}},
      {"de-AT", {"de", "AT", ""}},
      {"zh-Hant-TW", {"zh", "TW", "Hant"}},
      {"zh_TW", {"zh", "TW", ""}},
      {"sr_RS@latin", {"sr", "RS", ""}},
      {"ar", {"ar", "", ""}},
      {"PT_br", {"pt", "BR", ""}},
      {"es-419", {"es", "419", ""}},
      {"fil_PH", {"fil", "PH", ""}},
      {"en-US-u-ca-gregory", {"en", "US", ""}},
      {"C", {}},
      {"C.UTF-8", {}},
      {"POSIX", {}},
      {"", {}},
      {"e1_US", {}},
      {"english", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(Locale::Parse(c.name), c.expected) << '"' << c.name << '"';
}

TEST(DeviceLocale, PrefersTheSystemListThenThePosixVariables) {
  const struct {
    const char* name;
    std::vector<std::string> preferred;
    std::map<std::string, std::string> environment;
    Locale expected;
  } cases[] = {
      {"system list first", {"ja_JP", "en_US"}, {{"LANG", "de_DE.UTF-8"}}, {"ja", "JP", ""}},
      {"unreadable entries are skipped", {"", "fr_CA"}, {}, {"fr", "CA", ""}},
      {"LC_ALL overrides LANG", {}, {{"LC_ALL", "it_IT.UTF-8"}, {"LANG", "de_DE.UTF-8"}}, {"it", "IT", ""}},
      {"LC_MESSAGES before LANG", {}, {{"LC_MESSAGES", "ko_KR"}, {"LANG", "de_DE"}}, {"ko", "KR", ""}},
      {"empty variables do not count", {}, {{"LC_ALL", ""}, {"LANG", "he_IL"}}, {"he", "IL", ""}},
      {"the C locale says nothing", {}, {{"LANG", "C"}}, {}},
      {"nothing set", {}, {}, {}},
  };
  for (const auto& c : cases) {
    // Null means the variable is not set and an empty string means set but empty; the LC_ALL case
    // needs both to be passed over. The returned pointer belongs to the case's map, which outlives
    // the call.
    auto env = [&](const char* variable) -> const char* {
      auto it = c.environment.find(variable);
      return it == c.environment.end() ? nullptr : it->second.c_str();
    };
    EXPECT_EQ(DeviceFactsSdl::ChooseLocale(c.preferred, env), c.expected) << c.name;
  }
}

TEST(DeviceFacts, OnlyWebPagesAreOpened) {
  const struct {
    const char* url;
    bool web;
  } cases[] = {
      {"https://example.org/privacy", true},
      {"HTTP://example.org", true},
      {"https://", false},
      {"https:///path", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"mailto:someone@example.org", false},
      {"https://example.org/a b", false},
      {"https://example.org/\n--flag", false},
      {"", false},
  };
  DeviceFactsHeadless device;
  std::vector<std::string> opened;
  for (const auto& c : cases) {
    EXPECT_EQ(engine::WebRequest::IsWebAddress(c.url), c.web) << c.url;
    EXPECT_EQ(device.OpenURL(c.url), c.web) << c.url;
    // Collected in table order, so the comparison after the loop also shows that a refused address
    // leaves no record.
    if (c.web) opened.push_back(c.url);
  }
  EXPECT_EQ(device.openedUrls(), opened);
}

TEST(DeviceFacts, HeadlessScreenTakesANewResolutionAndRefusesEmptyOnes) {
  DeviceFactsHeadless device;
  EXPECT_EQ(device.screenSize(), glm::ivec2(1080, 1920));
  device.SetSafeArea({0, 0, 1080, 1840});
  EXPECT_FLOAT_EQ(device.screenSize().y - device.safeArea().height, 80);
  device.SetResolution(960, 1973, true);
  EXPECT_EQ(device.screenSize(), glm::ivec2(960, 1973));
  // One bad side refuses the whole call: the 500 of the next line must not be kept just because it
  // is valid by itself.
  device.SetResolution(0, 1000, true);
  device.SetResolution(500, -1, false);
  EXPECT_EQ(device.screenSize(), glm::ivec2(960, 1973));
}

TEST(DeviceFacts, TheEngineStartsWithAnOfflineHeadlessDevice) {
  engine::Engine engine;
  auto& facts = engine.System<engine::DeviceFactsSystem>().facts();
  ASSERT_NE(dynamic_cast<DeviceFactsHeadless*>(&facts), nullptr);
  auto request = facts.web().Get("https://example.org/", 1);
  // The frame is what delivers the answer; without it the request would still be pending at the
  // next check.
  engine.RunFrame(1.0 / 60.0);
  ASSERT_TRUE(request->isDone());
  EXPECT_FALSE(request->result().success);
  EXPECT_EQ(dynamic_cast<engine::WebRequestFake&>(facts.web()).requestedUrls(),
            std::vector<std::string>{"https://example.org/"});
}
