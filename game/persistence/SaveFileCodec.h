#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "game/persistence/GameData.h"

namespace pizzeria {

// A save file text that is not a save record: the JSON pointer of the bad value
// and what is wrong with it.
class SaveFileFormatError : public std::runtime_error {
 public:
  SaveFileFormatError(std::string pointer, const std::string& message)
      : std::runtime_error(pointer.empty() ? message : pointer + ": " + message), pointer_(std::move(pointer)) {}
  const std::string& pointer() const { return pointer_; }

 private:
  std::string pointer_;
};

// Converts save records to and from the file's JSON text. Keys come out in the
// records' field order; reading starts from each record's defaults, overwrites
// only the keys present and ignores unknown keys. A value of the wrong type is an
// error, never a silent default: the file would otherwise be rewritten without it.
class SaveFileCodec {
 public:
  using Json = nlohmann::ordered_json;

  static Json ToJson(const GameData& data);
  // Throws SaveFileFormatError.
  static GameData FromJson(const Json& json);

  // The compact file text.
  static std::string ToText(const GameData& data);
  // Throws SaveFileFormatError, also for text that is not JSON.
  static GameData FromText(std::string_view text);
};

}  // namespace pizzeria
