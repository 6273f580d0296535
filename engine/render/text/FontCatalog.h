#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/text/FontFamily.h"
#include "engine/scene/FieldRegistry.h"

namespace engine {

// Where the font files of a font name are. A name that labels use ("NotoSansArabic")
// is looked up among the families registered in code, then in its font resource
// ("Localization/Fonts/<name>/FontAsset", read through the resource reader), then
// among the system font files named "<name>-Regular.ttf" or "<name>.ttf". A font
// resource lists the font's own fallbacks after it.
//
// Every label also falls back, glyph by glyph, on a fixed chain of system fonts
// that covers Latin, Greek, Cyrillic, Arabic, Hebrew, Thai, Chinese, Japanese and
// Korean, so that no script comes out as empty boxes.
class FontCatalog {
 public:
  // The JSON of a resource path; nullopt (with the reason when the file exists but
  // cannot be read) when there is none.
  using ResourceReader = std::function<std::optional<Json>(const std::string& path, std::string& error)>;

  FontCatalog();

  void SetResourceReader(ResourceReader reader) { reader_ = std::move(reader); }
  const ResourceReader& resourceReader() const { return reader_; }
  // Folders searched for font files by name, in order.
  void SetFontFolders(std::vector<std::string> folders);
  const std::vector<std::string>& fontFolders() const { return fontFolders_; }

  void Register(std::vector<FontFamily> families, const std::string& name);
  // The families of a name, its own first; empty when no file is known for it.
  std::vector<FontFamily> Families(const std::string& name) const;
  // The fixed fallback chain, existing files only.
  const std::vector<FontFamily>& fallbacks() const { return fallbacks_; }
  // A file name searched in the font folders, an absolute path taken as it is;
  // empty when there is no such file or the name climbs out with "..".
  std::string Locate(const std::string& file) const;

  static std::string ResourcePath(const std::string& name) { return "Localization/Fonts/" + name + "/FontAsset"; }

 private:
  std::optional<std::vector<FontFamily>> FromResource(const std::string& name) const;
  std::optional<std::vector<FontFamily>> FromSystemFiles(const std::string& name) const;
  void BuildFallbacks();

  ResourceReader reader_;
  std::vector<std::string> fontFolders_;
  std::map<std::string, std::vector<FontFamily>> registered_;
  std::vector<FontFamily> fallbacks_;
};

}  // namespace engine
