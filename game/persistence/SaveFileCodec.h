#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/persistence/GameData.h"
#include "game/persistence/SaveFileFormatError.h"

namespace pizzeria {

// Converts save records to and from the file's JSON text. Keys come out in the
// records' field order; reading starts from each record's defaults, overwrites
// only the keys present and ignores unknown keys. A value of the wrong type is an
// error, never a silent default: the file would otherwise be rewritten without it.
class SaveFileCodec {
 public:
  using Json = nlohmann::ordered_json;

  static Json ToJson(const GameData& data);
  // Throws SaveFileFormatError. With badValues, a value of a record that cannot be
  // read keeps its default (an unreadable dictionary entry is left out) and its
  // error is added there; only text that is not JSON or a top level that is not an
  // object still throws.
  static GameData FromJson(const Json& json, std::vector<SaveFileFormatError>* badValues = nullptr);

  // The compact file text.
  static std::string ToText(const GameData& data);
  // Throws SaveFileFormatError, also for text that is not JSON.
  static GameData FromText(std::string_view text, std::vector<SaveFileFormatError>* badValues = nullptr);
};

}  // namespace pizzeria
