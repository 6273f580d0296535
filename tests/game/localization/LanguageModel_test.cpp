/*
 * Checks the model that holds one language's texts. Texts go in through Parse or through the
 * member pointers that Keys() lists, and come out by key name through the index operator. A key
 * without a text reads as the word "null", so lookups need no check by the caller. A single bad
 * value costs only its own key, whereas a package that is no JSON object is refused as a whole.
 */
#include "game/localization/LanguageModel.h"

#include <gtest/gtest.h>

#include "tests/game/localization/LocalizationFixture.h"

namespace pizzeria {
namespace {

using testing::LogCapture;

// An EXPECT failure does not end the function, so a failed parse is reported and the test goes on
// with an empty model.
LanguageModel ParseOrFail(std::string_view text) {
  std::string error;
  auto model = LanguageModel::Parse(text, "test package", error);
  EXPECT_TRUE(model) << error;
  return model.value_or(LanguageModel{});
}

TEST(LanguageModelLookup, GivesTheTextOfEveryKeyByItsName) {
  LanguageModel model;
  // Everything is written before anything is read. If two names led to the same member, the later
  // text would overwrite the earlier one and the second loop would find it.
  for (const auto& key : LanguageModel::Keys()) model.*(key.member) = "text of " + std::string(key.name);
  for (const auto& key : LanguageModel::Keys())
    EXPECT_EQ(model[std::string(key.name)], "text of " + std::string(key.name));
}

struct MissingCase {
  const char* name;
  const char* json;
  const char* key;
};

class LanguageModelMissing : public ::testing::TestWithParam<MissingCase> {};

// The result is a text of four letters, not a null pointer or an empty string.
TEST_P(LanguageModelMissing, ShowsNull) {
  const LanguageModel model = ParseOrFail(GetParam().json);
  EXPECT_EQ(model[GetParam().key], "null");
}

INSTANTIATE_TEST_SUITE_P(Keys, LanguageModelMissing,
                         ::testing::Values(MissingCase{"MemberNotInPackage", R"({"LOADING": "Loading..."})", "ENTER"},
                                           MissingCase{"NullMember", R"({"ENTER": null})", "ENTER"},
                                           MissingCase{"NotAKeyOfTheModel", R"({"NOT_A_KEY": "text"})", "NOT_A_KEY"},
                                           MissingCase{"KeysAreCaseSensitive", R"({"ENTER": "Enter"})", "enter"},
                                           MissingCase{"EmptyKey", R"({"ENTER": "Enter"})", ""}),
                         [](const auto& test) { return std::string(test.param.name); });

// A null pointer is treated unlike an unknown name: it gives an empty text instead of "null" and
// writes to the log.
TEST(LanguageModelLookup, MissingKeyPointerIsLoggedAndGivesNoText) {
  LogCapture log;
  const LanguageModel model = ParseOrFail(R"({"ENTER": "Enter"})");
  const char* key = nullptr;

  EXPECT_EQ(model[key], "");
  EXPECT_TRUE(log.Contains("Language Model Error : "));
}

TEST(LanguageModelLookup, WritingToALookupLeavesThePackageAlone) {
  const LanguageModel model = ParseOrFail(R"({"ENTER": "Enter"})");
  std::string text = model["ENTER"];
  text = "changed";
  EXPECT_EQ(model["ENTER"], "Enter");
}

TEST(LanguageModelParse, KeepsKeysIgnoresOtherMembersAndEmptyTexts) {
  const LanguageModel model = ParseOrFail(R"({"ENTER": "Enter", "extra": {"nested": 1}, "CLOSE": "", "MAX": "Max"})");
  EXPECT_EQ(model.ENTER, "Enter");
  // CLOSE is present with an empty text and stays so, while LOADING, which the package lacks,
  // holds no value at all.
  EXPECT_EQ(model.CLOSE, "");
  EXPECT_EQ(model["MAX"], "Max");
  EXPECT_FALSE(model.LOADING);
}

// The wrong type is logged with its place and value, and the CLOSE text next to it still gets
// through.
TEST(LanguageModelParse, ValueThatIsNotATextIsReportedAndLeftOut) {
  LogCapture log;
  const LanguageModel model = ParseOrFail(R"({"ENTER": 5, "CLOSE": "Close"})");
  EXPECT_EQ(model["ENTER"], "null");
  EXPECT_EQ(model["CLOSE"], "Close");
  EXPECT_TRUE(log.Contains("test package: /ENTER: expected a text, found 5"));
}

struct BrokenCase {
  const char* name;
  const char* text;
  const char* reason;
};

class LanguageModelBroken : public ::testing::TestWithParam<BrokenCase> {};

// The message must hold both the source passed to Parse and the reason, since the caller has
// nothing else to tell which package failed.
TEST_P(LanguageModelBroken, IsRefusedWithTheSourceAndTheReason) {
  std::string error;
  EXPECT_FALSE(LanguageModel::Parse(GetParam().text, "Localization/LanguagePackages/fr", error));
  EXPECT_NE(error.find("Localization/LanguagePackages/fr: "), std::string::npos) << error;
  EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(Packages, LanguageModelBroken,
                         ::testing::Values(BrokenCase{"CutShort", R"({"ENTER": "Entrer")", "not valid JSON"},
                                           BrokenCase{"Empty", "", "not valid JSON"},
                                           BrokenCase{"Array", R"(["Entrer"])", "expected a JSON object"},
                                           BrokenCase{"Text", R"("Entrer")", "expected a JSON object"}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace pizzeria
