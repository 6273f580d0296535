#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/scene/FieldRegistry.h"

namespace scenetest {

enum class Flavour : int { Plain = 0, Cheese = 1, Pepperoni = 5 };

}  // namespace scenetest

ENGINE_ENUM_VALUES(scenetest::Flavour, 0, 1, 5)

namespace scenetest {

// What the components saw when they woke, in order ("Oven@Kitchen door=Door"), and
// when they were destroyed ("destroy Oven@Kitchen").
std::vector<std::string>& WakeLog();

struct Topping {
  std::string name;
  int grams = 0;
  engine::Handle<engine::GameObject> spot;
  static void RegisterFields(engine::FieldTable<Topping>& t);
};

// One field of every kind the registry knows.
class Oven : public engine::Component {
 public:
  bool lit = false;
  int capacity = 0;
  long served = 0;
  float speed = 1;
  double heat = 0;
  std::string label;
  Flavour flavour = Flavour::Plain;
  glm::vec2 size{0, 0};
  glm::vec3 offset{0, 0, 0};
  glm::vec4 tint{0, 0, 0, 0};
  glm::quat tilt{1, 0, 0, 0};
  engine::Color glow;
  std::vector<int> shelves;
  std::vector<bool> switches;
  std::map<std::string, float> weights;
  Topping topping;
  std::vector<Topping> toppings;
  engine::Handle<engine::GameObject> door;
  engine::Handle<Oven> neighbour;
  engine::Handle<engine::Transform> spawn;
  engine::TemplateRef product;

  static void RegisterFields(engine::FieldTable<Oven>& t);
  void Awake() override;
  void OnDestroy() override;
};

// A base with fields of its own; Counter puts another base before it, so that the
// registered base and the component do not sit at the start of the object.
class Station : public engine::Component {
 public:
  std::string stationName;
  engine::Handle<Oven> supplier;
  static void RegisterFields(engine::FieldTable<Station>& t);
};

struct Padding {
  virtual ~Padding() = default;
  double pad[3] = {1, 2, 3};
};

class Counter : public Padding, public Station {
 public:
  int queueLength = 0;
  engine::Handle<engine::GameObject> target;
  engine::Handle<Station> station;
  static void RegisterFields(engine::FieldTable<Counter>& t);
  void Awake() override;
  void OnDestroy() override;
};

// Makes engine systems when it wakes, as components that bring up physics or
// rendering on first use do.
class SystemMaker : public engine::Component {
 public:
  static void RegisterFields(engine::FieldTable<SystemMaker>&) {}
  void Awake() override;
};

// Makes a copy of its template under its own object when it wakes.
class Spawner : public engine::Component {
 public:
  engine::TemplateRef spawn;
  static void RegisterFields(engine::FieldTable<Spawner>& t) { t.Field("spawn", &Spawner::spawn); }
  void Awake() override;
};

// A system that takes its turn after the scene manager's.
struct LateSystem : engine::EngineSystem {
  explicit LateSystem(engine::Engine&) {}
  int order() const override { return 2000; }
  void AfterUpdate(engine::Engine&) override { ++turns; }
  int turns = 0;
};

// A component that scene files cannot name.
class Unregistered : public engine::Component {
 public:
  int value = 0;
};

}  // namespace scenetest
