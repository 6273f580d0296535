/*
 * Checks how engine::Resources finds and reads files below an assets root. The fixture writes four
 * small files into the scratch folder and makes that folder the root before a test body runs.
 * Find, LoadText, LoadBytes and LoadJson answer at once, while a LoadAsync request needs a frame
 * to finish.
 */
#include <gtest/gtest.h>

#include "SceneFixture.h"

namespace scenetest {
namespace {

class ResourcesTest : public SceneFixture {
 protected:
  ResourcesTest() {
    UseScratchAssets();
    WriteFile("Localization/LanguagePackages/en.json", R"({"LOADING": "Loading"})");
    // Cut off after the colon so that parsing fails.
    WriteFile("Localization/LanguagePackages/de.json", R"({"LOADING": )");
    // The length is passed because the data starts with a zero byte; built from the bare literal,
    // the string would be empty.
    WriteFile("Localization/Fonts/Noto/FontAsset.ttf", std::string("\0\1\2\xff", 4));
    WriteFile("texts/readme.txt", "plain text");
  }
  engine::Resources& resources() { return engine.System<engine::Resources>(); }
};

TEST_F(ResourcesTest, FindsFilesByPathWithOrWithoutTheirExtension) {
  EXPECT_EQ(resources().Find("texts/readme.txt"), Scratch() / "texts/readme.txt");
  EXPECT_EQ(resources().Find("texts/readme"), Scratch() / "texts/readme.txt");
  EXPECT_EQ(resources().LoadText("texts/readme"), "plain text");
  const auto bytes = resources().LoadBytes("Localization/Fonts/Noto/FontAsset");
  ASSERT_TRUE(bytes);
  EXPECT_EQ(*bytes, (std::vector<std::uint8_t>{0, 1, 2, 0xff}));
  const auto json = resources().LoadJson("Localization/LanguagePackages/en");
  ASSERT_TRUE(json);
  EXPECT_EQ((*json)["LOADING"], "Loading");
  EXPECT_FALSE(resources().Exists("Localization/LanguagePackages/fr"));
  EXPECT_FALSE(resources().LoadText("texts/missing"));
}

TEST_F(ResourcesTest, BadJsonIsReportedWithItsFile) {
  std::string error;
  EXPECT_FALSE(resources().LoadJson("Localization/LanguagePackages/de", &error));
  EXPECT_NE(error.find("LanguagePackages/de.json: not valid JSON"), std::string::npos) << error;
}

TEST_F(ResourcesTest, PathsCannotLeaveTheAssetsFolder) {
  // Lands beside the scratch folder, out of reach of the fixture's cleanup, so the test removes it
  // itself.
  WriteFile("../outside-secret.txt", "secret");
  // An absolute path needs refusing too, since joining it to the root with operator/ drops the
  // root. "texts//readme" and "./texts/readme" would stay inside the folder but are refused as
  // well.
  for (const char* path : {"../outside-secret.txt", "../outside-secret", "/etc/hostname", "texts/../../outside-secret",
                           "texts//readme", "./texts/readme", ""}) {
    EXPECT_FALSE(resources().Find(path)) << path;
  }
  std::filesystem::remove(Scratch() / "../outside-secret.txt");
}

TEST_F(ResourcesTest, AnAsynchronousLoadCompletesWithinTheNextFrame) {
  auto request = resources().LoadAsync("Localization/LanguagePackages/en");
  auto missing = resources().LoadAsync("nothing/here");
  EXPECT_FALSE(request->isDone());
  RunFrames(1);
  ASSERT_TRUE(request->isDone());
  EXPECT_TRUE(request->found());
  EXPECT_EQ(request->text(), R"({"LOADING": "Loading"})");
  EXPECT_TRUE(missing->isDone());
  EXPECT_FALSE(missing->found());
}

}  // namespace
}  // namespace scenetest
