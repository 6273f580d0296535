/*
 * Checks how font and text style descriptions are read from JSON resources, and what is returned
 * and logged when one is missing or wrong. Resources stands in for the game's files and counts
 * lookups, so a test can tell a refused name from one that was looked up and not found. LogCapture
 * gathers log lines for the tests that expect a complaint. The catalog tests also rely on font
 * files installed on the system.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/text/FontCatalog.h"
#include "engine/render/text/TextStyleLibrary.h"

using engine::FontCatalog;
using engine::Json;
using engine::TextStyleLibrary;

namespace {

// Resources served from a table; a text that is not JSON reads as a parse error.
class Resources {
 public:
  void Add(const std::string& path, const std::string& text) { files_[path] = text; }
  // The returned function keeps a pointer to this object, which must outlive any use of it. A
  // missing path gives nullopt and leaves error untouched; broken text gives nullopt with error
  // set, so the caller can tell the two apart.
  FontCatalog::ResourceReader reader() {
    return [this](const std::string& path, std::string& error) -> std::optional<Json> {
      // Counted before the lookup, so a request for a missing path shows up too.
      ++reads_[path];
      auto it = files_.find(path);
      if (it == files_.end()) return std::nullopt;
      // With exceptions turned off, a parse failure comes back as a discarded value, tested below.
      Json json = Json::parse(it->second, nullptr, false);
      if (json.is_discarded()) {
        error = path + ": not valid JSON";
        return std::nullopt;
      }
      return json;
    };
  }
  // Looks before reading, because operator[] would insert an entry and cannot be called on a const
  // map.
  int reads(const std::string& path) const { return reads_.count(path) ? reads_.at(path) : 0; }

 private:
  std::map<std::string, std::string> files_;
  std::map<std::string, int> reads_;
};

// Collects warnings while it lives.
class LogCapture {
 public:
  // The sink points at this object, so the destructor must put the previous one back before lines
  // goes away. Captures that nest have to end in reverse order.
  LogCapture() {
    previous_ = engine::Log::SetSink([this](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
  }
  ~LogCapture() { engine::Log::SetSink(previous_); }
  bool Mentions(const std::string& text) const {
    for (const auto& line : lines) {
      if (line.find(text) != std::string::npos) return true;
    }
    return false;
  }
  std::vector<std::string> lines;

 private:
  engine::Log::Sink previous_;
};

TEST(FontCatalog, ReadsAFontResourceWithItsOwnFallbacks) {
  Resources resources;
  resources.Add("Localization/Fonts/NotoSansKorean/FontAsset",
                R"({"family": "Noto Sans CJK KR", "regular": "NotoSansCJK-Regular.ttc", "bold": "NotoSansCJK-Bold.ttc",
                    "index": 1, "fallbacks": [{"family": "Noto Sans", "regular": "NotoSans-Regular.ttf"}]})");
  FontCatalog catalog;
  catalog.SetResourceReader(resources.reader());
  const auto families = catalog.Families("NotoSansKorean");
  ASSERT_EQ(families.size(), 2u);
  EXPECT_NE(families[0].regular.path.find("NotoSansCJK-Regular.ttc"), std::string::npos);
  EXPECT_EQ(families[0].regular.index, 1);
  EXPECT_EQ(families[0].bold.index, 1);  // boldIndex left out: the same face
  EXPECT_NE(families[1].regular.path.find("NotoSans-Regular.ttf"), std::string::npos);
  EXPECT_TRUE(families[1].bold.empty());  // no bold face: the regular one is emboldened
}

TEST(FontCatalog, FallsBackOnSystemFilesAndNeverLeavesTheFontFolders) {
  Resources resources;
  resources.Add("Localization/Fonts/Sneaky/FontAsset", R"({"regular": "../../../etc/passwd"})");
  FontCatalog catalog;
  catalog.SetResourceReader(resources.reader());
  LogCapture log;
  EXPECT_TRUE(catalog.Families("Sneaky").empty());
  // A complaint names the resource, then the place inside it as a slash path, here the regular
  // key.
  EXPECT_TRUE(log.Mentions("Localization/Fonts/Sneaky/FontAsset: /regular"));
  EXPECT_TRUE(catalog.Families("../NotoSans").empty());
  // Zero reads show that the name was turned down before the reader was asked.
  EXPECT_EQ(resources.reads("Localization/Fonts/../NotoSans/FontAsset"), 0);
  EXPECT_TRUE(catalog.Locate("../dejavu/DejaVuSans.ttf").empty());

  // A name with no resource is found among the system's files.
  const auto system = catalog.Families("DejaVuSans");
  ASSERT_EQ(system.size(), 1u);
  EXPECT_NE(system[0].bold.path.find("DejaVuSans-Bold.ttf"), std::string::npos);
  EXPECT_TRUE(catalog.Families("NoSuchFontAnywhere").empty());
  EXPECT_TRUE(catalog.Families("").empty());
}

TEST(FontCatalog, ABadResourceIsReportedWithItsPlace) {
  Resources resources;
  // One unknown key voids the whole description, although its regular file name is well formed.
  resources.Add("Localization/Fonts/Typo/FontAsset", R"({"regular": "NotoSans-Regular.ttf", "weigth": 700})");
  resources.Add("Localization/Fonts/Broken/FontAsset", "{ not json");
  FontCatalog catalog;
  catalog.SetResourceReader(resources.reader());
  LogCapture log;
  EXPECT_TRUE(catalog.Families("Typo").empty());
  EXPECT_TRUE(log.Mentions("Localization/Fonts/Typo/FontAsset: /weigth"));
  EXPECT_TRUE(catalog.Families("Broken").empty());
  EXPECT_TRUE(log.Mentions("Localization/Fonts/Broken/FontAsset: not valid JSON"));
}

TEST(FontCatalog, TheFallbackChainCoversTheGamesScripts) {
  // No reader is set, so this chain does not depend on any resource.
  FontCatalog catalog;
  std::vector<std::string> names;
  for (const auto& family : catalog.fallbacks()) names.push_back(family.name);
  for (const char* needed : {"NotoSans", "NotoSansArabic", "NotoSansHebrew", "NotoSansThai", "NotoSansCJK"}) {
    EXPECT_NE(std::find(names.begin(), names.end(), needed), names.end()) << needed;
  }
}

TEST(TextStyleLibrary, ReadsEachStyleOnceAndDrawsPlainLettersForAMissingOne) {
  Resources resources;
  resources.Add("Localization/Fonts/NotoSans/Materials/Type4",
                R"({"size": 64, "weight": 700, "color": "#FFD23F",
                    "outline": {"color": "#5A3A00", "width": 6.0}, "shadow": {"color": "#00000040", "offset": [0, 3]}})");
  resources.Add("Localization/Fonts/NotoSans/Materials/Type5", R"({"size": -3})");
  resources.Add("Localization/Fonts/NotoSans/Materials/Type6", R"({"colour": "#FFFFFF"})");
  TextStyleLibrary styles;
  styles.SetResourceReader(resources.reader());

  const auto& type4 = styles.Style("NotoSans", "Type4");
  EXPECT_FLOAT_EQ(type4.size, 64);
  // Weight 700 counts as bold.
  EXPECT_TRUE(type4.bold());
  // The second hex pair of #FFD23F is green: 0xD2 = 210, and 210 / 255 is about 0.82.
  EXPECT_NEAR(type4.color.g, 0xD2 / 255.0f, 1e-4);
  EXPECT_FLOAT_EQ(type4.outline.width, 6);
  EXPECT_FLOAT_EQ(type4.shadow.offset.y, 3);
  styles.Style("NotoSans", "Type4");
  // The second request above was answered without going back to the reader.
  EXPECT_EQ(resources.reads("Localization/Fonts/NotoSans/Materials/Type4"), 1);

  // Must start before Type5 and Type6 are first requested, as their complaints are expected in
  // this log.
  LogCapture log;
  const auto& missing = styles.Style("NotoSans", "Type9");
  // A missing style gives opaque white letters with no outline.
  EXPECT_EQ(missing.color, (engine::Color{1, 1, 1, 1}));
  EXPECT_FLOAT_EQ(missing.outline.width, 0);
  EXPECT_FALSE(missing.bold());
  // A size that is not positive would scale outlines by infinity.
  EXPECT_GT(styles.Style("NotoSans", "Type5").size, 0);
  EXPECT_TRUE(log.Mentions("Materials/Type5: /size"));
  styles.Style("NotoSans", "Type6");
  EXPECT_TRUE(log.Mentions("Materials/Type6: /colour"));
  // Names that could leave the font folders are not looked up.
  styles.Style("..", "Type4");
  EXPECT_EQ(resources.reads("Localization/Fonts/../Materials/Type4"), 0);
}

}  // namespace
