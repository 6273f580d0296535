#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/FieldRegistry.h"

namespace pizzeria {

// Reads a plain data file (no object references) into a record with
// RegisterFields, through the same field codecs that scene files use. Every
// problem is reported as "<source>: <JSON pointer>: <message>".
class RecordFileReader : private engine::ReadContext {
 public:
  template <class T>
  static std::optional<T> Read(std::string_view text, const std::string& source, std::string& error) {
    RecordFileReader reader(source);
    engine::Json json;
    if (!reader.ParseText(text, json)) {
      error = reader.Report();
      return std::nullopt;
    }
    T record{};
    engine::FieldCodec<T>::Read(json, record, reader, "");
    if (!reader.errors_.empty()) {
      error = reader.Report();
      return std::nullopt;
    }
    return record;
  }

 private:
  explicit RecordFileReader(std::string source) : source_(std::move(source)) {}

  bool ParseText(std::string_view text, engine::Json& json);
  std::string Report() const;

  void Error(const std::string& pointer, const std::string& message) override;
  void ResolveObject(const engine::Json& value, const std::string& pointer,
                     std::function<void(engine::GameObject*)> assign) override;
  void ResolveComponent(const engine::Json& value, const std::string& pointer,
                        std::function<bool(engine::Component*)> accepts,
                        std::function<void(engine::Component*)> assign) override;
  void CheckTemplate(const std::string& name, const std::string& pointer) override;

  std::string source_;
  std::vector<std::string> errors_;
};

}  // namespace pizzeria
