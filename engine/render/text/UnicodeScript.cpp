/*
 * Classifies code points by asking HarfBuzz's Unicode data for their script, and turns the
 * resulting Script back into the four-letter tag used for shaping. Both directions are plain
 * switches without state.
 */
#include "engine/render/text/UnicodeScript.h"

#include <hb.h>

namespace engine {

Script UnicodeScript::Of(char32_t c) {
  switch (hb_unicode_script(hb_unicode_funcs_get_default(), c)) {
    case HB_SCRIPT_COMMON:
    // Code points without a known script count as Common, so TakesNeighbourScript holds for them.
    case HB_SCRIPT_UNKNOWN: return Script::Common;
    case HB_SCRIPT_INHERITED: return Script::Inherited;
    case HB_SCRIPT_LATIN: return Script::Latin;
    case HB_SCRIPT_GREEK: return Script::Greek;
    case HB_SCRIPT_CYRILLIC: return Script::Cyrillic;
    case HB_SCRIPT_ARABIC: return Script::Arabic;
    case HB_SCRIPT_HEBREW: return Script::Hebrew;
    case HB_SCRIPT_THAI: return Script::Thai;
    case HB_SCRIPT_HAN: return Script::Han;
    case HB_SCRIPT_HIRAGANA: return Script::Hiragana;
    case HB_SCRIPT_KATAKANA: return Script::Katakana;
    case HB_SCRIPT_HANGUL: return Script::Hangul;
    // Letters of scripts the game does not write are kept apart from their
    // neighbours so that a font that has them can be found.
    default: return Script::Other;
  }
}

const char* UnicodeScript::Tag(Script script) {
  switch (script) {
    case Script::Greek: return "Grek";
    case Script::Cyrillic: return "Cyrl";
    case Script::Arabic: return "Arab";
    case Script::Hebrew: return "Hebr";
    case Script::Thai: return "Thai";
    case Script::Han: return "Hani";
    case Script::Hiragana: return "Hira";
    case Script::Katakana: return "Kana";
    case Script::Hangul: return "Hang";
    // Other gathers many scripts and so has no tag of its own; it gets the ISO code for an
    // undetermined one.
    case Script::Other: return "Zyyy";
    case Script::Common:
    case Script::Inherited:
    case Script::Latin: return "Latn";
  }
  // Reached by a value that no case lists, so the caller still gets a usable tag.
  return "Latn";
}

}  // namespace engine
