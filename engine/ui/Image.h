#pragma once

#include <string>

#include "engine/ui/FillMethod.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A picture in a screen rectangle, tinted by its colour. The sprite is named by
// its path among the game's pictures ("icons/pizza"); an empty sprite draws a
// plain rectangle of the colour. A filled picture shows fillAmount (0..1) of
// itself: from the left or bottom edge (fillOrigin 0) or the right or top edge
// (fillOrigin 1), or, for Radial360, a pie swept from the bottom, right, top or left
// (fillOrigin 0 to 3), clockwise unless told otherwise.
class Image : public Graphic {
 public:
  const std::string& sprite() const { return sprite_; }
  void SetSprite(std::string sprite) { sprite_ = std::move(sprite); }
  FillMethod fillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod method) { fillMethod_ = method; }
  // Always within 0..1.
  float fillAmount() const;
  void SetFillAmount(float amount);
  int fillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(int origin) { fillOrigin_ = origin; }
  bool fillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool clockwise) { fillClockwise_ = clockwise; }

  static void RegisterFields(FieldTable<Image>& t);

 private:
  std::string sprite_;
  FillMethod fillMethod_ = FillMethod::None;
  float fillAmount_ = 1;
  int fillOrigin_ = 0;
  bool fillClockwise_ = true;
};

}  // namespace engine
