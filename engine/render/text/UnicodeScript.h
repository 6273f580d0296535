#pragma once

#include "engine/render/text/Script.h"

namespace engine {

// Which script a code point belongs to, and the ISO 15924 tag the shaper wants for it.
class UnicodeScript {
 public:
  static Script Of(char32_t c);
  // "Latn", "Grek", "Cyrl", "Arab", "Hebr", "Thai", "Hani", "Hira", "Kana", "Hang";
  // runs of common characters only are shaped as "Latn".
  static const char* Tag(Script script);
  // True for a script written right to left.
  static bool IsRightToLeft(Script script) { return script == Script::Arabic || script == Script::Hebrew; }
  static bool TakesNeighbourScript(Script script) { return script == Script::Common || script == Script::Inherited; }
};

}  // namespace engine
