/*
 * Reads a text script of timed input into a list of entries. Load reads the file and hands its
 * text to Parse, which feeds one Parser line by line. Each line is split into words and is either
 * blank, a "screen" or "clock" setting, or a time followed by a command that appends one or two
 * entries. The Parser remembers the last time across lines, so entries come out in time order. The
 * first bad line ends the parse with a message and no script.
 */
#include "engine/input/InputScript.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

namespace engine {

namespace {

// "\r" counts as a blank, so files with Windows line ends read the same. The words are views into
// `line` and live only as long as its text.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
    // Blanks at the end of a line leave an empty range here, which is not a word.
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

std::optional<double> Number(std::string_view word) {
  double value = 0;
  const char* end = word.data() + word.size();
  auto [ptr, ec] = std::from_chars(word.data(), end, value);
  // The whole word must be used up: "1.5s" stops at "s" and is refused. The finiteness test is
  // needed because from_chars accepts "inf" and "nan".
  if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

class Parser {
 public:
  Parser(std::string_view source, std::string& error) : source_(source), error_(error) {}

  // Returns false with error_ set when the line is wrong. `first` serves as a template: it
  // receives the time and line number, and Command copies it for each event.
  bool Line(std::string_view text, int number, InputScript::Entry& first, std::vector<InputScript::Entry>& out,
            std::optional<glm::vec2>& screen, bool& realClock) {
    line_ = number;
    // A comment may follow a command; a line with nothing else has no words and is accepted below.
    if (auto hash = text.find('#'); hash != std::string_view::npos) text = text.substr(0, hash);
    const auto w = Words(text);
    if (w.empty()) return true;
    if (w[0] == "screen") {
      // `out` holds the events of all earlier lines, so it being empty means that no event has
      // come yet.
      if (!out.empty() || screen) return Fail("\"screen W H\" must come once, before the first event");
      if (w.size() != 3) return Fail("expected \"screen W H\"");
      auto width = Number(w[1]), height = Number(w[2]);
      if (!width || !height || *width <= 0 || *height <= 0) return Fail("the screen size must be two positive numbers");
      screen = glm::vec2(static_cast<float>(*width), static_cast<float>(*height));
      return true;
    }
    if (w[0] == "clock") {
      if (!out.empty()) return Fail("\"clock real\" or \"clock game\" must come before the first event");
      if (w.size() != 2 || (w[1] != "real" && w[1] != "game")) return Fail("expected \"clock real\" or \"clock game\"");
      realClock = w[1] == "real";
      return true;
    }
    auto time = Number(w[0]);
    if (!time) return Fail("expected a time in seconds or \"screen\", found \"" + std::string(w[0]) + "\"");
    if (*time < 0) return Fail("a time cannot be negative");
    // Equal times are allowed, so several fingers can act at the same moment.
    if (*time < lastTime_)
      return Fail("the time goes back (the previous event is at " + std::to_string(lastTime_) + ")");
    lastTime_ = *time;
    if (w.size() < 2) return Fail("a time needs a command after it");
    first.time = *time;
    first.line = number;
    return Command(w, first, out);
  }

 private:
  // Returns false so that a caller can report and give up in one statement. The message starts
  // with source and line, as in "a.txt:3: ".
  bool Fail(const std::string& message) {
    error_ = std::string(source_) + ":" + std::to_string(line_) + ": " + message;
    return false;
  }

  // Reads "X Y [finger N]" from w[2] on; `needsPosition` false allows no position.
  bool Touch(const std::vector<std::string_view>& w, bool needsPosition, int& finger, glm::vec2& position) {
    // `at` is the index of the first word after the position, where "finger" may stand.
    size_t at = 2;
    if (needsPosition) {
      if (w.size() < 4) return Fail("\"" + std::string(w[1]) + "\" needs a position X Y");
      auto x = Number(w[2]), y = Number(w[3]);
      if (!x || !y) return Fail("the position must be two numbers");
      position = glm::vec2(static_cast<float>(*x), static_cast<float>(*y));
      at = 4;
    }
    finger = 0;
    if (at < w.size()) {
      // Exactly two words must be left, so both a missing number and extra words end here.
      if (w[at] != "finger" || at + 2 != w.size()) return Fail("unexpected \"" + std::string(w[at]) + "\"");
      auto n = Number(w[at + 1]);
      // Negative numbers are refused, so a script cannot name Input::kMouseFinger, which is -1.
      if (!n || *n != std::floor(*n) || *n < 0 || *n > 1000) return Fail("a finger is a whole number from 0 to 1000");
      finger = static_cast<int>(*n);
    }
    return true;
  }

  bool Command(const std::vector<std::string_view>& w, InputScript::Entry& e, std::vector<InputScript::Entry>& out) {
    using Type = InputEvent::Type;
    const std::string_view command = w[1];
    int finger = 0;
    glm::vec2 position{0, 0};
    // Captures by reference, so it uses the finger and position that Touch reads later.
    auto push = [&](Type type) {
      InputScript::Entry entry = e;
      entry.event = InputEvent::Touch(type, finger, position);
      out.push_back(entry);
    };
    if (command == "down" || command == "move" || command == "up" || command == "tap") {
      if (!Touch(w, true, finger, position)) return false;
      // A tap makes two entries with the same time, down before up. Input reports them in separate
      // frames, because it holds back an up in the frame the touch began.
      if (command == "down" || command == "tap") push(Type::TouchDown);
      if (command == "move") push(Type::TouchMove);
      if (command == "up" || command == "tap") push(Type::TouchUp);
      return true;
    }
    if (command == "cancel") {
      if (!Touch(w, false, finger, position)) return false;
      push(Type::TouchCancel);
      return true;
    }
    if (command == "key" || command == "keydown" || command == "keyup") {
      if (w.size() != 3) return Fail("\"" + std::string(command) + "\" needs one key name");
      auto key = KeyCodeFromName(w[2]);
      if (!key) return Fail("unknown key \"" + std::string(w[2]) + "\"");
      auto pushKey = [&](Type type) {
        InputScript::Entry entry = e;
        entry.event = InputEvent::Key(type, *key);
        out.push_back(entry);
      };
      // "key" passes both tests and gives a press and a release; the other two names each drop
      // one.
      if (command != "keyup") pushKey(Type::KeyDown);
      if (command != "keydown") pushKey(Type::KeyUp);
      return true;
    }
    return Fail("unknown command \"" + std::string(command) +
                "\" (down, move, up, tap, cancel, key, keydown or keyup)");
  }

  std::string_view source_;
  std::string& error_;
  int line_ = 0;
  double lastTime_ = 0;
};

}  // namespace

std::optional<InputScript> InputScript::Parse(std::string_view text, std::string_view source, std::string& error) {
  InputScript script;
  Parser parser(source, error);
  int number = 0;
  size_t start = 0;
  // `<=` also passes on the empty line after a final newline, which is harmless because blank
  // lines are accepted. Then start is size() + 1 and the loop ends.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    InputScript::Entry entry;
    // Counted from 1, blank lines included, so error messages match what an editor shows.
    if (!parser.Line(text.substr(start, end - start), ++number, entry, script.entries_, script.screen_,
                     script.realClock_)) {
      return std::nullopt;
    }
    start = end + 1;
  }
  return script;
}

std::optional<InputScript> InputScript::Load(const std::string& path, std::string& error) {
  // Binary mode leaves the bytes as they are; Words takes care of any "\r".
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = path + ": cannot open the input script";
    return std::nullopt;
  }
  std::ostringstream text;
  // An empty file sets the fail bit of `text`, but str() still gives an empty string, which parses
  // to a script without entries.
  text << file.rdbuf();
  return Parse(text.str(), path, error);
}

}  // namespace engine
