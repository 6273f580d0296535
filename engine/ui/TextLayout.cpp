#include "engine/ui/TextLayout.h"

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

class LineBreaker {
 public:
  LineBreaker(const TextLayout::Settings& s, const TextMeasurer& m, std::vector<std::string>& out)
      : settings_(s), measurer_(m), out_(out) {}

  void Paragraph(std::string_view paragraph) {
    if (!settings_.wrap || settings_.maxWidth <= 0) {
      out_.emplace_back(paragraph);
      return;
    }
    line_.clear();
    size_t start = 0;
    while (true) {
      const size_t space = paragraph.find(' ', start);
      const std::string_view word =
          paragraph.substr(start, space == std::string_view::npos ? std::string_view::npos : space - start);
      AddWord(word, start == 0);
      if (space == std::string_view::npos) break;
      start = space + 1;
    }
    out_.push_back(line_);
  }

 private:
  bool Fits(std::string_view text) const {
    return measurer_.Width(text, settings_.font, settings_.fontSize) <= settings_.maxWidth;
  }

  void AddWord(std::string_view word, bool first) {
    std::string candidate = line_;
    if (!first) candidate += ' ';
    candidate += word;
    if (Fits(candidate)) {
      line_ = std::move(candidate);
      return;
    }
    if (!line_.empty()) out_.push_back(std::move(line_));
    line_.clear();
    if (Fits(word)) {
      line_ = word;
      return;
    }
    // A word wider than the whole line: cut it between characters.
    for (size_t i = 0; i < word.size();) {
      const size_t n = TextLayout::CodePointLength(word, i);
      std::string next = line_;
      next.append(word.substr(i, n));
      if (!line_.empty() && !Fits(next)) {
        out_.push_back(std::move(line_));
        line_.assign(word.substr(i, n));
      } else {
        line_ = std::move(next);
      }
      i += n;
    }
  }

  const TextLayout::Settings& settings_;
  const TextMeasurer& measurer_;
  std::vector<std::string>& out_;
  std::string line_;
};

}  // namespace

std::vector<std::string> TextLayout::BreakLines(std::string_view text, const Settings& settings,
                                                const TextMeasurer& measurer) {
  std::vector<std::string> lines;
  LineBreaker breaker(settings, measurer, lines);
  for (std::string_view paragraph : Paragraphs(text, settings.richText)) breaker.Paragraph(paragraph);
  return lines;
}

size_t TextLayout::CodePointLength(std::string_view s, size_t at) {
  const auto lead = static_cast<unsigned char>(s[at]);
  size_t n = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
  if (at + n > s.size()) return 1;
  for (size_t k = 1; k < n; ++k) {
    if ((static_cast<unsigned char>(s[at + k]) & 0xC0) != 0x80) return 1;
  }
  return n;
}

std::vector<char32_t> TextLayout::CodePoints(std::string_view s) {
  std::vector<char32_t> out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    const size_t n = CodePointLength(s, i);
    const auto lead = static_cast<unsigned char>(s[i]);
    char32_t c;
    if (n == 1) {
      c = lead < 0x80 ? lead : 0xFFFD;
    } else {
      c = lead & (0x7F >> n);
      for (size_t k = 1; k < n; ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    }
    out.push_back(c);
    i += n;
  }
  return out;
}

}  // namespace engine
