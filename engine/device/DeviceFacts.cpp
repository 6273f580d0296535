/*
 * Turns a locale name into language, script and region. Parse cuts off the encoding and modifier,
 * splits the rest at "_" or "-", then takes the parts in order, recognising each by its length and
 * kind of characters. The tests and case changes cover ASCII only, so the result does not depend
 * on the C locale.
 */
#include "engine/device/DeviceFacts.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {

bool AllOf(std::string_view s, bool (*test)(char)) {
  if (s.empty()) return false;
  for (char c : s) {
    if (!test(c)) return false;
  }
  return true;
}
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

DeviceFacts::Locale DeviceFacts::Locale::Parse(std::string_view name) {
  // Encoding (".UTF-8") and modifier ("@latin") say nothing about the language.
  name = name.substr(0, name.find_first_of(".@"));
  std::vector<std::string_view> parts;
  size_t start = 0;
  // `<=` lets the last part be taken even when it is empty; start then becomes size() + 1 and the
  // loop ends.
  while (start <= name.size()) {
    const size_t end = std::min(name.find_first_of("_-", start), name.size());
    parts.push_back(name.substr(start, end - start));
    start = end + 1;
  }
  Locale locale;
  // The language needs two or three letters, which is what turns away "C" and "POSIX".
  if (parts.empty() || parts[0].size() < 2 || parts[0].size() > 3 || !AllOf(parts[0], IsLetter)) return {};
  for (char c : parts[0]) locale.language += Lower(c);
  for (size_t i = 1; i < parts.size(); ++i) {
    const std::string_view part = parts[i];
    // A script counts only before the region: "zh-Hant-TW" fills script, then region.
    if (part.size() == 4 && AllOf(part, IsLetter) && locale.script.empty() && locale.region.empty()) {
      locale.script = std::string(1, Upper(part[0]));
      for (char c : part.substr(1)) locale.script += Lower(c);
    } else if (((part.size() == 2 && AllOf(part, IsLetter)) || (part.size() == 3 && AllOf(part, IsDigit))) &&
               locale.region.empty()) {
      // Digits pass through Upper unchanged, so "es-419" gives region "419".
      for (char c : part) locale.region += Upper(c);
    } else {
      break;  // variants and extensions ("-u-ca-gregory") are of no use here
    }
  }
  return locale;
}

}  // namespace engine
