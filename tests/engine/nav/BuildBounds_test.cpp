#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "NavTestScene.h"
#include "engine/core/Log.h"

namespace {

// Ground a scene may not ask the build for: a surface beyond the reach, a surface
// whose numbers are no numbers, or ground so wide that its cells would take minutes.
// The build refuses that much, names the scene and the object, and keeps the rest.
class BoundsShop : public NavShop {
 public:
  BoundsShop() {
    previous_ = engine::Log::SetSink([this](engine::LogLevel level, std::string_view text) {
      if (level == engine::LogLevel::Error) errors.emplace_back(text);
    });
  }
  ~BoundsShop() { engine::Log::SetSink(std::move(previous_)); }
  engine::NavMeshSurface& Surface(const std::string& name, glm::vec3 at, glm::vec3 size) {
    engine::GameObject& object = scene.CreateGameObject(name);
    object.transform().SetPosition(at);
    auto& surface = object.AddComponent<engine::NavMeshSurface>();
    surface.size = size;
    return surface;
  }

  std::vector<std::string> errors;

 private:
  engine::Log::Sink previous_;
};

TEST(BuildBounds, GroundBeyondWhatABuildTakesIsRefusedWithThePlace) {
  struct Case {
    const char* what;
    std::function<void(BoundsShop&)> add;
    bool floorBuilt;  // the 20 m floor still gets its mesh
    const char* message;
  };
  const float far = engine::NavigationWorld::kMaxFloorReach + 1;
  const std::vector<Case> cases = {
      {"a surface ten thousand km wide",
       [](BoundsShop& t) {
         t.Surface("Huge", {0, 0, 0}, {1e7f, 0.1f, 1e7f});
       },
       true, "scene \"shop\", Huge: NavMeshSurface: its walkable face lies beyond 2000 m"},
      {"a surface far out",
       [far](BoundsShop& t) {
         t.Surface("Far", {far, 0, 0}, {2, 0.1f, 2});
       },
       true, "scene \"shop\", Far: NavMeshSurface"},
      {"a surface at no number",
       [](BoundsShop& t) {
         t.Surface("Nan", {0, 0, 0}, {NAN, 0.1f, 2});
       },
       true, "scene \"shop\", Nan: NavMeshSurface"},
      {"ground too wide for its cells",
       [](BoundsShop& t) {
         t.Surface("West", {-1900, 0, -1900}, {2, 0.1f, 2});
         t.Surface("East", {1900, 0, 1900}, {2, 0.1f, 2});
       },
       false, "scene \"shop\": the walkable ground of agent type 'Humanoid' spans 3802 by 3802 m"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    BoundsShop t;
    c.add(t);
    t.Build();
    EXPECT_EQ(t.navigation.isBuilt(0), c.floorBuilt);
    ASSERT_FALSE(t.errors.empty());
    EXPECT_NE(t.errors.front().find(c.message), std::string::npos) << t.errors.front();
    if (c.floorBuilt) {
      std::vector<glm::vec3> corners;
      EXPECT_TRUE(t.navigation.CalculatePath({-8, 0, -8}, {8, 0, 8}, {}, corners));
    }
  }
}

// A huge obstacle placed after the build marks only tiles under the ground.
TEST(BuildBounds, AChangeFarBeyondTheGroundRebuildsOnlyTheGroundsTiles) {
  BoundsShop t;
  t.Build();
  ASSERT_TRUE(t.navigation.isBuilt(0));
  t.Wall("Slab", {0, 0, 0}, {1e6f, 1, 1e6f});
  t.Frames(1);
  t.navigation.UpdateNavMesh();
  // The ground's tiles of each of the two agent types (7 by 7 at most), not the
  // slab's billions.
  EXPECT_LE(t.navigation.lastRebuiltTileCount(), 2 * 49);
  EXPECT_TRUE(t.errors.empty());
}

}  // namespace
