/*
 * Runs the life of components: waking, enabling, starting, the per-frame hooks, disabling and
 * destruction, plus the scenes and systems around them. Enabled components sit in shared slot
 * lists, and each component remembers its own indexes there, so leaving a list blanks a slot and
 * CompactActive closes the gaps once the frame's passes are over. Hooks may create, disable or
 * destroy almost anything, so the code sets its flags before calling them, holds components
 * through handles and checks state again afterwards. Change counters are raised along the way,
 * which is how lists kept between frames learn that they are stale.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <typeinfo>

#include <cxxabi.h>

namespace engine {

namespace {
// Counts from 1 because an unfilled SystemMemo holds engine 0: an engine numbered 0 would match
// it, and System would dereference a null pointer.
std::atomic<std::uint64_t> nextSerial{1};
}

Engine::Engine(std::uint64_t seed) : random_(seed), serial_(nextSerial++) {}

Engine::~Engine() {
  // Components say goodbye while the systems they talk to still exist.
  for (auto& scene : scenes_) {
    // Marked before the hooks run, so GetScene and ComponentCache already skip this scene while
    // its components are being destroyed.
    scene->unloading_ = true;
    while (!scene->roots_.empty()) DestroyNow(*scene->roots_.back());
  }
  scenes_.clear();
}

// Removes by moving the last entry into the gap, so the class list keeps no order: taking A out of
// A, B, C leaves C, B. The listed_ flag makes a second call for the same component do nothing.
void Engine::ForgetComponent(Component& component) {
  if (!component.listed_) return;
  component.listed_ = false;
  auto& list = byClass_[static_cast<size_t>(component.typeSlot())];
  // Pools keep their objects, so few components ever go: a search is cheap enough.
  if (auto it = std::find(list.begin(), list.end(), &component); it != list.end()) {
    *it = list.back();
    list.pop_back();
  }
}

void Engine::ReportHookFailure(Component& component, const char* hook, const char* what) {
  std::string where = component.gameObject_ ? component.gameObject().Path() : std::string("?");
  Log::Error(component.TypeName() + "." + hook + " on '" + where + "' failed: " + what);
}

void Engine::ReportRoutineFailure(RoutineOwner owner, std::string_view failure) {
  // Routines are started only through Component::StartCoroutine: the owner is a component.
  const auto* component = static_cast<const Component*>(owner);
  Log::Error("a routine of " + (component ? component->TypeName() : std::string("?")) + " " + std::string(failure));
}

namespace {
std::string SystemName(const EngineSystem& system) {
  const char* mangled = typeid(system).name();
  int status = 0;
  char* readable = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string name = status == 0 && readable ? readable : mangled;
  // The demangler allocates its result with malloc, so it is released with free, which also
  // accepts the null of a failed call.
  std::free(readable);
  return name;
}
}  // namespace

void Engine::RunSystems(const char* turn, void (EngineSystem::*hook)(Engine&)) {
  // A system made during a turn (on first use, by another system or a waking
  // component) would reallocate the list being walked; it joins from the next turn.
  const std::vector<EngineSystem*> systems = orderedSystems_;
  for (EngineSystem* system : systems) {
    try {
      (system->*hook)(*this);
    } catch (const std::exception& e) {
      Log::Error(SystemName(*system) + "." + turn + " failed: " + e.what());
    } catch (...) {
      Log::Error(SystemName(*system) + "." + turn + " failed: unknown error");
    }
  }
}

void Engine::AddSystem(std::type_index type, std::unique_ptr<EngineSystem> system) {
  orderedSystems_.push_back(system.get());
  // The sort is stable, so systems with equal order() take their turns in the order they were
  // made.
  std::stable_sort(orderedSystems_.begin(), orderedSystems_.end(),
                   [](const EngineSystem* a, const EngineSystem* b) { return a->order() < b->order(); });
  systems_.emplace(type, std::move(system));
}

// ---- scenes -----------------------------------------------------------------

Scene& Engine::CreateScene(std::string name) {
  scenes_.push_back(std::make_unique<Scene>(*this, std::move(name)));
  Scene& scene = *scenes_.back();
  if (!activeScene_) activeScene_ = &scene;
  return scene;
}

Scene* Engine::GetScene(std::string_view name) const {
  for (const auto& s : scenes_) {
    if (s->name() == name && !s->unloading_) return s.get();
  }
  return nullptr;
}

Scene& Engine::persistentScene() {
  if (!persistentScene_) {
    Scene* previousActive = activeScene_;
    persistentScene_ = &CreateScene("DontDestroyOnLoad");
    activeScene_ = previousActive ? previousActive : persistentScene_;
  }
  return *persistentScene_;
}

// Moves the whole tree that holds the object, not just the object: its topmost ancestor becomes a
// root of the persistent scene. Nothing is moved when the tree is already there.
void Engine::DontDestroyOnLoad(GameObject& object) {
  ++hierarchyVersion_;
  ++structureVersion_;
  ++sceneChanges_;
  GameObject* root = &object;
  while (root->parent()) root = root->parent();
  Scene& target = persistentScene();
  if (&root->scene() == &target) return;
  std::unique_ptr<GameObject> owned = root->Detach();
  std::vector<GameObject*> stack{owned.get()};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    // Each object stores its own scene pointer, so the whole subtree has to be rewritten, not just
    // the root.
    o->scene_ = &target;
    for (const auto& c : o->children_) stack.push_back(c.get());
  }
  target.roots_.push_back(std::move(owned));
}

void Engine::UnloadScene(Scene& scene) {
  ++hierarchyVersion_;
  ++structureVersion_;
  ++sceneChanges_;
  // A scene is queued once. A second entry would leave ProcessDestroys with a pointer to a scene
  // it has already freed.
  if (scene.unloading_) return;
  scene.unloading_ = true;
  unloadScenes_.push_back(&scene);
}

// ---- component states ---------------------------------------------------------

void Engine::NoteClassChanged(const Component& component, bool structural) {
  const auto slot = static_cast<size_t>(component.typeSlot());
  if (slot >= classStateChanges_.size()) {
    classStateChanges_.resize(slot + 1, 0);
    classStructureChanges_.resize(slot + 1, 0);
  }
  // A structural change raises both counters, a switch on or off just this one. After one attach
  // and one disable the slot reads state 2, structure 1, so a cached list of all components stays
  // valid while one of active components is rebuilt.
  ++classStateChanges_[slot];
  if (structural) ++classStructureChanges_[slot];
}

void Engine::NoteSubtreeMoved(GameObject& object) {
  ++hierarchyVersion_;
  ++structureVersion_;
  std::vector<GameObject*> stack{&object};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    for (const auto& c : o->components_) NoteClassChanged(*c, true);
    for (const auto& child : o->children_) stack.push_back(child.get());
  }
}

// The component is listed by class before the waking check, so ForEachComponent finds it even
// while it is inactive or a batch is open. If it is not woken here, WakeTree or a later activation
// of its object does it.
void Engine::OnComponentAttached(Component& component) {
  ++hierarchyVersion_;
  ++structureVersion_;
  if (!component.listed_ && !component.destroyed_) {
    const auto slot = static_cast<size_t>(component.typeSlot());
    if (slot >= byClass_.size()) byClass_.resize(slot + 1);
    byClass_[slot].push_back(&component);
    component.listed_ = true;
  }
  NoteClassChanged(component, true);
  if (awakeSuspended_ > 0 || !component.gameObject().activeInHierarchy()) return;
  Wake(component);
}

void Engine::Wake(Component& component) {
  if (component.destroyed_) return;
  if (!component.awoken_) {
    // Set before the call so that a hook which leads back to Wake cannot run Awake twice.
    component.awoken_ = true;
    SafeCall(component, "Awake", [&] { component.Awake(); });
  }
  // Tested after Awake, because that hook may have disabled the component or deactivated its
  // object.
  if (component.enabled_ && component.gameObject().activeInHierarchy()) Enable(component);
}

void Engine::Enable(Component& component) {
  if (component.enableCalled_ || component.destroyed_) return;
  component.enableCalled_ = true;
  // The index is stored so that Disable can blank the slot directly, without a search.
  component.activeSlot_ = static_cast<int>(active_.size());
  active_.push_back(&component);
  const auto slot = static_cast<size_t>(component.typeSlot());
  const unsigned dropped = slot < droppedHooks_.size() ? droppedHooks_[slot] : 0u;
  for (int hook = 0; hook < kFrameHooks; ++hook) {
    // Bit n stands for hook n of FrameHook: a class that dropped Update (1) has mask 2 and enters
    // just the other two lists.
    if (dropped & (1u << hook)) continue;
    component.hookSlots_[hook] = static_cast<int>(hookLists_[hook].size());
    hookLists_[hook].push_back(&component);
  }
  if (!component.started_ && !component.startQueued_) {
    component.startQueued_ = true;
    pendingStarts_.emplace_back(&component);
  }
  // Comes last, with the slots already filled in, so a component that disables itself in OnEnable
  // is taken out of the lists correctly.
  SafeCall(component, "OnEnable", [&] { component.OnEnable(); });
}

// Slots are set to null instead of erased: a pass may be walking these lists, and erasing would
// shift the indexes other components have stored.
void Engine::Disable(Component& component) {
  if (!component.enableCalled_) return;
  component.enableCalled_ = false;
  if (component.activeSlot_ >= 0) active_[static_cast<size_t>(component.activeSlot_)] = nullptr;
  component.activeSlot_ = -1;
  for (int hook = 0; hook < kFrameHooks; ++hook) {
    int& at = component.hookSlots_[hook];
    if (at >= 0) hookLists_[hook][static_cast<size_t>(at)] = nullptr;
    at = -1;
  }
  listsHaveGaps_ = true;
  SafeCall(component, "OnDisable", [&] { component.OnDisable(); });
}

// Marks the hook as unused for the whole class, but empties the slot of this component alone.
// Others of the class that are already listed leave when their own empty hook is called.
void Engine::DropHook(Component& component, FrameHook which) {
  const int hook = static_cast<int>(which);
  const auto slot = static_cast<size_t>(component.typeSlot());
  if (slot >= droppedHooks_.size()) droppedHooks_.resize(slot + 1, 0);
  droppedHooks_[slot] = static_cast<unsigned char>(droppedHooks_[slot] | (1u << hook));
  int& at = component.hookSlots_[hook];
  if (at < 0) return;
  hookLists_[hook][static_cast<size_t>(at)] = nullptr;
  at = -1;
  listsHaveGaps_ = true;
}

void Engine::OnActiveInHierarchyChanged(GameObject& root, bool nowActive) {
  ++hierarchyVersion_;
  if (awakeSuspended_ > 0) {
    ++sceneChanges_;  // the walk below is left to the tree's waking
    return;
  }
  // Walk the part of the subtree whose active-in-hierarchy flag follows root's.
  std::vector<GameObject*> affected;
  std::vector<GameObject*> stack{&root};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    affected.push_back(o);
    // Children are pushed in reverse so that they are popped in their own order, which gives a
    // depth-first walk from parent to first child.
    for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) {
      if ((*it)->activeSelf_) stack.push_back(it->get());
    }
  }
  // All components are collected before any hook runs, since hooks may change the tree; the
  // handles let those destroyed meanwhile be skipped.
  std::vector<Handle<Component>> components;
  for (GameObject* o : affected) {
    for (const auto& c : o->components_) {
      NoteClassChanged(*c, false);
      components.emplace_back(c.get());
    }
  }
  for (auto& handle : components) {
    Component* c = handle.get();
    if (!c) continue;
    if (nowActive) {
      // An earlier hook in this loop may have switched part of the tree off again.
      if (c->gameObject().activeInHierarchy()) Wake(*c);
    } else {
      // Deactivating an object stops its components' routines. Disabling a single component
      // through OnComponentEnabledChanged does not.
      routines_.StopAll(c);
      Disable(*c);
    }
  }
}

void Engine::OnComponentEnabledChanged(Component& component) {
  ++hierarchyVersion_;
  NoteClassChanged(component, false);
  // A component that has not had Awake is left alone; Wake reads its enabled flag when its time
  // comes.
  if (awakeSuspended_ > 0 || !component.awoken_) return;
  if (!component.gameObject().activeInHierarchy()) return;
  if (component.enabled_) {
    Enable(component);
  } else {
    Disable(component);
  }
}

void Engine::WakeTree(GameObject& root) {
  if (!root.activeInHierarchy()) return;
  std::vector<Handle<Component>> components;
  std::vector<GameObject*> stack{&root};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    for (const auto& c : o->components_) components.emplace_back(c.get());
    for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) {
      if ((*it)->activeSelf_) stack.push_back(it->get());
    }
  }
  for (auto& handle : components) {
    if (Component* c = handle.get(); c && c->gameObject().activeInHierarchy()) Wake(*c);
  }
}

int Engine::activeComponentCount() const {
  return static_cast<int>(std::count_if(active_.begin(), active_.end(), [](auto* c) { return c != nullptr; }));
}

// ---- destruction ----------------------------------------------------------------

void Engine::Destroy(GameObject& object) {
  // The flag keeps repeated calls from queueing the object twice. DestroyNow sets it on the whole
  // subtree, so a Destroy call from a dying object's hook is ignored too.
  if (object.destroyQueued_) return;
  object.destroyQueued_ = true;
  destroyObjects_.emplace_back(&object);
}

void Engine::Destroy(Component& component) {
  if (&component == &component.gameObject().transform()) {
    Log::Warning("a transform is destroyed only with its object ('" + component.gameObject().Path() + "')");
    return;
  }
  if (component.destroyQueued_) return;
  component.destroyQueued_ = true;
  destroyComponents_.emplace_back(&component);
}

void Engine::DestroyImmediate(GameObject& object) { DestroyNow(object); }

void Engine::DestroyNow(Component& component) {
  ++hierarchyVersion_;
  ++structureVersion_;
  if (component.destroyed_) return;
  routines_.StopAll(&component);
  Disable(component);
  NoteClassChanged(component, true);
  // Set after OnDisable and before OnDestroy: from here on Wake and Enable refuse the component,
  // so its last hook cannot bring it back into the lists.
  component.destroyed_ = true;
  ForgetComponent(component);
  // OnDestroy is paired with Awake: a component that was never woken gets neither.
  if (component.awoken_) SafeCall(component, "OnDestroy", [&] { component.OnDestroy(); });
  auto& list = component.gameObject().components_;
  // Searched for after the hooks, which may have changed the object's list. The reference must not
  // be used once the entry is erased.
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &component; });
  if (it != list.end()) list.erase(it);
}

void Engine::DestroyNow(GameObject& object) {
  ++hierarchyVersion_;
  ++structureVersion_;
  // Every component of the subtree is disabled first, then told it is destroyed.
  std::vector<GameObject*> subtree;
  std::vector<GameObject*> stack{&object};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    o->destroyQueued_ = true;
    subtree.push_back(o);
    for (const auto& c : o->children_) stack.push_back(c.get());
  }
  std::vector<Handle<Component>> components;
  for (GameObject* o : subtree) {
    for (const auto& c : o->components_) components.emplace_back(c.get());
  }
  for (auto& h : components) {
    if (Component* c = h.get()) {
      routines_.StopAll(c);
      Disable(*c);
    }
  }
  for (auto& h : components) {
    if (Component* c = h.get(); c && !c->destroyed_) {
      NoteClassChanged(*c, true);
      c->destroyed_ = true;
      ForgetComponent(*c);
      if (c->awoken_) SafeCall(*c, "OnDestroy", [&] { c->OnDestroy(); });
    }
  }
  // A hook above may already have destroyed this object, so the handle is asked before the object
  // is touched again.
  Handle<GameObject> self(&object);
  if (self) {
    std::unique_ptr<GameObject> owned = object.Detach();
    owned.reset();
  }
}

void Engine::ProcessDestroys() {
  // Hooks run here may queue further destroys or unloads, so the queues are taken over in batches
  // until all three stay empty. A hook that queued new work every time would keep this loop going.
  while (!destroyComponents_.empty() || !destroyObjects_.empty() || !unloadScenes_.empty()) {
    auto components = std::move(destroyComponents_);
    destroyComponents_.clear();
    for (auto& h : components) {
      if (Component* c = h.get()) DestroyNow(*c);
    }
    auto objects = std::move(destroyObjects_);
    destroyObjects_.clear();
    for (auto& h : objects) {
      if (GameObject* o = h.get()) DestroyNow(*o);
    }
    auto scenes = std::move(unloadScenes_);
    unloadScenes_.clear();
    for (Scene* scene : scenes) {
      while (!scene->roots_.empty()) DestroyNow(*scene->roots_.back());
      // Both pointers are cleared before the scene is freed on the line below them.
      if (activeScene_ == scene) activeScene_ = nullptr;
      if (persistentScene_ == scene) persistentScene_ = nullptr;
      std::erase_if(scenes_, [scene](const auto& s) { return s.get() == scene; });
    }
    // The first remaining scene other than the persistent one takes over; if there is none, the
    // active scene stays null.
    if (!activeScene_) {
      for (const auto& s : scenes_) {
        if (s.get() != persistentScene_) {
          activeScene_ = s.get();
          break;
        }
      }
    }
  }
}

// Closes gaps in place and keeps the order: A, null, C becomes A, C, and C's stored index goes
// from 2 to 1. It must not run during a pass, whose position in the list would no longer fit.
void Engine::CompactActive() {
  if (!listsHaveGaps_) return;
  listsHaveGaps_ = false;
  size_t write = 0;
  for (size_t read = 0; read < active_.size(); ++read) {
    if (Component* c = active_[read]) {
      c->activeSlot_ = static_cast<int>(write);
      active_[write++] = c;
    }
  }
  active_.resize(write);
  for (int hook = 0; hook < kFrameHooks; ++hook) {
    auto& list = hookLists_[hook];
    write = 0;
    for (size_t read = 0; read < list.size(); ++read) {
      if (Component* c = list[read]) {
        c->hookSlots_[hook] = static_cast<int>(write);
        list[write++] = c;
      }
    }
    list.resize(write);
  }
}

// ---- the frame ---------------------------------------------------------------------

void Engine::RunPendingStarts() {
  while (!pendingStarts_.empty()) {
    // Taken as a batch because a Start may enable components and so add to the queue; those are
    // started by the next round of this same call.
    auto batch = std::move(pendingStarts_);
    pendingStarts_.clear();
    for (auto& h : batch) {
      Component* c = h.get();
      if (!c) continue;
      // Cleared before the checks, so a component skipped for being disabled can be queued again
      // by Enable.
      c->startQueued_ = false;
      if (c->started_ || c->destroyed_) continue;
      if (!c->enableCalled_) continue;  // queued again when it is next enabled
      c->started_ = true;
      SafeCall(*c, "Start", [&] { c->Start(); });
    }
  }
}

template <class Hook>
void Engine::ForEachStarted(FrameHook which, const char* name, Hook hook) {
  // Components enabled during the pass are appended; those not yet started wait.
  const auto& list = hookLists_[static_cast<int>(which)];
  // Walks by index and reads the size each time, since a hook may append to the list and move its
  // storage, which would invalidate iterators.
  for (size_t i = 0; i < list.size(); ++i) {
    Component* c = list[i];
    if (c && c->started_) SafeCall(*c, name, [&] { hook(*c); });
  }
}

void Engine::FixedStep() {
  time_.BeginFixedStep();
  RunPendingStarts();
  ForEachStarted(FrameHook::FixedUpdate, "FixedUpdate", [](Component& c) { c.FixedUpdate(); });
  RunSystems("FixedStep", &EngineSystem::FixedStep);
  time_.EndFixedStep();
}

void Engine::RunFrame(double realDeltaSeconds) {
  time_.BeginFrame(realDeltaSeconds);
  RunPendingStarts();

  // Time left over is carried to the next frame: with steps of 0.02, a delta of 0.05 runs two
  // steps and keeps 0.01, and another 0.05 then makes 0.06 and runs three.
  fixedAccumulator_ += time_.deltaTime();
  constexpr double kEpsilon = 1e-9;
  // The tolerance lets a step run when rounding leaves the sum a hair under the step length. The
  // remainder can then fall just below zero, hence the clamp after the loop.
  while (fixedAccumulator_ + kEpsilon >= Time::kFixedDeltaTime) {
    fixedAccumulator_ -= Time::kFixedDeltaTime;
    FixedStep();
  }
  if (fixedAccumulator_ < 0) fixedAccumulator_ = 0;

  // Components enabled during the fixed steps get their Start here, in time for this frame's
  // Update.
  RunPendingStarts();
  ForEachStarted(FrameHook::Update, "Update", [](Component& c) { c.Update(); });
  RunSystems("AfterUpdate", &EngineSystem::AfterUpdate);
  routines_.ResumeFramePass();
  ForEachStarted(FrameHook::LateUpdate, "LateUpdate", [](Component& c) { c.LateUpdate(); });
  RunSystems("Render", &EngineSystem::Render);
  routines_.ResumeEndOfFramePass();
  RunSystems("EndOfFrame", &EngineSystem::EndOfFrame);

  // Destruction waits until the passes are done, and compaction follows it to close the gaps it
  // leaves.
  ProcessDestroys();
  CompactActive();
}

}  // namespace engine
