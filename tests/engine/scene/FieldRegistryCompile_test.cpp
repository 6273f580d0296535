/*
 * Builds a component whose fields cover numbers, an enum, a record, lists, a map, references, a
 * template, a colour and a rotation, so that a kind the field table cannot handle breaks the
 * build. The one test then writes a default Comp through its registered type.
 */
#include <gtest/gtest.h>

#include "engine/scene/FieldRegistry.h"

namespace {
// The gap between 0 and 5 shows that values are written, not positions: kind comes out as 5.
enum class Kind { A = 0, B = 5 };
struct Rec {
  int n = 1;
  std::vector<glm::vec3> points;
  std::map<std::string, float> weights;
  static void RegisterFields(engine::FieldTable<Rec>& t) {
    t.Field("n", &Rec::n).Field("points", &Rec::points).Field("weights", &Rec::weights);
  }
};
class Comp : public engine::Component {
 public:
  Kind kind = Kind::B;
  Rec rec;
  std::vector<Rec> recs;
  engine::Handle<engine::GameObject> target;
  engine::Handle<Comp> other;
  engine::TemplateRef prefab;
  engine::Color color;
  glm::quat turn{1, 0, 0, 0};
  long big = 0;
  static void RegisterFields(engine::FieldTable<Comp>& t) {
    t.Field("kind", &Comp::kind).Field("rec", &Comp::rec).Field("recs", &Comp::recs);
    t.Field("target", &Comp::target).Field("other", &Comp::other).Field("prefab", &Comp::prefab);
    t.Field("color", &Comp::color).Field("turn", &Comp::turn).Field("big", &Comp::big);
  }
};
}  // namespace
ENGINE_ENUM_VALUES(Kind, 0, 5)
ENGINE_REGISTER_COMPONENT(Comp)

namespace {
struct NullWriter : engine::WriteContext {
  // Answers null for any reference, so target can be checked without a scene.
  engine::Json ObjectReference(const engine::GameObject*) override { return nullptr; }
  engine::Json ComponentReference(const engine::Component*) override { return nullptr; }
};
}  // namespace

TEST(FieldRegistry, WritesEveryFieldKind) {
  Comp c;
  NullWriter w;
  const auto* type = engine::ComponentRegistry::Instance().Find("Comp");
  ASSERT_NE(type, nullptr);
  engine::Json j = engine::WriteFields(type->fields(), &c, w);
  EXPECT_EQ(j["kind"], 5);
  EXPECT_EQ(j["rec"]["n"], 1);
  EXPECT_TRUE(j["target"].is_null());
}
