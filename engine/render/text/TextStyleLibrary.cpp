/*
 * Resolves a font and material name to a text style, reading and parsing the resource only on the
 * first request for that pair.
 */
#include "engine/render/text/TextStyleLibrary.h"

#include "engine/core/Log.h"
#include "engine/scene/AssetFolder.h"
#include "engine/scene/RecordReader.h"

namespace engine {

const TextStyle& TextStyleLibrary::Style(const std::string& font, const std::string& material) {
  const auto key = std::make_pair(font, material);
  if (auto it = styles_.find(key); it != styles_.end()) return it->second;
  TextStyle style;
  if (reader_ && !font.empty() && !material.empty() && AssetFolder::IsSafeRelative(font) &&
      AssetFolder::IsSafeRelative(material)) {
    const std::string path = ResourcePath(font, material);
    std::string error;
    if (const std::optional<Json> json = reader_(path, error)) {
      if (auto read = RecordReader::Read<TextStyle>(*json, path, error)) {
        style = *read;
        // Written as a negation so that NaN is rejected along with zero and negative sizes.
        if (!(style.size > 0)) {
          Log::Warning(path + ": /size: a text size must be positive; the style's outline and shadow are dropped");
          style.size = 36;
          style.outline.width = 0;
          style.shadow.offset = {0, 0};
        }
      } else {
        Log::Warning(error);
      }
    } else if (!error.empty()) {
      Log::Warning(error);
    }
  }
  // The default style is stored after a failure too, so a broken resource is not read or logged
  // again until SetResourceReader empties the map, which also invalidates references returned
  // earlier.
  return styles_.emplace(key, style).first->second;
}

}  // namespace engine
