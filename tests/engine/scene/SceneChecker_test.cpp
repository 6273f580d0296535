/*
 * Runs the checker over whole assets folders and compares its counts and error list. One folder is
 * the shared test assets, one is written by the test with known faults, and one does not exist.
 * Faulty files still count as scenes or templates, so the counts and the errors are checked
 * separately.
 */
#include <gtest/gtest.h>

#include "SceneFixture.h"
#include "engine/scene/SceneChecker.h"

namespace scenetest {
namespace {

TEST(SceneChecker, TheTestAssetsAreValid) {
  const auto report = engine::SceneChecker::CheckAssets(TestAssets());
  EXPECT_EQ(report.scenes, 2);
  EXPECT_EQ(report.templates, 2);
  EXPECT_TRUE(report.errors.empty()) << engine::FormatSceneErrors(report.errors);
}

TEST_F(SceneFixture, TheCheckerReportsEveryBadFileAndEveryErrorInIt) {
  WriteFile("scenes/level-1.json", R"({"objects": [{"name": "A", "components": [{"type": "Oven",
      "fields": {"product": "missing", "capacity": false}}]}]})");
  // Refers to a template whose own file is faulty. The reference adds no error, because the
  // template exists.
  WriteFile("scenes/fine.json", R"({"objects": [{"name": "A", "components": [{"type": "Oven",
      "fields": {"product": "sub/box"}}]}]})");
  WriteFile("templates/sub/box.json", R"({"name": "Box", "layer": 99})");
  WriteFile("templates/readme.txt", "not a template");
  const auto report = engine::SceneChecker::CheckAssets(Scratch());
  EXPECT_EQ(report.scenes, 2);
  EXPECT_EQ(report.templates, 1);
  std::vector<std::string> lines;
  // Cuts the scratch path and the separator after it, leaving text that does not depend on the
  // temporary folder.
  for (const auto& e : report.errors) lines.push_back(e.ToString().substr(Scratch().string().size() + 1));
  // The order matters here: the template's error comes before the scene's, and product before
  // capacity, as in the file.
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "templates/sub/box.json: /layer: a layer is a number from 0 to 31, found 99",
                       "scenes/level-1.json: /objects/0/components/0/fields/product: no template \"missing\" "
                       "(templates/missing.json)",
                       "scenes/level-1.json: /objects/0/components/0/fields/capacity: expected a whole number, "
                       "found false",
                   }));
}

TEST(SceneChecker, AMissingAssetsFolderIsAnError) {
  const auto report = engine::SceneChecker::CheckAssets("/nonexistent/assets");
  ASSERT_EQ(report.errors.size(), 1u);
  EXPECT_EQ(report.errors[0].ToString(), "/nonexistent/assets: no such assets folder");
}

}  // namespace
}  // namespace scenetest
