#pragma once

#include <memory>

namespace engine {

// Base of everything a handle can point at. The life token dies with the object,
// which is how handles learn that their target is gone.
class Object {
 public:
  Object() : lifeToken_(std::make_shared<char>(0)) {}
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() = default;

  std::weak_ptr<const void> lifeToken() const { return lifeToken_; }

 private:
  std::shared_ptr<char> lifeToken_;
};

}  // namespace engine
