#include "engine/ui/TextLayout.h"

#include <hb.h>
#include <linebreak.h>

#include <mutex>

#include "engine/core/Utf8.h"
#include "engine/ui/TextMeasurer.h"

namespace engine {

namespace {

// Splits at "\n" and, for rich text, at "<br>" (any letter case).
std::vector<std::string_view> Paragraphs(std::string_view text, bool richText) {
  std::vector<std::string_view> out;
  size_t start = 0;
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '\n') {
      out.push_back(text.substr(start, i - start));
      start = i = i + 1;
      continue;
    }
    if (richText && text[i] == '<' && i + 4 <= text.size() && (text[i + 1] | 0x20) == 'b' &&
        (text[i + 2] | 0x20) == 'r' && text[i + 3] == '>') {
      out.push_back(text.substr(start, i - start));
      start = i = i + 4;
      continue;
    }
    ++i;
  }
  out.push_back(text.substr(start));
  return out;
}

bool IsTrailingSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// True when a forced cut may not fall before `c`: combining marks and joiners stay
// with the character before them.
bool JoinsPrevious(char32_t c) {
  if (c == 0x200C || c == 0x200D) return true;
  switch (hb_unicode_general_category(hb_unicode_funcs_get_default(), c)) {
    case HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK: return true;
    default: return false;
  }
}

// Thai and Lao vowels written before their consonant, and joiners, stay with what follows.
bool JoinsNext(char32_t c) { return (c >= 0x0E40 && c <= 0x0E44) || (c >= 0x0EC0 && c <= 0x0EC4) || c == 0x200D; }

// A piece of a paragraph between two places a line may break; its trailing spaces
// hang past the line's end when the line breaks after it.
struct Piece {
  size_t begin = 0;
  size_t contentEnd = 0;  // before the trailing spaces
  size_t end = 0;
  bool mustBreakAfter = false;
};

std::vector<Piece> Pieces(std::string_view paragraph, bool richText) {
  static std::once_flag tables;
  std::call_once(tables, init_linebreak);
  std::vector<char> breaks(paragraph.size());
  set_linebreaks_utf8(reinterpret_cast<const utf8_t*>(paragraph.data()), paragraph.size(), nullptr, breaks.data());
  if (richText) {  // a tag is never broken inside
    for (size_t open = paragraph.find('<'); open != std::string_view::npos; open = paragraph.find('<', open + 1)) {
      const size_t close = paragraph.find('>', open);
      if (close == std::string_view::npos) break;
      for (size_t i = open; i < close; ++i) breaks[i] = LINEBREAK_NOBREAK;
      open = close;
    }
  }
  std::vector<Piece> pieces;
  size_t begin = 0;
  for (size_t i = 0; i < paragraph.size(); ++i) {
    const bool last = i + 1 == paragraph.size();
    if (breaks[i] != LINEBREAK_ALLOWBREAK && breaks[i] != LINEBREAK_MUSTBREAK && !last) continue;
    Piece piece{begin, i + 1, i + 1, breaks[i] == LINEBREAK_MUSTBREAK && !last};
    while (piece.contentEnd > begin && IsTrailingSpace(paragraph[piece.contentEnd - 1])) --piece.contentEnd;
    pieces.push_back(piece);
    begin = i + 1;
  }
  return pieces;
}

// Fills lines greedily. Each piece is measured once (its trailing spaces apart),
// and a line's width is the sum of its pieces', so a long paragraph costs one
// measurement per piece rather than one per character of every line.
class LineBreaker {
 public:
  LineBreaker(const TextLayout::Settings& s, const TextMeasurer& m, std::vector<std::string>& out)
      : settings_(s), measurer_(m), out_(out) {}

