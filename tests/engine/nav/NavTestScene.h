/*
 * Sets up an engine holding one scene with a floor to walk on, and gives tests the means to drive
 * it by hand. A test adds walls and agents, calls Build to make the mesh, then runs frames and
 * reads where the agents stand. The scene part has no tie to a test fixture, so a single test body
 * can create it as a plain local object; the fixture at the end merely joins it to gtest.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavigationWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"

// A 20 x 20 floor around the origin with the shipped navigation settings, and
// helpers for walls and agents. Frames are 1/60 s of game time.
class NavShop {
 public:
  static constexpr double kFrame = 1.0 / 60;

  engine::Engine engine;
  // The members below refer to objects reached through engine, and members are initialised in
  // declaration order, so engine must stay first and scene must come before floor.
  engine::Scene& scene = engine.CreateScene("shop");
  engine::NavigationWorld& navigation = engine.System<engine::NavigationWorld>();
  engine::GameObject& floor = scene.CreateGameObject("Floor");

  NavShop() {
    EXPECT_TRUE(navigation.LoadSettings(std::string(PIZZERIA_SOURCE_ASSETS) + "/config/navigation.json"));
    floor.AddComponent<engine::NavMeshSurface>().size = {20, 0.1f, 20};
  }

  engine::GameObject& Wall(const std::string& name, glm::vec3 at, glm::vec3 size, bool trigger = false) {
    engine::GameObject& wall = scene.CreateGameObject(name);
    wall.transform().SetPosition(at);
    auto& box = wall.AddComponent<engine::BoxCollider>();
    box.size = size;
    // Lifts the box by half its height so that the given position is its foot: a size of {2, 1, 2}
    // at y = 0 fills y from 0 to 1.
    box.center = {0, size.y / 2, 0};
    box.isTrigger = trigger;
    box.navigationObstacle = true;
    return wall;
  }

  engine::NavMeshAgent& Agent(const std::string& name, glm::vec3 at) {
    engine::GameObject& object = scene.CreateGameObject(name);
    object.transform().SetPosition(at);
    auto& agent = object.AddComponent<engine::NavMeshAgent>();
    agent.radius = 0.3f;
    return agent;
  }

  void Build() { navigation.Build(scene); }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine.RunFrame(kFrame);
  }
  static bool Arrived(const engine::NavMeshAgent& agent) {
    // While the path is pending the remaining distance says nothing about the new destination, so
    // it counts only afterwards.
    return !agent.pathPending() && agent.remainingDistance() < 0.1f;
  }
  // Runs frames until the agent has arrived; the frames it took, or -1.
  int FramesUntilArrived(const engine::NavMeshAgent& agent, int limit) {
    // Counting starts at 1, so an arrival in the first frame is still greater than 0 and cannot be
    // mistaken for the -1 of a timeout.
    for (int i = 1; i <= limit; ++i) {
      engine.RunFrame(kFrame);
      if (Arrived(agent)) return i;
    }
    return -1;
  }
  static float Flat(glm::vec3 a, glm::vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }
};

class NavTestScene : public ::testing::Test, public NavShop {};
