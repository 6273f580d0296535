/*
 * Binds the name, the two deltas and the weight to their keys in scene files.
 */
#include "engine/render/BlendShape.h"

namespace engine {

void BlendShape::RegisterFields(FieldTable<BlendShape>& t) {
  t.Field("name", &BlendShape::name);
  t.Field("sizeDelta", &BlendShape::sizeDelta);
  t.Field("centerDelta", &BlendShape::centerDelta);
  t.Field("weight", &BlendShape::weight);
}

}  // namespace engine
