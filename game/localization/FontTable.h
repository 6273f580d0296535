#pragma once

#include <map>
#include <string>
#include <vector>

namespace pizzeria {

// Which font each language is drawn with, and the names of the text styles
// every font ships.
class FontTable {
 public:
  struct Entry {
    std::string fontName;  // the font's folder under "Localization/Fonts/"
    bool isRightToLeft = false;
    friend bool operator==(const Entry&, const Entry&) = default;
  };

  // Language code to font. Latin scripts share the display font; the others get
  // a font of their script; Arabic and Hebrew are laid out right to left.
  static std::map<std::string, Entry> Languages();

  // "Type1" to "Type11", in loading order.
  static std::vector<std::string> MaterialNames();
};

}  // namespace pizzeria
