/*
 * Turns the text of a font resource into a TextFont in two stages: the record reader checks its
 * form, then CheckFamily checks the values of the primary family and of each fallback. Value
 * problems gather in one list, so a single failed load names them all. A font is returned only
 * when that list stays empty.
 */
#include "game/localization/TextFont.h"

#include <filesystem>
#include <vector>

#include "engine/scene/AssetFolder.h"
#include "engine/scene/RecordReader.h"

namespace pizzeria {
namespace {

bool IsUsableFile(const std::string& file) {
  return std::filesystem::path(file).is_absolute() || engine::AssetFolder::IsSafeRelative(file);
}

void CheckFamily(const engine::FontAssetRecord::Family& family, const std::string& at,
                 std::vector<std::string>& problems) {
  if (family.regular.empty()) {
    problems.push_back(at + "/regular: a font needs the file of its regular face");
  } else if (!IsUsableFile(family.regular)) {
    problems.push_back(at + "/regular: \"" + family.regular + "\" is not a font file name");
  }
  // The bold file may be left empty, unlike the regular one; it is checked only when given.
  if (!family.bold.empty() && !IsUsableFile(family.bold)) {
    problems.push_back(at + "/bold: \"" + family.bold + "\" is not a font file name");
  }
  if (family.index < 0) problems.push_back(at + "/index: a face index cannot be negative");
  // Unlike index, boldIndex may be -1; -2 is the first value reported.
  if (family.boldIndex < -1) problems.push_back(at + "/boldIndex: a face index cannot be negative");
}

}  // namespace

std::optional<TextFont> TextFont::Parse(std::string_view text, const std::string& name, const std::string& source,
                                        std::string& error) {
  auto asset = engine::RecordReader::ReadText<engine::FontAssetRecord>(text, source, error);
  if (!asset) return std::nullopt;

  std::vector<std::string> problems;
  CheckFamily(asset->primary(), source + ": ", problems);
  for (size_t i = 0; i < asset->fallbacks.size(); ++i) {
    // The position goes into the pointer: a second fallback without a regular file is reported at
    // /fallbacks/1/regular.
    CheckFamily(asset->fallbacks[i], source + ": /fallbacks/" + std::to_string(i), problems);
  }
  if (!problems.empty()) {
    // The loop below puts a line break only before a non-empty text, so it has to start from an
    // empty one.
    error.clear();
    for (const auto& problem : problems) error += (error.empty() ? "" : "\n") + problem;
    return std::nullopt;
  }
  return TextFont{name, std::move(*asset)};
}

}  // namespace pizzeria
