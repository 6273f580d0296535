#pragma once

namespace engine {

// The writing systems the game's texts use, as far as shaping cares. Common
// characters (spaces, digits, punctuation) and Inherited ones (combining marks)
// take the script of the text around them.
enum class Script : int {
  Common,
  Inherited,
  Latin,
  Greek,
  Cyrillic,
  Arabic,
  Hebrew,
  Thai,
  Han,
  Hiragana,
  Katakana,
  Hangul,
  Other,
};

}  // namespace engine
