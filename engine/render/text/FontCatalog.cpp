/*
 * Resolves font names and file names to font files on disk. Families asks three sources in turn,
 * the registered families, the font resource and the system files, and stops at the first that
 * answers. The last two find their files through Locate, which searches fontFolders_ in order. The
 * fallback chain is built from the same folders, so it is rebuilt whenever they are replaced.
 */
#include "engine/render/text/FontCatalog.h"

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/render/text/FontAssetRecord.h"
#include "engine/scene/RecordReader.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// The error_code overload keeps an unreadable or missing path from throwing; it simply counts as
// no file.
bool IsFile(const fs::path& path) {
  std::error_code error;
  return !path.empty() && fs::is_regular_file(path, error);
}

// Compares whole path components, so "a/../b" is refused while "a..b.ttf" passes.
bool ClimbsOut(const fs::path& path) {
  for (const auto& part : path) {
    if (part == "..") return true;
  }
  return false;
}

}  // namespace

// The folders have to be set before BuildFallbacks, which looks files up in them.
FontCatalog::FontCatalog() {
  fontFolders_ = {"/usr/share/fonts/truetype/noto", "/usr/share/fonts/opentype/noto",
                  "/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/truetype", "/usr/share/fonts/opentype"};
  BuildFallbacks();
}

void FontCatalog::SetFontFolders(std::vector<std::string> folders) {
  fontFolders_ = std::move(folders);
  BuildFallbacks();
}

void FontCatalog::BuildFallbacks() {
  struct Entry {
    const char* name;
    const char* regular;
    const char* bold;
  };
  // Latin, Greek and Cyrillic first, then the scripts of the game's languages;
  // DejaVu last, for symbols the others lack.
  const Entry entries[] = {
      {"NotoSans", "NotoSans-Regular.ttf", "NotoSans-Bold.ttf"},
      {"NotoSansArabic", "NotoSansArabic-Regular.ttf", "NotoSansArabic-Bold.ttf"},
      {"NotoSansHebrew", "NotoSansHebrew-Regular.ttf", "NotoSansHebrew-Bold.ttf"},
      {"NotoSansThai", "NotoSansThai-Regular.ttf", "NotoSansThai-Bold.ttf"},
      {"NotoSansCJK", "NotoSansCJK-Regular.ttc", "NotoSansCJK-Bold.ttc"},
      {"DejaVuSans", "DejaVuSans.ttf", "DejaVuSans-Bold.ttf"},
  };
  // Starts afresh, so files found in earlier folders do not linger.
  fallbacks_.clear();
  for (const Entry& entry : entries) {
    // A family without its regular file is left out. A missing bold file leaves an empty path, and
    // FontFamily::Face then gives the regular face.
    FontFamily family{entry.name, {Locate(entry.regular), 0}, {Locate(entry.bold), 0}};
    if (!family.regular.empty()) fallbacks_.push_back(std::move(family));
  }
}

std::string FontCatalog::Locate(const std::string& file) const {
  if (file.empty()) return {};
  const fs::path path(file);
  if (ClimbsOut(path)) return {};
  if (path.is_absolute()) return IsFile(path) ? file : std::string();
  // The first folder that has the file wins. Subfolders are not searched, but a relative name may
  // contain one: "noto/X.ttf" is found through "/usr/share/fonts/truetype".
  for (const std::string& folder : fontFolders_) {
    const fs::path candidate = fs::path(folder) / path;
    if (IsFile(candidate)) return candidate.string();
  }
  return {};
}

// Replaces what was registered under the name before. Even an empty list counts as an answer in
// Families and stops the search there.
void FontCatalog::Register(std::vector<FontFamily> families, const std::string& name) {
  registered_[name] = std::move(families);
}

std::vector<FontFamily> FontCatalog::Families(const std::string& name) const {
  if (name.empty()) return {};
  if (auto it = registered_.find(name); it != registered_.end()) return it->second;
  if (auto families = FromResource(name)) return *families;
  if (auto families = FromSystemFiles(name)) return *families;
  return {};
}

std::optional<std::vector<FontFamily>> FontCatalog::FromResource(const std::string& name) const {
  if (!reader_ || ClimbsOut(fs::path(name))) return std::nullopt;
  const std::string path = ResourcePath(name);
  std::string error;
  const std::optional<Json> json = reader_(path, error);
  if (!json) {
    // A resource that does not exist leaves the error empty and passes silently; only one that
    // cannot be read is worth a warning.
    if (!error.empty()) Log::Warning(error);
    return std::nullopt;
  }
  const auto record = RecordReader::Read<FontAssetRecord>(*json, path, error);
  if (!record) {
    Log::Warning(error);
    return std::nullopt;
  }
  std::vector<FontFamily> families;
  // The font's own family goes in front of its fallbacks so that one loop handles both. Hence the
  // shifted index in the warning: i 0 is "/regular", i 2 is "/fallbacks/1/regular".
  std::vector<FontAssetRecord::Family> listed{record->primary()};
  listed.insert(listed.end(), record->fallbacks.begin(), record->fallbacks.end());
  for (size_t i = 0; i < listed.size(); ++i) {
    const FontAssetRecord::Family& entry = listed[i];
    const int boldIndex = entry.boldIndex >= 0 ? entry.boldIndex : entry.index;
    // Fallback families carry the requested name too, not their own display name.
    FontFamily family{name, {Locate(entry.regular), entry.index}, {Locate(entry.bold), boldIndex}};
    if (family.regular.empty()) {
      const std::string where = i == 0 ? "/regular" : "/fallbacks/" + std::to_string(i - 1) + "/regular";
      Log::Warning(path + ": " + where + ": no font file \"" + entry.regular + "\" in the font folders");
      continue;
    }
    // Clears the index along with the path, so that a missing bold face equals a default FontFace.
    if (family.bold.path.empty()) family.bold = {};
    families.push_back(std::move(family));
  }
  // With no usable file the resource counts as no answer, and Families goes on to the system
  // files.
  if (families.empty()) return std::nullopt;
  return families;
}

std::optional<std::vector<FontFamily>> FontCatalog::FromSystemFiles(const std::string& name) const {
  // The order is a preference: for "NotoSans", "NotoSans-Regular.ttf" is tried before
  // "NotoSans.ttf", and the first file found decides.
  for (const std::string& candidate : {name + "-Regular.ttf", name + ".ttf", name + "-Regular.otf", name + ".otf"}) {
    const std::string regular = Locate(candidate);
    if (regular.empty()) continue;
    FontFamily family{name, {regular, 0}, {Locate(name + "-Bold.ttf"), 0}};
    if (family.bold.path.empty()) family.bold = {};
    return std::vector<FontFamily>{family};
  }
  return std::nullopt;
}

}  // namespace engine
