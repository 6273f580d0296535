#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/routine/RoutineScheduler.h"

namespace engine {

// The frame loop and the owner of scenes, clocks, random draws, routines and systems.
//
// One frame: pending Starts; fixed steps of 0.02 s of game time, as many as the
// frame's time needs (each: Starts, FixedUpdate, the systems' fixed step, which
// delivers trigger callbacks); Starts; Update; the systems' after-update turn;
// the routines' frame pass; LateUpdate; rendering; the routines' end-of-frame
// pass; the systems' end-of-frame turn; deferred destroys and scene unloads.
class Engine {
 public:
  explicit Engine(std::uint64_t seed = 0x5eed);
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
  ~Engine();

  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Random& random() { return random_; }
  RoutineScheduler& routines() { return routines_; }

  // Scenes.
  Scene& CreateScene(std::string name);
  Scene* GetScene(std::string_view name) const;
  const std::vector<std::unique_ptr<Scene>>& scenes() const { return scenes_; }
  Scene* activeScene() const { return activeScene_; }
  void SetActiveScene(Scene& scene) { activeScene_ = &scene; }
  // The scene of objects kept alive across scene loads.
  Scene& persistentScene();
  void DontDestroyOnLoad(GameObject& object);
  // Destroys the scene's objects and the scene at the end of the frame.
  void UnloadScene(Scene& scene);

  // Destroys at the end of the frame (children with their parent).
  void Destroy(GameObject& object);
  void Destroy(Component& component);
  // Destroys now. Not for use while the object's own hooks run.
  void DestroyImmediate(GameObject& object);

  void RunFrame(double realDeltaSeconds);
  void RequestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  // While a batch is open, new components are not woken; the builder of a scene or a
  // copy wakes the finished tree with WakeTree, in depth-first file order.
  class AwakeBatch {
   public:
    explicit AwakeBatch(Engine& engine) : engine_(engine) { ++engine_.awakeSuspended_; }
    ~AwakeBatch() { --engine_.awakeSuspended_; }
    AwakeBatch(const AwakeBatch&) = delete;
    AwakeBatch& operator=(const AwakeBatch&) = delete;

   private:
    Engine& engine_;
  };
  bool awakeSuspended() const { return awakeSuspended_ > 0; }
  void WakeTree(GameObject& root);

  // A system by its type, made on first use. Systems live as long as the engine, so
  // the last answer is kept per type (hashing the type's name was a busy frame's cost).
  template <class T>
  T& System() {
    thread_local SystemMemo<T> memo;
    if (memo.engine == serial_) return *memo.system;
    T* found = nullptr;
    if (auto it = systems_.find(typeid(T)); it != systems_.end()) {
      found = static_cast<T*>(it->second.get());
    } else {
      auto system = std::make_unique<T>(*this);
      found = system.get();
      AddSystem(typeid(T), std::move(system));
    }
    memo = {serial_, found};
    return *found;
  }
  template <class T>
  T* FindSystem() const {
    thread_local SystemMemo<T> memo;
    if (memo.engine == serial_) return memo.system;
    auto it = systems_.find(typeid(T));
    if (it == systems_.end()) return nullptr;
    memo = {serial_, static_cast<T*>(it->second.get())};
    return memo.system;
  }

  // The frame hooks a component may leave empty.
  enum class FrameHook { FixedUpdate, Update, LateUpdate };
  // Called by the empty hook bodies: the component's class does not use the hook, so
  // none of its components is called for it again.
  void DropHook(Component& component, FrameHook hook);

  // Calls a hook so that no exception leaves the component: a failure is logged
  // with the component and its object, and the frame goes on.
  template <class F>
  static void SafeCall(Component& component, const char* hook, F&& call) {
    try {
      call();
    } catch (const std::exception& e) {
      ReportHookFailure(component, hook, e.what());
    } catch (...) {
      ReportHookFailure(component, hook, "unknown error");
    }
  }

  // Component-state changes (called by GameObject and Component).
  void OnComponentAttached(Component& component);
  void OnActiveInHierarchyChanged(GameObject& root, bool nowActive);
  void OnComponentEnabledChanged(Component& component);

  // Changes whenever an object or component comes, goes, moves in the tree, is
  // activated or deactivated, or a component is enabled or disabled: lists of
  // components kept between frames are still right while it stays the same.
  std::uint64_t hierarchyVersion() const { return hierarchyVersion_; }
  // Changes only when objects or components come, go or move in the tree, not when
  // they are switched on or off: lists that include inactive ones follow this one.
  std::uint64_t structureVersion() const { return structureVersion_; }
  void NoteHierarchyChanged() {
    ++hierarchyVersion_;
    ++structureVersion_;
    ++sceneChanges_;
  }
  // The object and its subtree moved in the tree: only the classes of its components
  // see their lists change.
  void NoteSubtreeMoved(GameObject& object);

