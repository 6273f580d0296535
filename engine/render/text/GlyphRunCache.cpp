/*
 * Keeps a hash map of entries in step with a recency list of their keys: each slot holds its list
 * position, so Get moves a line to the front without searching, and EndFrame evicts from the back.
 */
#include "engine/render/text/GlyphRunCache.h"

namespace engine {

// The returned reference survives later insertions and ends when the entry is evicted or cleared.
const GlyphRunCache::Entry& GlyphRunCache::Get(const GlyphRunKey& key, const Make& make) {
  if (auto it = entries_.find(key); it != entries_.end()) {
    it->second.frame = frame_;
    recent_.splice(recent_.begin(), recent_, it->second.recent);
    return it->second.entry;
  }
  Entry entry = make(key);
  ++made_;
  pixels_ += PixelsOf(entry);
  recent_.push_front(key);
  auto [it, inserted] = entries_.emplace(key, Slot{entry, frame_, recent_.begin()});
  return it->second.entry;
}

void GlyphRunCache::EndFrame() {
  while (pixels_ > pixelBudget_ && !recent_.empty()) {
    auto it = entries_.find(recent_.back());
    if (it->second.frame == frame_) break;  // everything older is gone; the rest is on screen
    pixels_ -= PixelsOf(it->second.entry);
    if (release_) release_(it->second.entry);
    entries_.erase(it);
    recent_.pop_back();
  }
  // Advanced last, since the loop compares stamps with the frame that is ending.
  ++frame_;
}

void GlyphRunCache::Clear() {
  for (auto& [key, slot] : entries_) {
    if (release_) release_(slot.entry);
  }
  entries_.clear();
  recent_.clear();
  pixels_ = 0;
}

}  // namespace engine
