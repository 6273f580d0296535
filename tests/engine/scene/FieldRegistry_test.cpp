/*
 * Checks the path between component fields and JSON in both directions. ReadInto finds the
 * component's registered type, asks it for the owner address and lets ReadFields fill the members,
 * while problems gather in a RecordingReader as a JSON pointer and a message. WriteFields goes the
 * other way with a writer that turns references into null, so these tests need no scene. A table
 * of bad values then pins down where an error is reported and that the old value stays.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SceneTestComponents.h"
#include "engine/scene/FieldRegistry.h"

namespace scenetest {
namespace {

using engine::Json;

// Keeps the errors; references and templates are accepted without lookup.
struct RecordingReader : engine::ReadContext {
  std::vector<std::pair<std::string, std::string>> errors;  // pointer, message
  void Error(const std::string& pointer, const std::string& message) override { errors.emplace_back(pointer, message); }
  // The callbacks are dropped without being called, so reading a reference here never changes a
  // handle.
  void ResolveObject(const Json&, const std::string&, std::function<void(engine::GameObject*)>) override {}
  void ResolveComponent(const Json&, const std::string&, std::function<bool(engine::Component*)>,
                        std::function<void(engine::Component*)>) override {}
  void CheckTemplate(const std::string&, const std::string&) override {}
};

struct NullWriter : engine::WriteContext {
  Json ObjectReference(const engine::GameObject*) override { return nullptr; }
  Json ComponentReference(const engine::Component*) override { return nullptr; }
};

const engine::ComponentType& TypeOf(const char* name) {
  const engine::ComponentType* type = engine::ComponentRegistry::Instance().Find(name);
  EXPECT_NE(type, nullptr) << name;
  return *type;
}

void ReadInto(engine::Component& component, const Json& fields, RecordingReader& reader) {
  const auto& type = *engine::ComponentRegistry::Instance().Find(component);
  // owner() turns the Component pointer into the address the field table works from, which can
  // differ when the class has several bases. The empty prefix makes error pointers begin at the
  // component, as in "/capacity".
  engine::ReadFields(type.fields(), type.owner(&component), fields, reader, "");
}

TEST(FieldRegistry, ReadsEveryKindOfValue) {
  Oven oven;
  RecordingReader reader;
  // served needs more than 32 bits, whose largest unsigned value is 4294967295. The two toppings
  // each leave out a field, which must not be an error.
  ReadInto(oven, Json::parse(R"({
    "lit": true, "capacity": -8, "served": 5000000000, "speed": 1.5, "heat": 180.25, "label": "Main",
    "flavour": 5, "size": [1, 2], "offset": [0, 1, 0], "tint": [0.1, 0.2, 0.3, 0.4], "tilt": [0, 90, 0],
    "glow": "#ff800080", "shelves": [1, 2, 3], "switches": [true, false], "weights": {"dough": 0.5},
    "topping": {"name": "basil", "grams": 3}, "toppings": [{"name": "ham"}, {"grams": 7}], "product": "pizza"
  })"),
           reader);
  EXPECT_TRUE(reader.errors.empty()) << reader.errors.front().first << ": " << reader.errors.front().second;
  EXPECT_TRUE(oven.lit);
  EXPECT_EQ(oven.capacity, -8);
  EXPECT_EQ(oven.served, 5000000000L);
  EXPECT_FLOAT_EQ(oven.speed, 1.5f);
  EXPECT_DOUBLE_EQ(oven.heat, 180.25);
  EXPECT_EQ(oven.label, "Main");
  EXPECT_EQ(oven.flavour, Flavour::Pepperoni);
  EXPECT_EQ(oven.size, glm::vec2(1, 2));
  EXPECT_EQ(oven.offset, glm::vec3(0, 1, 0));
  EXPECT_FLOAT_EQ(oven.tint.w, 0.4f);
  // A yaw of 90 degrees turns +z into +x.
  const glm::vec3 forward = oven.tilt * glm::vec3(0, 0, 1);
  EXPECT_NEAR(forward.x, 1, 1e-5);
  EXPECT_NEAR(forward.z, 0, 1e-5);
  // "#ff800080" is read as red ff, green 80, blue 00, alpha 80. Hex 80 is 128, so green and alpha
  // are 128/255, about 0.502.
  EXPECT_FLOAT_EQ(oven.glow.r, 1.0f);
  EXPECT_NEAR(oven.glow.g, 128 / 255.0f, 1e-6);
  EXPECT_FLOAT_EQ(oven.glow.b, 0.0f);
  EXPECT_NEAR(oven.glow.a, 128 / 255.0f, 1e-6);
  EXPECT_EQ(oven.shelves, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(oven.switches, (std::vector<bool>{true, false}));
  EXPECT_FLOAT_EQ(oven.weights.at("dough"), 0.5f);
  EXPECT_EQ(oven.topping.name, "basil");
  EXPECT_EQ(oven.topping.grams, 3);
  ASSERT_EQ(oven.toppings.size(), 2u);
  EXPECT_EQ(oven.toppings[0].name, "ham");
  EXPECT_EQ(oven.toppings[1].grams, 7);
  EXPECT_EQ(oven.product.name, "pizza");
}

TEST(FieldRegistry, WritesWhatItReads) {
  Oven oven;
  oven.capacity = 12;
  oven.speed = 0.1f;
  oven.flavour = Flavour::Cheese;
  oven.tilt = engine::Transform::FromEuler({10, 20, 30});
  oven.glow = {0.25f, 0.5f, 0.75f, 1};
  oven.weights = {{"a", 1.5f}};
  oven.toppings = {Topping{"ham", 20, {}}};
  oven.switches = {false, true};
  // Negative zero is expected to come out as a plain 0.0 below.
  oven.offset = {-0.0f, 1, 2};
  NullWriter writer;
  const auto& type = TypeOf("Oven");
  const Json written = engine::WriteFields(type.fields(), type.constOwner(&oven), writer);
  // Floats are written as their shortest decimal, not as the nearest double's digits.
  EXPECT_EQ(written["speed"].dump(), "0.1");
  EXPECT_EQ(written["offset"].dump(), "[0.0,1.0,2.0]");
  // The angles went through a quaternion and must still come back without stray digits such as
  // 10.000001.
  EXPECT_EQ(written["tilt"].dump(), "[10.0,20.0,30.0]");
  EXPECT_EQ(written["flavour"], 1);

  Oven copy;
  RecordingReader reader;
  ReadInto(copy, written, reader);
  EXPECT_TRUE(reader.errors.empty());
  // Comparing the text of a second write also covers the fields that are not checked one by one
  // above.
  EXPECT_EQ(engine::WriteFields(type.fields(), type.constOwner(&copy), writer).dump(), written.dump());
}

// fields is the JSON read into an Oven, pointer the exact place the error must name, and message
// only a part of its text.
struct BadValue {
  const char* fields;
  const char* pointer;
  const char* message;
};

class FieldRegistryRefuses : public ::testing::TestWithParam<BadValue> {};

TEST_P(FieldRegistryRefuses, LocatesTheBadValueAndKeepsTheOldOne) {
  Oven oven;
  // Set before reading, so a kept value can be told from one that was overwritten or reset. For
  // tilt, one bad angle out of three must leave the whole rotation as it was.
  oven.capacity = 42;
  oven.tilt = engine::Transform::FromEuler({0, 30, 0});
  const glm::quat tiltBefore = oven.tilt;
  RecordingReader reader;
  ReadInto(oven, Json::parse(GetParam().fields), reader);
  // Exactly one error: a bad element must not be reported a second time for the list or record
  // around it.
  ASSERT_EQ(reader.errors.size(), 1u) << GetParam().fields;
  EXPECT_EQ(reader.errors[0].first, GetParam().pointer);
  EXPECT_NE(reader.errors[0].second.find(GetParam().message), std::string::npos) << reader.errors[0].second;
  EXPECT_EQ(oven.capacity, 42);
  EXPECT_EQ(oven.tilt, tiltBefore);
}

// A wrong element count is reported at the array, a wrong element at its index, as in "/offset/1".
// 3000000000 is above the int limit of 2147483647, and 1e300 above the float limit of about
// 3.4e38. Booleans and numbers do not stand in for each other, and enums are given by number, not
// by name. A slash inside a key is written ~1 in a JSON pointer, so the key "a/b" gives
// "/weights/a~1b".
INSTANTIATE_TEST_SUITE_P(
    Cases, FieldRegistryRefuses,
    ::testing::Values(BadValue{R"({"capacity": 1.5})", "/capacity", "expected a whole number"},
                      BadValue{R"({"capacity": "8"})", "/capacity", "expected a whole number"},
                      BadValue{R"({"capacity": 3000000000})", "/capacity", "out of range"},
                      // Above the largest signed 64-bit number: must not wrap around to -1.
                      BadValue{R"({"capacity": 18446744073709551615})", "/capacity", "out of range"},
                      BadValue{R"({"served": 18446744073709551615})", "/served", "out of range"},
                      BadValue{R"({"flavour": 2})", "/flavour", "not a value of enum Flavour"},
                      // 2^32 + 5 must not pass as 5.
                      BadValue{R"({"flavour": 4294967301})", "/flavour", "not a value of enum Flavour"},
                      BadValue{R"({"flavour": "Cheese"})", "/flavour", "expected an enumeration number"},
                      BadValue{R"({"speed": "fast"})", "/speed", "expected a number"},
                      BadValue{R"({"speed": 1e300})", "/speed", "out of range"},
                      BadValue{R"({"lit": 1})", "/lit", "expected a boolean"},
                      BadValue{R"({"label": 3})", "/label", "expected a string"},
                      BadValue{R"({"size": [1]})", "/size", "an array of 2 numbers"},
                      BadValue{R"({"offset": [1, "x", 3]})", "/offset/1", "expected a number"},
                      BadValue{R"({"tilt": [0, "up", 0]})", "/tilt/1", "expected a number"},
                      BadValue{R"({"glow": "#12345z"})", "/glow", "colour"},
                      BadValue{R"({"glow": [1, 1]})", "/glow", "colour"},
                      BadValue{R"({"shelves": {"a": 1}})", "/shelves", "expected an array"},
                      BadValue{R"({"switches": [true, 0]})", "/switches/1", "expected a boolean"},
                      BadValue{R"({"weights": {"a/b": "x"}})", "/weights/a~1b", "expected a number"},
                      BadValue{R"({"topping": {"grams": "x"}})", "/topping/grams", "expected a whole number"},
                      BadValue{R"({"topping": {"weight": 1}})", "/topping/weight", "unknown field \"weight\""},
                      BadValue{R"({"toppings": [{"name": "a"}, {"grams": 1.5}]})", "/toppings/1/grams",
                               "expected a whole number"},
                      BadValue{R"({"product": 7})", "/product", "expected a template name"},
                      BadValue{R"({"colour": 7})", "/colour", "unknown field \"colour\""}));

TEST(FieldRegistry, InheritedFieldsReachTheBaseWhereverItSits) {
  // Counter's registered base Station is not at the start of a Counter.
  Counter counter;
  RecordingReader reader;
  // Both fields are given at the same level, whichever class in the hierarchy registers them.
  ReadInto(counter, Json::parse(R"({"stationName": "front", "queueLength": 4})"), reader);
  EXPECT_TRUE(reader.errors.empty());
  EXPECT_EQ(counter.stationName, "front");
  EXPECT_EQ(counter.queueLength, 4);
  // A write through an address not adjusted to Station could land in other members of the Counter;
  // pad keeping its values helps to rule that out.
  EXPECT_EQ(counter.pad[0], 1);
  EXPECT_EQ(counter.pad[2], 3);

  NullWriter writer;
  const auto& type = TypeOf("Counter");
  // constOwner makes the same adjustment for writing.
  const Json written = engine::WriteFields(type.fields(), type.constOwner(&counter), writer);
  EXPECT_EQ(written["stationName"], "front");
  EXPECT_EQ(written["queueLength"], 4);
}

TEST(FieldRegistry, NamesTypesAndFieldTypesForTheCheckerAndInspector) {
  const auto& registry = engine::ComponentRegistry::Instance();
  // Registered with a namespace-qualified name, known by the class name alone.
  ASSERT_NE(registry.Find("Oven"), nullptr);
  EXPECT_EQ(registry.Find(typeid(Counter))->name, "Counter");
  // An unknown name gives null rather than an error, so callers have to check the result.
  EXPECT_EQ(registry.Find("Unregistered"), nullptr);

  std::map<std::string, std::string> types;
  // Looking up a field that is not there gives an empty string, so a missing field fails its
  // comparison below instead of ending the test.
  for (const auto& field : TypeOf("Oven").fields()) types[field.name] = field.type;
  EXPECT_EQ(types["lit"], "bool");
  EXPECT_EQ(types["capacity"], "int");
  EXPECT_EQ(types["served"], "long");
  EXPECT_EQ(types["flavour"], "enum Flavour");
  EXPECT_EQ(types["tilt"], "rotation");
  EXPECT_EQ(types["weights"], "map<string, float>");
  // Container names are built from the names of their elements: a list of Topping records gives
  // list<record Topping>.
  EXPECT_EQ(types["toppings"], "list<record Topping>");
  EXPECT_EQ(types["neighbour"], "reference to Oven");
  EXPECT_EQ(types["door"], "reference to GameObject");
  EXPECT_EQ(types["product"], "template");
}

}  // namespace
}  // namespace scenetest
