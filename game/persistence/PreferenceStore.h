#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pizzeria {

// A persistent key-value store of typed values. A read answers nothing when the
// key is absent or holds a value of another type.
class PreferenceStore {
 public:
  virtual ~PreferenceStore() = default;

  virtual std::optional<int> GetInt(std::string_view key) = 0;
  virtual std::optional<float> GetFloat(std::string_view key) = 0;
  virtual std::optional<std::string> GetString(std::string_view key) = 0;

  // False when the value could not be stored (the store logs why).
  virtual bool SetInt(std::string_view key, int value) = 0;
  virtual bool SetFloat(std::string_view key, float value) = 0;
  virtual bool SetString(std::string_view key, std::string_view value) = 0;
};

}  // namespace pizzeria
