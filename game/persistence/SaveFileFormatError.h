#pragma once

#include <stdexcept>
#include <string>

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

}  // namespace pizzeria
