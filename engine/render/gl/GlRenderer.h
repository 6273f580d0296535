#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include "engine/core/EngineSystem.h"
#include "engine/device/ScreenViewport.h"
#include "engine/render/gl/FrameStats.h"
#include "engine/render/gl/MeshInstance.h"
#include "engine/render/gl/MeshPass.h"
#include "engine/render/gl/ModelInstance.h"
#include "engine/render/gl/ModelPass.h"
#include "engine/render/gl/ScreenImage.h"

namespace engine {

class Camera;
class Engine;
class FontLibrary;
class GlFramebuffer;
class GlTexture;
class ImageLibrary;
class Image;
class MeshRenderer;
class SpriteBatch;
class TextDrawer;
class VideoPlayer;
class ViewFrustum;

// Draws the frame with OpenGL 3.3: for every camera, by depth, the mesh renderers
// (primitives instanced per mesh, models instanced per primitive of a model, lit by
// one directional light, depth tested), soft shadow blobs under the characters (the
// capsules and the skinned models), see-through surfaces back to front,
// particles and 3D texts; then the screen interface on top, canvas by canvas
// (pictures, labels, sliders, buttons). It draws in its render turn, after
// RenderWorld has moved the particles on; the front end presents the frame.
//
// The game screen is as big as the device reports; when the window shows it at
// another size (a lowered resolution), it is drawn offscreen and scaled in.
class GlRenderer : public EngineSystem {
 public:
  struct Settings {
    // Pictures made at build time (rasterised icons), looked for before the assets.
    std::filesystem::path generatedImages;
  };

  explicit GlRenderer(Engine& engine);
  ~GlRenderer() override;

  // Needs the OpenGL context current. False with the reason when it cannot start.
  bool Initialise(const Settings& settings, std::string& error);
  // Frees every OpenGL object while the context still exists.
  void Shutdown();
  bool ready() const { return ready_; }

  // Where the game screen sits in the window's drawable area.
  void SetOutput(glm::ivec2 drawableSize, ScreenViewport viewport);

  int order() const override { return 100; }
  void Render(Engine& engine) override;
  // Draws the loaded scenes once into the back buffer, never shown, and waits for
  // the drawing: a software driver builds a shader's code for the states it is drawn
  // with at its first draw, which would otherwise land in the first shown frame.
  void WarmUp();
  // One step of building the code a software driver makes for each state a pass can
  // draw with (blending, depth writes, depth test, kinds of picture: with and without
  // smaller copies, sides a power of two or not), drawn clipped away so that nothing
  // changes on the screen. Scenes opened later would otherwise pay for it in their
  // first frames. False once every state is built.
  bool WarmUpStates();

  // The last frame drawn, as the game screen shows it; call before presenting.
  ScreenImage ReadScreen() const;

  const FrameStats& stats() const { return stats_; }
  // The fonts, shared with the interface's text measurer.
  std::shared_ptr<FontLibrary> fonts() const { return fonts_; }
  TextDrawer* text() const { return text_.get(); }

  MeshPass::Light& light() { return light_; }

 private:
  glm::ivec2 ScreenSize() const;
  void DrawCamera(Camera& camera, glm::ivec2 screen);
  void DrawSky(const Camera& camera, glm::ivec2 screen);
  void CollectMeshes(const glm::mat4& view, const ViewFrustum& frustum, float pixelsPerUnit);
  void CollectModel(const MeshRenderer& renderer, const std::shared_ptr<const Model>& model, const glm::mat4& view,
                    const ViewFrustum& frustum);
  void DrawParticles(const Camera& camera, const glm::mat4& view, const glm::mat4& viewProjection);
  void DrawWorldTexts(const Camera& camera, const glm::mat4& viewProjection, glm::ivec2 screen);
  void DrawInterface(glm::ivec2 screen);
  void DrawImage(const Image& image);
  void DrawVideos(glm::ivec2 screen);

  Engine& engine_;
  bool ready_ = false;
  std::unique_ptr<MeshPass> meshes_;
  std::unique_ptr<ModelPass> models_;
  std::unique_ptr<SpriteBatch> sprites_;
  std::unique_ptr<ImageLibrary> images_;
  std::shared_ptr<FontLibrary> fonts_;
  std::unique_ptr<TextDrawer> text_;
  std::unique_ptr<GlFramebuffer> offscreen_;
  MeshPass::Light light_;
  glm::ivec2 drawable_{0, 0};
  ScreenViewport viewport_;
  FrameStats stats_;
  // Reused from frame to frame.
  // grounds_: opaque shapes that span much of the screen (ground, floors, lanes).
  std::vector<MeshInstance> opaque_, grounds_, seeThrough_, blobs_, particles_;
  std::vector<ModelInstance> opaqueModels_, seeThroughModels_;
  std::vector<glm::mat4> joints_, nodeMatrices_, skinMatrices_;
  // Each playing video's picture, uploaded again when the player shows a new one.
  struct VideoTexture {
    std::unique_ptr<GlTexture> texture;
    long serial = -1;
  };
  std::map<const VideoPlayer*, VideoTexture> videoTextures_;
  // The pictures the warm-up draws with, and the next step.
  std::vector<std::unique_ptr<GlTexture>> warmUpPictures_;
  int warmUpStep_ = 0;
};

}  // namespace engine
