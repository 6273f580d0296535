/*
 * Converts points between world, viewport and screen space and builds the renderer's matrices from
 * the same view size. World and screen points meet in viewport space, so each long conversion is
 * two short ones. The screen size is asked of the device on every call, so results follow a
 * resized window. Enabling and disabling the camera tells RenderWorld, which also answers which
 * camera is the main one.
 */
#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/device/DeviceFactsSystem.h"
#include "engine/render/RenderWorld.h"

namespace engine {

int Camera::pixelWidth() const { return engine().System<DeviceFactsSystem>().facts().screenSize().x; }
int Camera::pixelHeight() const { return engine().System<DeviceFactsSystem>().facts().screenSize().y; }

// A screen without width or height gives 1, which avoids a division by zero; 540 by 1170 gives
// about 0.46.
float Camera::aspect() const {
  const glm::ivec2 screen = engine().System<DeviceFactsSystem>().facts().screenSize();
  return screen.x > 0 && screen.y > 0 ? static_cast<float>(screen.x) / static_cast<float>(screen.y) : 1.0f;
}

glm::vec2 Camera::halfView() const { return {orthographicSize_ * aspect(), orthographicSize_}; }

// Undoes the camera's position and turn, then divides by the full view size. With an orthographic
// size of 5 the view is 10 units high, so a point 2.5 above the middle gets y = 0.5 + 2.5 / 10 =
// 0.75. The object's scale plays no part.
glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
  const glm::vec3 local = glm::inverse(transform().rotation()) * (world - transform().position());
  const glm::vec2 half = halfView();
  // An empty view divides by 1 instead of 0.
  const float width = half.x > 0 ? 2 * half.x : 1, height = half.y > 0 ? 2 * half.y : 1;
  return {0.5f + local.x / width, 0.5f + local.y / height, local.z};
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
  const glm::vec2 half = halfView();
  const glm::vec3 local((viewport.x - 0.5f) * 2 * half.x, (viewport.y - 0.5f) * 2 * half.y, viewport.z);
  return transform().position() + transform().rotation() * local;
}

glm::vec3 Camera::ViewportToScreenPoint(const glm::vec3& viewport) const {
  return {viewport.x * static_cast<float>(pixelWidth()), viewport.y * static_cast<float>(pixelHeight()), viewport.z};
}

glm::vec3 Camera::ScreenToViewportPoint(const glm::vec3& screen) const {
  const float width = static_cast<float>(pixelWidth()), height = static_cast<float>(pixelHeight());
  return {width > 0 ? screen.x / width : 0.0f, height > 0 ? screen.y / height : 0.0f, screen.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

// Passing the near distance as z starts the ray on the near plane; the rays of an orthographic
// camera all run parallel.
Ray Camera::ViewportPointToRay(const glm::vec2& viewport) const {
  return {ViewportToWorldPoint(glm::vec3(viewport, nearClipPlane_)), transform().forward()};
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
  const glm::vec3 viewport = ScreenToViewportPoint(glm::vec3(screen, 0));
  return ViewportPointToRay(glm::vec2(viewport));
}

// Built from position and rotation alone, so a scaled camera object does not stretch the picture.
glm::mat4 Camera::worldToCameraMatrix() const {
  const glm::mat4 cameraToWorld =
      glm::translate(glm::mat4(1), transform().position()) * glm::mat4_cast(transform().rotation());
  return glm::inverse(cameraToWorld);
}

glm::mat4 Camera::projectionMatrix() const {
  const glm::vec2 half = halfView();
  // Left-handed, as +z points forward; the near plane lands at depth -1 and the far plane at 1.
  return glm::orthoLH_NO(-half.x, half.x, -half.y, half.y, nearClipPlane_, farClipPlane_);
}

Camera* Camera::main(Engine& engine) { return engine.System<RenderWorld>().mainCamera(); }

void Camera::OnEnable() { engine().System<RenderWorld>().Add(*this); }
void Camera::OnDisable() { engine().System<RenderWorld>().Remove(*this); }

void Camera::RegisterFields(FieldTable<Camera>& t) {
  t.Field("orthographicSize", &Camera::orthographicSize_);
  t.Field("nearClipPlane", &Camera::nearClipPlane_);
  t.Field("farClipPlane", &Camera::farClipPlane_);
  t.Field("backgroundColor", &Camera::backgroundColor_);
  t.Field("clearFlags", &Camera::clearFlags_);
  t.Field("depth", &Camera::depth_);
}

}  // namespace engine

ENGINE_REGISTER_COMPONENT(engine::Camera)
