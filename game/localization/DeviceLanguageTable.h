#pragma once

#include <string>

#include "engine/device/DeviceFacts.h"
#include "game/localization/SystemLanguage.h"

namespace pizzeria {

// Which language a device speaks and which package code that language reads.
class DeviceLanguageTable {
 public:
  // The language of a device locale ("zh"/"TW" and "zh-Hant" are Traditional
  // Chinese, "nb" is Norwegian, "hr" Serbo-Croatian, ...); Unknown when the table
  // has no such language.
  static SystemLanguage SystemLanguageOf(const engine::DeviceFacts::Locale& locale);

  // The two-letter code of a language's package; "en" for every language
  // outside the table.
  static std::string setLangISOCode(SystemLanguage language);
};

}  // namespace pizzeria
