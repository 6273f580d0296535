#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/render/CameraClearFlags.h"
#include "engine/render/Ray.h"
#include "engine/scene/FieldRegistry.h"

namespace engine {

// An orthographic camera: it looks along its object's forward axis (+z), its up is
// the object's up, and it sees `orthographicSize` world units above and below the
// middle of the screen (and that times the screen's aspect to either side). It fills
// the whole screen, whose size in pixels comes from the device
// (engine.System<DeviceFactsSystem>()).
//
// Viewport points run from (0, 0) at the bottom-left of the screen to (1, 1) at the
// top-right; screen points are pixels from the bottom-left; the z of both is the
// distance in front of the camera along its forward axis.
class Camera : public Component {
 public:
  float orthographicSize() const { return orthographicSize_; }
  void SetOrthographicSize(float size) { orthographicSize_ = size; }
  float nearClipPlane() const { return nearClipPlane_; }
  void SetNearClipPlane(float distance) { nearClipPlane_ = distance; }
  float farClipPlane() const { return farClipPlane_; }
  void SetFarClipPlane(float distance) { farClipPlane_ = distance; }
  const Color& backgroundColor() const { return backgroundColor_; }
  void SetBackgroundColor(const Color& color) { backgroundColor_ = color; }
  CameraClearFlags clearFlags() const { return clearFlags_; }
  void SetClearFlags(CameraClearFlags flags) { clearFlags_ = flags; }
  // Cameras with a higher depth draw later, over the others.
  float depth() const { return depth_; }
  void SetDepth(float depth) { depth_ = depth; }

  int pixelWidth() const;
  int pixelHeight() const;
  // Width over height.
  float aspect() const;

  glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
  glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
  glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
  glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
  glm::vec3 ViewportToScreenPoint(const glm::vec3& viewport) const;
  glm::vec3 ScreenToViewportPoint(const glm::vec3& screen) const;
  // The ray from the near plane through a point of the screen, along the view.
  Ray ViewportPointToRay(const glm::vec2& viewport) const;
  Ray ScreenPointToRay(const glm::vec2& screen) const;

  // For the renderer: world to camera space (+z forward), and camera space to OpenGL
  // clip space.
  glm::mat4 worldToCameraMatrix() const;
  glm::mat4 projectionMatrix() const;

  // The camera the game looks through: the first enabled camera tagged "MainCamera",
  // else the first enabled one; null when there is none.
  static Camera* main(Engine& engine);

  void OnEnable() override;
  void OnDisable() override;

  static void RegisterFields(FieldTable<Camera>& t);

 private:
  glm::vec2 halfView() const;

  float orthographicSize_ = 5;
  float nearClipPlane_ = 0.3f;
  float farClipPlane_ = 1000;
  Color backgroundColor_{0.19f, 0.30f, 0.47f, 1};
  CameraClearFlags clearFlags_ = CameraClearFlags::Skybox;
  float depth_ = 0;
};

}  // namespace engine
