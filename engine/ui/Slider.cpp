/*
 * The value setters funnel into one method that clamps, drops unchanged values, updates the
 * visuals and only then notifies. Touches take the same path: the screen position becomes a
 * fraction of the rectangle's width, then a value. The visuals are just anchors set on two
 * optional rectangles.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Slider::Clamp(float value) const {
  // The limits may be reversed, and std::clamp needs a low bound that is not above the high one.
  const float low = std::min(minValue_, maxValue_);
  const float high = std::max(minValue_, maxValue_);
  value = std::clamp(value, low, high);
  return wholeNumbers_ ? std::round(value) : value;
}

void Slider::Set(float value, bool notify) {
  if (std::isnan(value)) return;  // keeps the last good value
  const float next = Clamp(value);
  if (next == value_) return;
  value_ = next;
  UpdateVisuals();
  // Runs last, so handlers see the stored value and the moved visuals.
  if (notify) onValueChanged_.Invoke(value_);
}

void Slider::SetMinValue(float value) {
  minValue_ = value;
  Set(value_, true);
  UpdateVisuals();
}

void Slider::SetMaxValue(float value) {
  maxValue_ = value;
  Set(value_, true);
  // Set returns early when the value stands, yet the fraction still moves: value 5 in 0 to 10 goes
  // from 0.5 to 0.25 when the maximum becomes 20.
  UpdateVisuals();
}

void Slider::SetWholeNumbers(bool whole) {
  wholeNumbers_ = whole;
  Set(value_, true);
}

float Slider::normalizedValue() const {
  if (maxValue_ == minValue_) return 0;
  return std::clamp((value_ - minValue_) / (maxValue_ - minValue_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float fraction) {
  if (std::isnan(fraction)) return;
  SetValue(minValue_ + (maxValue_ - minValue_) * std::clamp(fraction, 0.0f, 1.0f));
}

void Slider::SetFillRect(Handle<RectTransform> rect) {
  fillRect_ = rect;
  UpdateVisuals();
}

void Slider::SetHandleRect(Handle<RectTransform> rect) {
  handleRect_ = rect;
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  const float fraction = normalizedValue();
  if (RectTransform* fill = fillRect_.get()) {
    fill->SetAnchorMin({0, 0});
    fill->SetAnchorMax({fraction, 1});
  }
  if (RectTransform* handle = handleRect_.get()) {
    handle->SetAnchorMin({fraction, 0});
    handle->SetAnchorMax({fraction, 1});
  }
}

void Slider::Awake() {
  // Values written by a scene file have not been through the setter.
  if (std::isnan(value_)) value_ = minValue_;
  // Assigned directly, so waking up runs no value-changed handlers.
  value_ = Clamp(value_);
  UpdateVisuals();
}

void Slider::DragTo(glm::vec2 screen) {
  RectTransform* rect = rectTransform();
  if (!rect) return;
  const Rect area = rect->ScreenRect();
  if (area.width <= 0) return;
  // With the left edge at pixel 100 and a width of 400, a touch at 200 gives 0.25.
  SetNormalizedValue((screen.x - area.x) / area.width);
}

void Slider::OnPointerDown(glm::vec2 screen) { DragTo(screen); }

void Slider::OnPointerDrag(glm::vec2 screen) { DragTo(screen); }

void Slider::RegisterFields(FieldTable<Slider>& t) {
  t.Inherit<Selectable>();
  t.Field("minValue", &Slider::minValue_)
      .Field("maxValue", &Slider::maxValue_)
      .Field("wholeNumbers", &Slider::wholeNumbers_)
      .Field("value", &Slider::value_)
      .Field("fillRect", &Slider::fillRect_)
      .Field("handleRect", &Slider::handleRect_);
}

ENGINE_REGISTER_COMPONENT(Slider)

}  // namespace engine
