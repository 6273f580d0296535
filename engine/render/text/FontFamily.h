#pragma once

#include <string>

#include "engine/render/text/FontFace.h"

namespace engine {

// A font as labels name it ("NotoSansArabic"): its regular face and, when the
// family has one, its bold face (otherwise bold is drawn by emboldening).
struct FontFamily {
  std::string name;
  FontFace regular;
  FontFace bold;

  const FontFace& Face(bool wantBold) const { return wantBold && !bold.empty() ? bold : regular; }
};

}  // namespace engine