  // A number that changes whenever a component of type T comes, goes or moves in the
  // tree (with ofState, also when one is switched on or off), summed from counters the
  // engine keeps per class: a list of T kept between frames is still right while it
  // stays the same. `answers` is the caller's memo of which classes are a T.
  template <class T>
  std::uint64_t ClassStamp(std::vector<signed char>& answers, bool ofState) const {
    std::uint64_t stamp = sceneChanges_;
    const auto& counts = ofState ? classStateChanges_ : classStructureChanges_;
    if (answers.size() < byClass_.size()) answers.resize(byClass_.size(), 0);
    for (size_t slot = 0; slot < byClass_.size(); ++slot) {
      signed char& answer = answers[slot];
      if (answer == 0) {
        if (byClass_[slot].empty()) continue;  // decided once one exists
        answer = IsComponentOf<std::remove_cv_t<T>>(*byClass_[slot].front()) ? 1 : -1;
      }
      if (answer > 0 && slot < counts.size()) stamp += counts[slot];
    }
    return stamp;
  }

  // Every component of type T that exists (awake or not, active or not, but not
  // destroyed), in no particular order, from lists the engine keeps per class. The
  // callback must not add or destroy components.
  template <class T, class F>
  void ForEachComponent(F&& visit) const {
    // Which classes are a T is kept between calls: asking each class every frame cost
    // more than the visits.
    thread_local ClassMemo memo;
    for (size_t slot : MatchingSlots<std::remove_cv_t<T>>(memo)) {
      for (Component* component : byClass_[slot]) visit(static_cast<T*>(component));
    }
  }
  // Called by Component when it goes without being destroyed through the engine.
  void ForgetComponent(Component& component);

  // How many components are active and enabled (for tests and the inspector).
  int activeComponentCount() const;

 private:
  template <class T>
  struct SystemMemo {
    std::uint64_t engine = 0;  // serial of the engine the answer belongs to
    T* system = nullptr;
  };
  static constexpr int kFrameHooks = 3;

  // The type slots whose class is a T, in increasing order, for one engine.
  struct ClassMemo {
    std::uint64_t engine = 0;
    size_t examined = 0;  // slots looked at so far
    std::vector<size_t> matches;
    std::vector<size_t> pending;  // slots without a component yet to ask
  };
  template <class T>
  const std::vector<size_t>& MatchingSlots(ClassMemo& memo) const {
    if (memo.engine != serial_) memo = ClassMemo{serial_, 0, {}, {}};
    for (; memo.examined < byClass_.size(); ++memo.examined) memo.pending.push_back(memo.examined);
    for (auto it = memo.pending.begin(); it != memo.pending.end();) {
      const auto& list = byClass_[*it];
      if (list.empty()) {
        ++it;
        continue;
      }
      if (IsComponentOf<T>(*list.front())) {
        memo.matches.insert(std::upper_bound(memo.matches.begin(), memo.matches.end(), *it), *it);
      }
      it = memo.pending.erase(it);
    }
    return memo.matches;
  }

  static void ReportHookFailure(Component& component, const char* hook, const char* what);
  static void ReportRoutineFailure(RoutineOwner owner, std::string_view failure);
  // Gives every system its turn of one kind, in order; a failing turn is logged with
  // the system and the turn's name, and the others still run.
  void RunSystems(const char* turn, void (EngineSystem::*hook)(Engine&));
  void AddSystem(std::type_index type, std::unique_ptr<EngineSystem> system);

  void Wake(Component& component);
  void Enable(Component& component);
  void Disable(Component& component);
  void RunPendingStarts();
  void FixedStep();
  template <class Hook>
  void ForEachStarted(FrameHook which, const char* name, Hook hook);
  void NoteClassChanged(const Component& component, bool structural);
  void ProcessDestroys();
  void DestroyNow(GameObject& object);
  void DestroyNow(Component& component);
  void CompactActive();

  Time time_;
  Random random_;
  RoutineScheduler routines_{time_, &ReportRoutineFailure};
  // Systems outlive the scenes: they are declared first, so they are destroyed last.
  std::unordered_map<std::type_index, std::unique_ptr<EngineSystem>> systems_;
  std::vector<std::vector<Component*>> byClass_;  // live components by type slot
  std::vector<EngineSystem*> orderedSystems_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  Scene* activeScene_ = nullptr;
  Scene* persistentScene_ = nullptr;

  const std::uint64_t serial_;      // unique in the process, for the systems' memos
  std::vector<Component*> active_;  // slots emptied on disable, compacted at frame end
  // Per frame hook, the active components whose class uses it, in order of enabling.
  std::vector<Component*> hookLists_[kFrameHooks];
  std::vector<unsigned char> droppedHooks_;  // per type slot, a bit per unused hook
  bool listsHaveGaps_ = false;
  std::vector<Handle<Component>> pendingStarts_;
  std::vector<Handle<GameObject>> destroyObjects_;
  std::vector<Handle<Component>> destroyComponents_;
  std::vector<Scene*> unloadScenes_;
  double fixedAccumulator_ = 0;
  int awakeSuspended_ = 0;
  std::uint64_t hierarchyVersion_ = 0;
  std::uint64_t structureVersion_ = 0;
  // Per type slot: changes of its components' place in the tree, and of that or their
  // active state; sceneChanges_ counts changes that touch every class.
  std::vector<std::uint64_t> classStructureChanges_;
  std::vector<std::uint64_t> classStateChanges_;
  std::uint64_t sceneChanges_ = 0;
  bool quitRequested_ = false;
};

}  // namespace engine
