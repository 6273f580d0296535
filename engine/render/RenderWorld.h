#pragma once

#include <vector>

#include "engine/core/EngineSystem.h"

namespace engine {

class Camera;
class Engine;
class MeshRenderer;
class ParticleSystem;
class TextMesh;
class VideoPlayer;

// What there is to draw: the enabled cameras, renderers, 3D texts and particle
// effects of active objects, in the order they were enabled (reached through
// engine.System<RenderWorld>()). Its render turn runs first among the systems'
// render turns and moves the particle effects on by the frame's game time, so the
// renderer that draws afterwards finds them up to date; nothing here draws.
class RenderWorld : public EngineSystem {
 public:
  explicit RenderWorld(Engine&) {}

  int order() const override { return -100; }
  void Render(Engine& engine) override;

  // Without anything to draw on (a headless run), effects keep only their clock and
  // playing state, which the game may read, and send out no particles.
  void SetParticlesDrawn(bool drawn) { particlesDrawn_ = drawn; }
  bool particlesDrawn() const { return particlesDrawn_; }
  // Off when nothing is drawn: videos then keep their clock and length but decode no pictures.
  void SetVideosDrawn(bool drawn) { videosDrawn_ = drawn; }
  bool videosDrawn() const { return videosDrawn_; }

  const std::vector<Camera*>& cameras() const { return cameras_; }
  const std::vector<MeshRenderer*>& renderers() const { return renderers_; }
  const std::vector<TextMesh*>& texts() const { return texts_; }
  const std::vector<ParticleSystem*>& particleSystems() const { return particles_; }
  // Full-screen videos, drawn over everything else.
  const std::vector<VideoPlayer*>& videos() const { return videos_; }

  // The camera the game looks through: the first enabled one tagged "MainCamera",
  // else the first enabled one; null when there is none.
  Camera* mainCamera() const;

  // Called by the components as they are enabled and disabled.
  void Add(Camera& camera) { cameras_.push_back(&camera); }
  void Remove(Camera& camera) { Erase(cameras_, &camera); }
  void Add(MeshRenderer& renderer) { renderers_.push_back(&renderer); }
  void Remove(MeshRenderer& renderer) { Erase(renderers_, &renderer); }
  void Add(TextMesh& text) { texts_.push_back(&text); }
  void Remove(TextMesh& text) { Erase(texts_, &text); }
  void Add(ParticleSystem& particles) { particles_.push_back(&particles); }
  void Remove(ParticleSystem& particles) { Erase(particles_, &particles); }
  void Add(VideoPlayer& video) { videos_.push_back(&video); }
  void Remove(VideoPlayer& video) { Erase(videos_, &video); }

 private:
  template <class T>
  static void Erase(std::vector<T*>& list, T* item) {
    for (auto it = list.begin(); it != list.end(); ++it) {
      if (*it == item) {
        list.erase(it);
        return;
      }
    }
  }

  // Components leave these lists when they are disabled, which always happens before
  // they are destroyed, so the pointers never dangle.
  std::vector<Camera*> cameras_;
  std::vector<MeshRenderer*> renderers_;
  std::vector<TextMesh*> texts_;
  std::vector<ParticleSystem*> particles_;
  std::vector<VideoPlayer*> videos_;
  bool particlesDrawn_ = true;
  bool videosDrawn_ = true;
};

}  // namespace engine