  void Paragraph(std::string_view paragraph) {
    if (!settings_.wrap || settings_.maxWidth <= 0 || paragraph.empty()) {
      out_.emplace_back(paragraph);
      return;
    }
    text_ = paragraph;
    lineBegin_ = lineEnd_ = 0;
    lineWidth_ = 0;
    lineHasContent_ = false;
    spaceWidth_ = -1;
    for (const Piece& piece : Pieces(paragraph, settings_.richText)) {
      const float content = Measure(piece.begin, piece.contentEnd);
      const float spaces = Spaces(piece.contentEnd, piece.end);
      if (lineHasContent_ && Overflows(lineWidth_ + content)) Commit(piece.begin);
      if (!lineHasContent_ && Overflows(content)) {
        Cut(piece.begin, piece.contentEnd);
      } else {
        lineEnd_ = piece.contentEnd;
        lineHasContent_ = lineHasContent_ || piece.contentEnd > piece.begin;
        lineWidth_ += content;
      }
      lineWidth_ += spaces;
      if (piece.mustBreakAfter) Commit(piece.end, true);
    }
    Commit(text_.size(), true);
  }

 private:
  float Measure(size_t begin, size_t end) const {
    return begin < end ? measurer_.Width(text_.substr(begin, end - begin), settings_.font, settings_.fontSize) : 0;
  }

  // The width of a piece's trailing spaces; plain spaces are measured once a paragraph.
  float Spaces(size_t begin, size_t end) {
    if (begin == end) return 0;
    if (text_.find_first_not_of(' ', begin) < end) return Measure(begin, end);
    if (spaceWidth_ < 0) spaceWidth_ = measurer_.Width(" ", settings_.font, settings_.fontSize);
    return spaceWidth_ * static_cast<float>(end - begin);
  }

  // A sum of widths may come out a rounding step above an exact fit.
  bool Overflows(float width) const { return width > settings_.maxWidth + 1e-3f; }

  // Ends the current line; the next starts at `next`.
  void Commit(size_t next, bool evenEmpty = false) {
    if (lineHasContent_ || evenEmpty) out_.emplace_back(text_.substr(lineBegin_, lineEnd_ - lineBegin_));
    lineBegin_ = lineEnd_ = next;
    lineWidth_ = 0;
    lineHasContent_ = false;
  }

  // A piece wider than the whole line, started on an empty line: cut between
  // characters, one measurement per character; the last part stays open.
  void Cut(size_t begin, size_t end) {
    lineBegin_ = lineEnd_ = begin;
    for (size_t at = begin; at < end;) {
      const size_t clusterBegin = at;
      if (settings_.richText && text_[at] == '<') {  // a tag is cut around, not inside
        const size_t close = text_.find('>', at);
        if (close != std::string_view::npos && close < end) {
          at = close + 1;
          lineEnd_ = at;
          lineWidth_ += Measure(clusterBegin, at);
          lineHasContent_ = true;
          continue;
        }
      }
      char32_t c = Utf8::Next(text_, at);
      while (at < end) {
        size_t peek = at;
        const char32_t next = Utf8::Next(text_, peek);
        if (!JoinsNext(c) && !JoinsPrevious(next)) break;
        c = next;
        at = peek;
      }
      const float width = Measure(clusterBegin, at);
      if (lineHasContent_ && Overflows(lineWidth_ + width)) Commit(clusterBegin);
      lineEnd_ = at;
      lineWidth_ += width;
      lineHasContent_ = true;
    }
  }

  const TextLayout::Settings& settings_;
  const TextMeasurer& measurer_;
  std::vector<std::string>& out_;
  std::string_view text_;
  size_t lineBegin_ = 0;
  size_t lineEnd_ = 0;
  float lineWidth_ = 0;
  bool lineHasContent_ = false;
  float spaceWidth_ = -1;
};

}  // namespace

std::vector<std::string> TextLayout::BreakLines(std::string_view text, const Settings& settings,
                                                const TextMeasurer& measurer) {
  std::vector<std::string> lines;
  LineBreaker breaker(settings, measurer, lines);
  for (std::string_view paragraph : Paragraphs(text, settings.richText)) breaker.Paragraph(paragraph);
  return lines;
}

}  // namespace engine
