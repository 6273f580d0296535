/*
 * Binds the three strings of a clip rule to their registered field names.
 */
#include "engine/render/ModelClipRule.h"

namespace engine {

void ModelClipRule::RegisterFields(FieldTable<ModelClipRule>& t) {
  t.Field("state", &ModelClipRule::state);
  t.Field("clip", &ModelClipRule::clip);
  t.Field("parameter", &ModelClipRule::parameter);
}

}  // namespace engine
