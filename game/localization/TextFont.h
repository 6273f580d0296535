#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/render/text/FontAssetRecord.h"

namespace pizzeria {

// A loaded "FontAsset" resource: the font's regular and bold faces and the
// families that stand in, in order, for the characters it lacks (digits and Latin
// inside other scripts). The front end reads the same record.
class TextFont {
 public:
  std::string name;  // the font's folder ("NotoSansArabic"), the name labels use
  engine::FontAssetRecord asset;

  // Every family needs the file of its regular face; a file is a name found in
  // the system font folders or an absolute path, and cannot climb out with "..".
  static std::optional<TextFont> Parse(std::string_view text, const std::string& name, const std::string& source,
                                       std::string& error);
};

}  // namespace pizzeria
