#pragma once

#include <map>
#include <string>
#include <utility>

#include "engine/render/text/FontCatalog.h"
#include "engine/render/text/TextStyle.h"

namespace engine {

// The text styles of each font, read from the fonts' material resources
// ("Localization/Fonts/<font>/Materials/<style>") on first use and kept. A style a
// font lacks, or one that cannot be read, draws plain white letters; the reason
// is logged once.
class TextStyleLibrary {
 public:
  void SetResourceReader(FontCatalog::ResourceReader reader) {
    reader_ = std::move(reader);
    styles_.clear();
  }

  const TextStyle& Style(const std::string& font, const std::string& material);

  static std::string ResourcePath(const std::string& font, const std::string& material) {
    return "Localization/Fonts/" + font + "/Materials/" + material;
  }

 private:
  FontCatalog::ResourceReader reader_;
  std::map<std::pair<std::string, std::string>, TextStyle> styles_;
};

}  // namespace engine
