#include "engine/ui/Image.h"

#include "engine/anim/AnimatedPropertyRegistry.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
float ClampFill(float amount) { return std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f); }
}  // namespace

// Scene files write the field directly, so the getter clamps as well.
float Image::fillAmount() const { return ClampFill(fillAmount_); }

void Image::SetFillAmount(float amount) { fillAmount_ = ClampFill(amount); }

void Image::RegisterFields(FieldTable<Image>& t) {
  t.Inherit<Graphic>();
  t.Field("sprite", &Image::sprite_)
      .Field("fillMethod", &Image::fillMethod_)
      .Field("fillAmount", &Image::fillAmount_)
      .Field("fillOrigin", &Image::fillOrigin_)
      .Field("fillClockwise", &Image::fillClockwise_);
}

ENGINE_REGISTER_COMPONENT(Image)

namespace {
// Countdown rings and bars fill by clip as "fillAmount".
[[maybe_unused]] const bool animatedFillAmount = AnimatedPropertyRegistry::Instance().RegisterComponentProperty<Image>(
    "fillAmount", 1, [](const Image& image, float* v) { v[0] = image.fillAmount(); },
    [](Image& image, const float* v) { image.SetFillAmount(v[0]); });
}  // namespace

}  // namespace engine
