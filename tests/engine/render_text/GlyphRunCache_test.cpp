#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/render/text/GlyphRunCache.h"

using engine::GlyphRunCache;
using engine::GlyphRunKey;

namespace {

// Lines of 10 x 10 pixels, named by made-up texture numbers.
class GlyphRunCacheTest : public testing::Test {
 protected:
  GlyphRunCacheTest() : cache_([this](const GlyphRunCache::Entry& e) { released_.insert(e.texture); }, 300) {}

  const GlyphRunCache::Entry& Get(const std::string& text, int size = 20) {
    GlyphRunKey key;
    key.text = text;
    key.font = "NotoSans";
    key.pixelSize = size;
    return cache_.Get(key, [this](const GlyphRunKey&) {
      GlyphRunCache::Entry entry;
      entry.texture = next_++;
      entry.width = entry.height = 10;
      return entry;
    });
  }

  std::set<std::uint32_t> released_;
  std::uint32_t next_ = 1;
  GlyphRunCache cache_;
};

TEST_F(GlyphRunCacheTest, AnUnchangedLineIsMadeOnce) {
  const auto first = Get("1.2K").texture;
  for (int frame = 0; frame < 5; ++frame) {
    EXPECT_EQ(Get("1.2K").texture, first);
    cache_.EndFrame();
  }
  EXPECT_EQ(cache_.made(), 1);
  // Any change of text, size or style is another line.
  Get("1.3K");
  Get("1.2K", 24);
  GlyphRunKey bold;
  bold.text = "1.2K";
  bold.font = "NotoSans";
  bold.pixelSize = 20;
  bold.style.bold = true;
  cache_.Get(bold, [](const GlyphRunKey&) { return GlyphRunCache::Entry{99, 10, 10}; });
  EXPECT_EQ(cache_.made(), 4);
}

TEST_F(GlyphRunCacheTest, OverItsBudgetItForgetsTheLeastRecentlyUsedLines) {
  // The budget holds three lines of 100 pixels.
  Get("a");
  Get("b");
  Get("c");
  cache_.EndFrame();
  Get("a");  // used again: now the most recent
  Get("d");
  cache_.EndFrame();
  EXPECT_EQ(cache_.size(), 3u);
  EXPECT_EQ(released_, (std::set<std::uint32_t>{2}));  // "b"
  EXPECT_LE(cache_.pixels(), 300u);
}

TEST_F(GlyphRunCacheTest, LinesOnTheScreenThisFrameAreNeverForgotten) {
  for (const char* text : {"a", "b", "c", "d", "e"}) Get(text);
  cache_.EndFrame();
  EXPECT_EQ(cache_.size(), 5u);  // over budget, but all of them were drawn this frame
  EXPECT_TRUE(released_.empty());
  cache_.EndFrame();
  EXPECT_EQ(cache_.size(), 3u);
  cache_.Clear();
  EXPECT_EQ(released_.size(), 5u);
  EXPECT_EQ(cache_.size(), 0u);
  EXPECT_EQ(cache_.pixels(), 0u);
}

}  // namespace
