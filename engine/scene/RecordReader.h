#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/FieldRegistry.h"

namespace engine {

// Reads a plain data file (no object references) into a record with
// RegisterFields, through the codecs scene files use, so that colours and vectors
// are written the same way everywhere. Problems come back as
// "<source>: <JSON pointer>: <message>", one a line.
class RecordReader : private ReadContext {
 public:
  template <class T>
  static std::optional<T> Read(const Json& json, const std::string& source, std::string& error) {
    RecordReader reader(source);
    T record{};
    FieldCodec<T>::Read(json, record, reader, "");
    if (!reader.errors_.empty()) {
      error = reader.Report();
      return std::nullopt;
    }
    return record;
  }

  // The same from the file's text; text that is not JSON is reported with its place.
  template <class T>
  static std::optional<T> ReadText(std::string_view text, const std::string& source, std::string& error) {
    std::optional<Json> json = Parse(text, source, error);
    if (!json) return std::nullopt;
    return Read<T>(*json, source, error);
  }

 private:
  explicit RecordReader(std::string source) : source_(std::move(source)) {}
  static std::optional<Json> Parse(std::string_view text, const std::string& source, std::string& error);
  std::string Report() const;

  void Error(const std::string& pointer, const std::string& message) override;
  void ResolveObject(const Json& value, const std::string& pointer, std::function<void(GameObject*)> assign) override;
  void ResolveComponent(const Json& value, const std::string& pointer, std::function<bool(Component*)> accepts,
                        std::function<void(Component*)> assign) override;
  void CheckTemplate(const std::string& name, const std::string& pointer) override;

  std::string source_;
  std::vector<std::string> errors_;
};

}  // namespace engine
