/*
 * Implements the components that the scene tests place in their files. RegisterFields ties the
 * keys of a component's "fields" object to its members, and the Awake and OnDestroy methods append
 * lines to a shared log. The tests compare those lines word for word, so their wording and order
 * are part of what is tested. The registrations at the end make the types available to scene
 * files.
 */
#include "SceneTestComponents.h"

#include "engine/scene/Instantiate.h"

namespace scenetest {

// The log is built on first use, so it is ready no matter which source file asks first. All
// callers share the one vector.
std::vector<std::string>& WakeLog() {
  static std::vector<std::string> log;
  return log;
}

namespace {
std::string NameOf(engine::GameObject* object) { return object ? object->name() : "none"; }
}  // namespace

void Topping::RegisterFields(engine::FieldTable<Topping>& t) {
  t.Field("name", &Topping::name).Field("grams", &Topping::grams).Field("spot", &Topping::spot);
}

// These strings are the keys written in scene files and the last part of pointers in error
// messages. Changing one breaks files and expected errors even if the member keeps its name.
void Oven::RegisterFields(engine::FieldTable<Oven>& t) {
  t.Field("lit", &Oven::lit)
      .Field("capacity", &Oven::capacity)
      .Field("served", &Oven::served)
      .Field("speed", &Oven::speed)
      .Field("heat", &Oven::heat)
      .Field("label", &Oven::label)
      .Field("flavour", &Oven::flavour)
      .Field("size", &Oven::size)
      .Field("offset", &Oven::offset)
      .Field("tint", &Oven::tint)
      .Field("tilt", &Oven::tilt)
      .Field("glow", &Oven::glow)
      .Field("shelves", &Oven::shelves)
      .Field("switches", &Oven::switches)
      .Field("weights", &Oven::weights)
      .Field("topping", &Oven::topping)
      .Field("toppings", &Oven::toppings)
      .Field("door", &Oven::door)
      .Field("neighbour", &Oven::neighbour)
      .Field("spawn", &Oven::spawn)
      .Field("product", &Oven::product);
}

// Looks at the references at the moment of waking, which is how a test can tell whether they were
// set before or after. An empty one is logged as "none".
void Oven::Awake() {
  WakeLog().push_back("Oven@" + gameObject().name() + " door=" + NameOf(door.get()) +
                      " neighbour=" + (neighbour ? NameOf(&neighbour->gameObject()) : std::string("none")));
}

void Oven::OnDestroy() { WakeLog().push_back("destroy Oven@" + gameObject().name()); }

void Station::RegisterFields(engine::FieldTable<Station>& t) {
  t.Field("stationName", &Station::stationName).Field("supplier", &Station::supplier);
}

void Counter::RegisterFields(engine::FieldTable<Counter>& t) {
  // Brings in Station's fields, which is why a Counter in a file may set supplier although it is
  // not listed below.
  t.Inherit<Station>();
  t.Field("queueLength", &Counter::queueLength).Field("target", &Counter::target).Field("station", &Counter::station);
}

void Counter::Awake() {
  WakeLog().push_back("Counter@" + gameObject().name() +
                      " supplier=" + (supplier ? NameOf(&supplier->gameObject()) : std::string("none")));
}

void Counter::OnDestroy() { WakeLog().push_back("destroy Counter@" + gameObject().name()); }

// The number makes every instantiation a type of its own, so the engine sees separate systems, and
// it also sets the place in the system order.
template <int N>
struct MadeSystem : engine::EngineSystem {
  explicit MadeSystem(engine::Engine&) {}
  int order() const override { return N; }
};

void SystemMaker::Awake() {
  engine().System<MadeSystem<1>>();
  engine().System<MadeSystem<2>>();
  engine().System<MadeSystem<3>>();
  engine().System<MadeSystem<4>>();
  engine().System<MadeSystem<5>>();
  WakeLog().push_back("SystemMaker@" + gameObject().name());
}

// Logs before instantiating, so the spawner's line comes ahead of lines logged by whatever it
// creates. An empty spawn creates nothing.
void Spawner::Awake() {
  WakeLog().push_back("Spawner@" + gameObject().name());
  if (!spawn.empty()) engine::Instantiate(engine(), spawn, &gameObject());
}

}  // namespace scenetest

// Stands outside the namespace and uses qualified names, yet files say just "Oven" or "Counter" as
// the type.
ENGINE_REGISTER_COMPONENT(scenetest::Spawner)
ENGINE_REGISTER_COMPONENT(scenetest::Oven)
ENGINE_REGISTER_COMPONENT(scenetest::Counter)
ENGINE_REGISTER_COMPONENT(scenetest::SystemMaker)
