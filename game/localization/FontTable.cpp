/*
 * Builds the table from package code to font and text direction, and the list of style names.
 * LocalizationController reads both once, in its constructor. A language whose code is absent here
 * is shown in English even if its package exists.
 */
#include "game/localization/FontTable.h"

#include <initializer_list>

namespace pizzeria {

std::map<std::string, FontTable::Entry> FontTable::Languages() {
  std::map<std::string, Entry> table;
  const auto add = [&table](const char* fontName, bool isRightToLeft, std::initializer_list<const char*> codes) {
    // Assignment by key means that a code listed twice would take the font of the later call.
    for (const char* code : codes) table[code] = Entry{fontName, isRightToLeft};
  };
  add("BowlByOne", false, {"af", "be", "ca", "cs", "da", "nl", "en", "et", "fo", "fi", "fr", "de", "hu",
                           "is", "id", "it", "no", "pl", "pt", "ro", "sk", "sl", "es", "sv", "tr"});
  add("NotoSans", false, {"eu", "bg", "el", "lv", "lt", "ru", "sr", "uk", "vi"});
  add("NotoSansArabic", true, {"ar"});
  add("NotoSansHebrew", true, {"he"});
  add("NotoSansSimplifiedChinese", false, {"zh"});
  add("NotoSansJapanese", false, {"ja"});
  add("NotoSansKorean", false, {"ko"});
  add("NotoSansThai", false, {"th"});
  return table;
}

std::vector<std::string> FontTable::MaterialNames() {
  std::vector<std::string> names;
  // Counts from 1 to 11 inclusive. Each name serves both as the last part of a resource path and
  // as the key under which a label finds its style.
  for (int i = 1; i <= 11; ++i) names.push_back("Type" + std::to_string(i));
  return names;
}

}  // namespace pizzeria
