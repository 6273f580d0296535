/*
 * Checks how a text label gives up its own font for that of the device's language. The fixture
 * writes an English and an Arabic package and sets an Arabic locale; each test then decides which
 * font resources exist, creates the controller and the labels, and runs frames until loading is
 * over. One further frame follows before the labels are inspected, because a waiting label is
 * restyled by its own component and not by the controller's loading call.
 */
#include "game/localization/FontMaterialUploader.h"

#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "tests/game/localization/LocalizationFixture.h"

namespace pizzeria {
namespace {

using testing::LocalizationFixture;
using testing::LogCapture;

class FontMaterialUploaderTest : public LocalizationFixture {
 protected:
  void SetUp() override {
    LocalizationFixture::SetUp();
    WritePackage("en", R"({"LOADING": "Loading..."})");
    WritePackage("ar", R"({"LOADING": "جارٍ التحميل..."})");
    SetLocale("ar", "AE");
  }

  // Font and material are set before the uploader is added, as the uploader goes by the style it
  // finds at that moment. The object is named after the material, so a log line such as "Label
  // Type4: ..." tells which label it means.
  engine::Text& CreateLabel(const std::string& material) {
    auto& object = scene().CreateGameObject("Label " + material);
    auto& label = object.AddComponent<engine::Text>();
    label.SetFont("BowlByOne");
    label.SetMaterial(material);
    object.AddComponent<FontMaterialUploader>();
    return label;
  }
};

TEST_F(FontMaterialUploaderTest, LabelTakesTheLoadedFontStyleAndDirection) {
  WriteAllStyles("NotoSansArabic");
  auto& controller = CreateController();
  auto& title = CreateLabel("Type1");
  auto& coins = CreateLabel("Type4");

  RunFrames(1);
  EXPECT_EQ(coins.font(), "BowlByOne") << "restyled before the font had loaded";

  RunUntilFontsLoaded(controller);
  RunFrames(1);
  for (const engine::Text* label : {&title, &coins}) {
    EXPECT_EQ(label->font(), "NotoSansArabic");
    EXPECT_TRUE(label->isRightToLeftText());
  }
  EXPECT_EQ(title.material(), "Type1");
  EXPECT_EQ(coins.material(), "Type4");
}

TEST_F(FontMaterialUploaderTest, LabelCreatedAfterLoadingIsRestyledAtItsStart) {
  WriteAllStyles("NotoSansArabic");
  auto& controller = CreateController();
  RunUntilFontsLoaded(controller);

  auto& label = CreateLabel("Type7");
  RunFrames(1);

  EXPECT_EQ(label.font(), "NotoSansArabic");
  EXPECT_EQ(label.material(), "Type7");
  EXPECT_TRUE(label.isRightToLeftText());
}

TEST_F(FontMaterialUploaderTest, StyleIsTheOneTheLabelHadAtCreation) {
  WriteAllStyles("NotoSansArabic");
  auto& controller = CreateController();
  auto& label = CreateLabel("Type4");
  // No frame has run yet, so the Type4 expected below shows that the style is taken when the
  // component is added, not at its first frame.
  label.SetMaterial("Type9");

  RunUntilFontsLoaded(controller);
  RunFrames(1);

  EXPECT_EQ(label.material(), "Type4");
}

TEST_F(FontMaterialUploaderTest, MissingFontResourceLeavesTheLabelAsItIs) {
  // No font was written, yet loading must still complete, or the wait below would fail.
  auto& controller = CreateController();
  auto& label = CreateLabel("Type4");
  RunUntilFontsLoaded(controller);
  RunFrames(1);

  EXPECT_EQ(label.font(), "BowlByOne");
  EXPECT_EQ(label.material(), "Type4");
  EXPECT_FALSE(label.isRightToLeftText());
}

TEST_F(FontMaterialUploaderTest, MissingStyleLeavesTheLabelAsItIsAndSaysSo) {
  // Styles 1 to 3 exist, so Type2 can be restyled and Type4 cannot. Font, style and direction
  // change together or not at all.
  WriteFont("NotoSansArabic", {1, 2, 3});
  auto& controller = CreateController();
  auto& styled = CreateLabel("Type2");
  auto& unstyled = CreateLabel("Type4");
  LogCapture log;
  RunUntilFontsLoaded(controller);
  RunFrames(1);

  EXPECT_EQ(styled.font(), "NotoSansArabic");
  EXPECT_EQ(unstyled.font(), "BowlByOne");
  EXPECT_EQ(unstyled.material(), "Type4");
  EXPECT_FALSE(unstyled.isRightToLeftText());
  EXPECT_TRUE(log.Contains("Label Type4: the font NotoSansArabic has no style \"Type4\""));
}

TEST_F(FontMaterialUploaderTest, WithoutControllerTheLabelKeepsItsFont) {
  LogCapture log;
  auto& label = CreateLabel("Type4");
  RunFrames(1);

  EXPECT_EQ(label.font(), "BowlByOne");
  EXPECT_TRUE(log.Contains("no localization controller"));
}

}  // namespace
}  // namespace pizzeria
