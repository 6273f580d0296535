#pragma once

#include <cstdint>
#include <functional>
#include <list>
#include <unordered_map>

#include "engine/render/text/GlyphRunKey.h"

namespace engine {

// Drawn lines kept for as long as they are shown: a line whose text, font, size
// and style did not change is found again and costs nothing to draw again. The
// cache holds what the renderer made of a line (its texture and placement); it
// forgets the least recently used lines once it holds more pixels than its
// budget, but never a line used in the current frame.
class GlyphRunCache {
 public:
  struct Entry {
    std::uint32_t texture = 0;
    int width = 0;
    int height = 0;
    int originX = 0;
    int baseline = 0;
    int lineWidth = 0;  // the line's advance, without outline or shadow
    int ascent = 0;     // the line's reach above and below its baseline
    int descent = 0;
  };
  using Make = std::function<Entry(const GlyphRunKey&)>;
  using Release = std::function<void(const Entry&)>;

  explicit GlyphRunCache(Release release, size_t pixelBudget = kDefaultPixelBudget)
      : release_(std::move(release)), pixelBudget_(pixelBudget) {}
  ~GlyphRunCache() { Clear(); }
  GlyphRunCache(const GlyphRunCache&) = delete;
  GlyphRunCache& operator=(const GlyphRunCache&) = delete;

  // The entry of a key, made now if the cache does not hold it.
  const Entry& Get(const GlyphRunKey& key, const Make& make);
  // Ends a frame: forgets old lines while the cache is over its budget.
  void EndFrame();
  void Clear();

  size_t size() const { return entries_.size(); }
  size_t pixels() const { return pixels_; }
  // How many lines were made since the cache was created (unchanged labels make none).
  long made() const { return made_; }

  // 2 million pixels, 8 MB of RGBA on the graphics card: a few screens of lines (a
  // phone's whole screen is 2.5 million pixels, and labels cover a small part of it).
  // Labels that grow or shrink make a new line at every size they pass through, so
  // a larger budget fills up with sizes that are never drawn again.
  static constexpr size_t kDefaultPixelBudget = 2u << 20;

 private:
  struct Slot {
    Entry entry;
    long frame = 0;
    std::list<GlyphRunKey>::iterator recent;
  };
  static size_t PixelsOf(const Entry& entry) {
    return static_cast<size_t>(entry.width) * static_cast<size_t>(entry.height);
  }

  Release release_;
  size_t pixelBudget_;
  std::unordered_map<GlyphRunKey, Slot, GlyphRunKeyHash> entries_;
  std::list<GlyphRunKey> recent_;  // most recently used first
  size_t pixels_ = 0;
  long frame_ = 0;
  long made_ = 0;
};

}  // namespace engine
