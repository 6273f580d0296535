#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/scene/FieldRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace pizzeria {

// Keeps a screen element over a world object: after every frame the element is
// placed at the object's point in the main camera, `_offset` canvas units higher.
class FollowController : public engine::Component {
 public:
  void SetTarget(engine::Transform* target) { _target = target; }
  void SetCanvas(engine::RectTransform* canvas) { _canvas = canvas; }
  void SetOffset(float offset) { _offset = offset; }
  engine::Transform* target() const { return _target.get(); }
  engine::RectTransform* canvas() const { return _canvas.get(); }
  float offset() const { return _offset; }

  // Shows the picture when one is given (an empty name keeps the current one) and
  // writes the count.
  void OrderOrganize(int count, const std::string& picture = {});

  void Start() override;
  void LateUpdate() override;

  static void RegisterFields(engine::FieldTable<FollowController>& t) {
    t.Field("_image", &FollowController::_image)
        .Field("_text", &FollowController::_text)
        .Field("_target", &FollowController::_target)
        .Field("_canvas", &FollowController::_canvas)
        .Field("_offset", &FollowController::_offset);
  }

 private:
  engine::Handle<engine::Image> _image;
  engine::Handle<engine::Text> _text;
  engine::Handle<engine::Transform> _target;
  engine::Handle<engine::RectTransform> _canvas;
  engine::Handle<engine::Camera> _camera;
  engine::Handle<engine::RectTransform> _rectTransform;
  float _offset = 0;
};

}  // namespace pizzeria
