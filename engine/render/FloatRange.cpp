/*
 * Reads and writes a range in its two scene file forms.
 */
#include "engine/render/FloatRange.h"

#include <cmath>

namespace engine {

void FieldCodec<FloatRange>::Read(const Json& j, FloatRange& out, ReadContext& c, const std::string& p) {
  if (j.is_number()) {
    float value = out.min;
    FieldCodec<float>::Read(j, value, c, p);
    out = FloatRange(value);
    return;
  }
  if (!j.is_array() || j.size() != 2) return detail::ReportType(c, p, "a number or an array [min, max]", j);
  // Starting from the current ends keeps the old value of an end the vec2 codec leaves alone.
  glm::vec2 ends(out.min, out.max);
  FieldCodec<glm::vec2>::Read(j, ends, c, p);
  out = FloatRange(ends.x, ends.y);
}

Json FieldCodec<FloatRange>::Write(const FloatRange& v, WriteContext&) {
  // Equal ends collapse, so [3, 3] is written back as 3.
  if (v.min == v.max) return detail::FloatJson(v.min);
  return Json::array({detail::FloatJson(v.min), detail::FloatJson(v.max)});
}

}  // namespace engine
