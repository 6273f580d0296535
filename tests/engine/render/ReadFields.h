#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/FieldRegistry.h"

namespace rendertest {

// Sets scene values on a live component the way a scene file would; a refused value
// fails the test.
class FailingReadContext : public engine::ReadContext {
 public:
  void Error(const std::string& pointer, const std::string& message) override {
    ADD_FAILURE() << pointer << ": " << message;
  }
  void ResolveObject(const engine::Json&, const std::string&, std::function<void(engine::GameObject*)>) override {}
  void ResolveComponent(const engine::Json&, const std::string&, std::function<bool(engine::Component*)>,
                        std::function<void(engine::Component*)>) override {}
  void CheckTemplate(const std::string&, const std::string&) override {}
};

template <class T>
void ReadSceneValues(T& component, const engine::Json& fields) {
  FailingReadContext context;
  engine::ReadFields(engine::FieldsOf<T>(), &component, fields, context, "");
}

}  // namespace rendertest
