#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/scene/FieldRegistry.h"

namespace engine {

// The root of a screen interface. Its elements are laid out in canvas units
// against a reference resolution (1080 x 1920 by default) and scaled to the
// screen: with matchWidthOrHeight 0 the canvas is always as wide as the
// reference and grows or shrinks in height with the screen's shape; with 1 it
// keeps the reference height; values between blend the two. Canvases with a
// higher sortingOrder are drawn over lower ones and take touches first.
class Canvas : public Component {
 public:
  static constexpr float kReferenceWidth = 1080;
  static constexpr float kReferenceHeight = 1920;

  const glm::vec2& referenceResolution() const { return referenceResolution_; }
  void SetReferenceResolution(glm::vec2 resolution) { referenceResolution_ = resolution; }
  float matchWidthOrHeight() const { return matchWidthOrHeight_; }
  void SetMatchWidthOrHeight(float match) { matchWidthOrHeight_ = match; }
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }

  // Screen pixels per canvas unit.
  float scaleFactor() const;
  // The canvas's own size in canvas units: the screen divided by the scale factor.
  glm::vec2 size() const;
  // The screen in pixels.
  glm::vec2 screenSize() const;
  // False for a canvas nested inside another one, which lays out like any rectangle.
  bool isRootCanvas() const;

  // The scale of a canvas with this reference on this screen (1 when either is empty).
  static float ScaleFor(glm::vec2 screen, glm::vec2 reference, float matchWidthOrHeight);

  void OnEnable() override;
  void OnDisable() override;

  static void RegisterFields(FieldTable<Canvas>& t);

 private:
  glm::vec2 referenceResolution_{kReferenceWidth, kReferenceHeight};
  float matchWidthOrHeight_ = 0;
  int sortingOrder_ = 0;
};

}  // namespace engine
