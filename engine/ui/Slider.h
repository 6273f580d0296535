#pragma once

#include "engine/core/Handle.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// A horizontal slider: a value between minValue and maxValue, always kept inside
// that range (and whole when wholeNumbers is set). A new value runs the
// value-changed handlers; setting the value it already has does not. The fill
// rectangle stretches from the left edge to the value and the handle sits on it.
// A finger pressed on the slider drags the value.
class Slider : public Selectable {
 public:
  float minValue() const { return minValue_; }
  float maxValue() const { return maxValue_; }
  void SetMinValue(float value);
  void SetMaxValue(float value);
  bool wholeNumbers() const { return wholeNumbers_; }
  void SetWholeNumbers(bool whole);

  float value() const { return value_; }
  void SetValue(float value) { Set(value, true); }
  void SetValueWithoutNotify(float value) { Set(value, false); }
  // The value as a fraction of the range: 0 at minValue, 1 at maxValue.
  float normalizedValue() const;
  void SetNormalizedValue(float fraction);

  UiEvent<float>& onValueChanged() { return onValueChanged_; }

  const Handle<RectTransform>& fillRect() const { return fillRect_; }
  void SetFillRect(Handle<RectTransform> rect);
  const Handle<RectTransform>& handleRect() const { return handleRect_; }
  void SetHandleRect(Handle<RectTransform> rect);

  void Awake() override;
  void OnPointerDown(glm::vec2 screen) override;
  void OnPointerDrag(glm::vec2 screen) override;

  static void RegisterFields(FieldTable<Slider>& t);

 private:
  float Clamp(float value) const;
  void Set(float value, bool notify);
  void DragTo(glm::vec2 screen);
  void UpdateVisuals();

  float minValue_ = 0;
  float maxValue_ = 1;
  bool wholeNumbers_ = false;
  float value_ = 0;
  Handle<RectTransform> fillRect_;
  Handle<RectTransform> handleRect_;
  UiEvent<float> onValueChanged_;
};

}  // namespace engine
