#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// How deep arrays and objects may nest in a file we read. Our deepest files nest
// about twenty levels; a hostile file nested tens of thousands deep would
// otherwise exhaust the stack in the code that walks or prints it.
inline constexpr int kJsonNestingLimit = 256;

// Why a text is not a JSON value we take, and where.
struct JsonTextError {
  size_t byte = 0;  // 0-based offset of the fault
  int line = 1;
  int column = 1;
  // What is wrong, without the place ("syntax error while parsing value - ...",
  // "number overflow parsing '1e999'", "nested deeper than 256 levels").
  std::string message;
  // "line L, column C: message"
  std::string ToString() const;
};

// The depth check alone: the offset of the first bracket that opens one level too
// many, or nothing when the text stays within the limit.
std::optional<size_t> FindNestingBeyond(std::string_view text, int limit = kJsonNestingLimit);

namespace detail {

void LocateJsonError(std::string_view text, JsonTextError& error);
std::string DescribeJsonException(const nlohmann::json::exception& exception);

// Builds the value like the library's own reader and keeps where the first
// failure happened, whatever its kind (syntax, a number beyond a double, ...).
template <class BasicJson>
class LocatingDomReader : public nlohmann::detail::json_sax_dom_parser<BasicJson> {
 public:
  using Base = nlohmann::detail::json_sax_dom_parser<BasicJson>;
  LocatingDomReader(BasicJson& result, JsonTextError& error) : Base(result, false), error_(error) {}

  template <class Exception>
  bool parse_error(std::size_t position, const std::string& token, const Exception& exception) {
    error_.byte = position > 0 ? position - 1 : 0;
    error_.message = DescribeJsonException(exception);
    return Base::parse_error(position, token, exception);
  }

 private:
  JsonTextError& error_;
};

}  // namespace detail

// Parses a whole text as one JSON value. Every failure of the parser (syntax,
// numbers out of range, nesting beyond the limit) comes back in `error`; nothing
// is thrown.
template <class BasicJson = nlohmann::json>
std::optional<BasicJson> ParseJsonText(std::string_view text, JsonTextError& error) {
  error = JsonTextError{};
  if (const auto at = FindNestingBeyond(text)) {
    error.byte = *at;
    error.message = "nested deeper than " + std::to_string(kJsonNestingLimit) + " levels";
    detail::LocateJsonError(text, error);
    return std::nullopt;
  }
  BasicJson result;
  detail::LocatingDomReader<BasicJson> reader(result, error);
  bool parsed = false;
  try {
    parsed = BasicJson::sax_parse(text, &reader) && !reader.is_errored();
  } catch (const nlohmann::json::exception& e) {
    error.message = detail::DescribeJsonException(e);
  } catch (const std::exception& e) {
    error.message = e.what();
  }
  if (!parsed) {
    if (error.message.empty()) error.message = "not a JSON value";
    detail::LocateJsonError(text, error);
    return std::nullopt;
  }
  return result;
}

}  // namespace engine
