/*
 * Draws a whole frame: the cameras by depth, then the interface, then videos over everything.
 * Initialise must succeed first, since drawing and reading back do nothing until it has. Render
 * picks the target, either the window's viewport or an offscreen buffer that is stretched into it
 * at the end. For each camera, CollectMeshes and CollectModel refill shared instance lists, and
 * DrawCamera hands these to the passes: opaque things, sky, then blended ones. ReadScreen copies
 * the finished picture back from whichever target was used.
 */
#include "engine/render/gl/GlRenderer.h"

#include <algorithm>
#include <cmath>

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/device/DeviceFactsSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/gl/FillGeometry.h"
#include "engine/render/gl/GlFramebuffer.h"
#include "engine/render/gl/GlTexture.h"
#include "engine/render/gl/ImageLibrary.h"
#include "engine/render/gl/SpriteBatch.h"
#include "engine/render/gl/TextDrawer.h"
#include "engine/render/gl/ViewFrustum.h"
#include "engine/render/text/FontLibrary.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/video/VideoPlayer.h"

namespace engine {
namespace {

// Shadow blobs: a dark, soft disc a little wider than the character.
constexpr Color kBlobColor{0.0f, 0.0f, 0.05f, 0.38f};
// A factor on the full width of the bounds: a capsule reaching 0.5 from its middle gets a disc 2 *
// 0.5 * 1.7 = 1.7 units wide.
constexpr float kBlobWidth = 1.7f;
// Raises the disc above the feet: the depth test is GL_LESS, so a disc level with the ground would
// lose to it or flicker.
constexpr float kBlobLift = 0.015f;
// A shape reaching this many pixels from its middle is drawn as ground, after the rest.
constexpr float kGroundPixels = 300;

// Read from right to left: a vertex of the unit mesh is stretched to the shape's size, moved to
// the shape's centre, then placed in the world by the object's transform.
glm::mat4 UnitToWorld(const MeshRenderer& renderer, const PrimitiveGeometry& geometry) {
  glm::mat4 model = renderer.transform().localToWorldMatrix();
  model = glm::translate(model, geometry.center);
  // Flat shapes keep a sliver of thickness so that their normals stay defined.
  glm::vec3 size = geometry.size;
  for (int axis = 0; axis < 3; ++axis) {
    if (std::abs(size[axis]) < 1e-5f) size[axis] = 1e-5f;
  }
  return glm::scale(model, size);
}

// The highest point of the unit box stretched by its matrix.
float TopOf(const glm::mat4& m) { return m[3].y + 0.5f * (std::abs(m[0].y) + std::abs(m[1].y) + std::abs(m[2].y)); }

// A sphere around the unit mesh stretched by its matrix: the half diagonal of the
// stretched unit box (a thick torus bulges past its box by up to half again).
float ReachOf(const glm::mat4& m, PrimitiveShape shape) {
  // The columns hold the stretched axes. A 2 by 1 by 2 box has a diagonal of sqrt(4 + 1 + 4) = 3,
  // so its reach is 1.5, or 2.25 for a torus.
  const float diagonal =
      std::sqrt(glm::dot(glm::vec3(m[0]), glm::vec3(m[0])) + glm::dot(glm::vec3(m[1]), glm::vec3(m[1])) +
                glm::dot(glm::vec3(m[2]), glm::vec3(m[2])));
  return 0.5f * diagonal * (shape == PrimitiveShape::Torus ? 1.5f : 1.0f);
}

Color Lighter(const Color& c, float amount) {
  return {c.r + (1 - c.r) * amount, c.g + (1 - c.g) * amount, c.b + (1 - c.b) * amount, c.a};
}

}  // namespace

GlRenderer::GlRenderer(Engine& engine) : engine_(engine) {}

// Shutdown deletes OpenGL objects, so the context must still be current here.
GlRenderer::~GlRenderer() { Shutdown(); }

// Stops at the first pass that cannot be made and leaves ready_ false, which keeps Render and the
// other entry points idle. Fonts that cannot be opened are only logged: the rest can still be
// drawn.
bool GlRenderer::Initialise(const Settings& settings, std::string& error) {
  meshes_ = MeshPass::Create(error);
  if (!meshes_) return false;
  models_ = ModelPass::Create(error);
  if (!models_) return false;
  sprites_ = SpriteBatch::Create(error);
  if (!sprites_) return false;
  Resources& resources = engine_.System<Resources>();
  images_ = std::make_unique<ImageLibrary>();
  images_->SetGeneratedRoot(settings.generatedImages);
  // This finder, like the reader below, captures Resources by reference, so that system must live
  // as long as either may be called.
  images_->SetAssetFinder([&resources](const std::string& path) { return resources.Find(path); });

  const FontCatalog::ResourceReader reader = [&resources](const std::string& path,
                                                          std::string& problem) -> std::optional<Json> {
    // A missing file returns nothing and leaves the problem text alone; only a file that exists
    // gets as far as LoadJson, which can fill it in.
    if (!resources.Exists(path)) return std::nullopt;
    return resources.LoadJson(path, &problem);
  };
  FontCatalog catalog;
  catalog.SetResourceReader(reader);
  fonts_ = std::make_shared<FontLibrary>(std::move(catalog));
  if (!fonts_->usable()) Log::Error("no font can be opened: labels are not drawn");
  text_ = std::make_unique<TextDrawer>(fonts_);
  text_->styles().SetResourceReader(reader);
  ready_ = true;
  return true;
}

// Can run twice, once by hand and again from the destructor, because clearing and resetting empty
// members does nothing.
void GlRenderer::Shutdown() {
  ready_ = false;
  videoTextures_.clear();
  text_.reset();
  images_.reset();
  sprites_.reset();
  models_.reset();
  meshes_.reset();
  offscreen_.reset();
}

// Only stores the sizes. The next Render compares the viewport with the screen size to choose
// between drawing straight to the window and scaling.
void GlRenderer::SetOutput(glm::ivec2 drawableSize, ScreenViewport viewport) {
  drawable_ = drawableSize;
  viewport_ = viewport;
}

// The device's size wins when both its sides are positive. Otherwise the viewport's own size is
// used, which makes the two equal in Render, so nothing is scaled.
glm::ivec2 GlRenderer::ScreenSize() const {
  const glm::ivec2 screen = engine_.System<DeviceFactsSystem>().facts().screenSize();
  if (screen.x > 0 && screen.y > 0) return screen;
  return {viewport_.width, viewport_.height};
}

// The counters are cleared before the size check, so a frame without a usable size reports zeros.
// A 960 by 540 screen in a 1920 by 1080 viewport takes the scaled path; equal sizes draw directly.
void GlRenderer::Render(Engine&) {
  if (!ready_) return;
  stats_ = {};
  meshes_->ResetCounters();
  models_->ResetCounters();
  const glm::ivec2 screen = ScreenSize();
  if (screen.x <= 0 || screen.y <= 0) return;
  const bool scaled = screen.x != viewport_.width || screen.y != viewport_.height;

  // Clears obey the write masks that the last pass of the previous frame left.
  glDepthMask(GL_TRUE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  // The bars around a letterboxed screen are black.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // glClear is cut to the scissor box, so a box left enabled would keep old pixels in the bars.
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, std::max(drawable_.x, 1), std::max(drawable_.y, 1));
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);

  if (scaled) {
    // The target is kept between frames and remade only when the screen size changes.
    if (!offscreen_ || offscreen_->width() != screen.x || offscreen_->height() != screen.y) {
      offscreen_ = GlFramebuffer::Create(screen.x, screen.y);
    }
    // The window stays black for this frame, and as the pointer is null the next frame tries
    // again.
    if (!offscreen_) return;
    glBindFramebuffer(GL_FRAMEBUFFER, offscreen_->id());
    glViewport(0, 0, screen.x, screen.y);
  } else {
    // ReadScreen reads the offscreen target whenever there is one, so an old one must not outlive
    // the switch to direct drawing.
    offscreen_.reset();
    glViewport(viewport_.x, viewport_.y, viewport_.width, viewport_.height);
    // glViewport does not limit glClear. The scissor box does, and keeps the cameras' clears out
    // of the black bars.
    glEnable(GL_SCISSOR_TEST);
    glScissor(viewport_.x, viewport_.y, viewport_.width, viewport_.height);
  }

  std::vector<Camera*> cameras = engine_.System<RenderWorld>().cameras();
  // Sorts a copy, leaving the world's own list as it is. Lower depths are drawn first and so lie
  // beneath; cameras of equal depth keep their order.
  std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth() < b->depth(); });
  // An offscreen target still holds the previous frame, and no camera is there to clear it, so a
  // plain background is laid under the interface.
  if (cameras.empty()) {
    glClearColor(0.19f, 0.30f, 0.47f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  for (Camera* camera : cameras) DrawCamera(*camera, screen);
  DrawInterface(screen);
  DrawVideos(screen);
  // The passes count across all cameras since the reset at the top, so the totals are read once,
  // after the last draw.
  stats_.meshDrawCalls = meshes_->drawCalls();
  stats_.modelDrawCalls = models_->drawCalls();

  if (scaled) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, offscreen_->id());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Stretches the picture over the viewport. Linear filtering is allowed because only colour is
    // copied; OpenGL rejects it for depth or stencil. The scissor box would cut the copy too, and
    // the scaled path leaves it off.
    glBlitFramebuffer(0, 0, screen.x, screen.y, viewport_.x, viewport_.y, viewport_.x + viewport_.width,
                      viewport_.y + viewport_.height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }
  glDisable(GL_SCISSOR_TEST);
  text_->EndFrame();
}

// Draws a real frame and waits in glFinish until the GPU is done, so that first-use work is paid
// for here. The counters are cleared so that this frame does not show in the statistics.
void GlRenderer::WarmUp() {
  if (!ready_) return;
  Render(engine_);
  glFinish();
  stats_ = {};
}

// Does one small step per call and returns true as long as there was one, so the caller can spread
// the work over frames. Two mesh steps and two for each of the 8 pictures make 18 calls that
// return true; the next frees the pictures and returns false.
bool GlRenderer::WarmUpStates() {
  if (!ready_) return false;
  // Pictures of every kind that changes the driver's code: sides of 4 or 3 pixels,
  // with and without smaller copies (pictures have them, glyph lines and videos do not).
  if (warmUpPictures_.empty()) {
    // Opaque white, 64 bytes: enough for the largest picture, 4 by 4, and shared by the smaller
    // ones.
    const std::vector<std::uint8_t> pixels(4 * 4 * 4, 255);
    for (const bool mipmaps : {true, false}) {
      for (const glm::ivec2 size : {glm::ivec2(4, 4), glm::ivec2(4, 3), glm::ivec2(3, 4), glm::ivec2(3, 3)}) {
        warmUpPictures_.push_back(
            GlTexture::FromRgba(size.x, size.y, pixels.data(), GlTexture::Options{mipmaps, false, false}));
      }
    }
  }
  const int pictureSteps = 2 * static_cast<int>(warmUpPictures_.size());
  const int steps = 2 + pictureSteps;
  if (warmUpStep_ >= steps) {
    warmUpPictures_.clear();
    return false;
  }
  // Steps 0 and 1 are the meshes, 2 to 9 the pictures on the screen, 10 to 17 the same pictures in
  // the world. Step 12 gives picture (12 - 2) % 8 = 2, in the world because 10 >= 8.
  const int step = warmUpStep_++;
  // Drawn into nothing: an empty scissor box keeps every pixel as it is.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glEnable(GL_SCISSOR_TEST);
  glScissor(0, 0, 0, 0);
  const glm::mat4 identity(1);
  if (step < 2) {
    // The meshes: opaque ones (depth written, no blending) and the blended ones
    // (shadow blobs, see-through surfaces, particles).
    const bool blended = step == 1;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(blended ? GL_FALSE : GL_TRUE);
    glEnable(GL_CULL_FACE);
    if (blended) {
      glEnable(GL_BLEND);
      glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    } else {
      glDisable(GL_BLEND);
    }
    MeshInstance instance;
    instance.mesh = MeshKey{PrimitiveShape::Quad};
    meshes_->Draw({instance}, identity, blended ? MeshLook::ShadowBlob : MeshLook::Lit, light_);
  } else {
    // Pictures and glyph lines on the screen (no depth test) and in the world (the sky, 3D texts).
    const int picture = (step - 2) % static_cast<int>(warmUpPictures_.size());
    const bool inWorld = step - 2 >= static_cast<int>(warmUpPictures_.size());
    const glm::vec2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    sprites_->Begin(identity, inWorld);
    // A picture that could not be made still uses up its step, so the count stays the same.
    if (warmUpPictures_[static_cast<size_t>(picture)]) {
      sprites_->Quad(warmUpPictures_[static_cast<size_t>(picture)]->id(), corners, corners, Color{1, 1, 1, 1});
    }
    sprites_->End();
  }
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glDisable(GL_DEPTH_TEST);
  return true;
}

void GlRenderer::DrawSky(const Camera& camera, glm::ivec2 screen) {
  // A plain gradient: the background colour at the bottom, lighter at the top. It
  // is drawn after the opaque meshes, at the far plane, so that only the pixels they
  // left free are painted.
  const Color bottom = camera.backgroundColor();
  const Color top = Lighter(bottom, 0.35f);
  const glm::mat4 farPlane =
      glm::ortho(0.0f, static_cast<float>(screen.x), 0.0f, static_cast<float>(screen.y), -1.0f, 1.0f) *
      glm::translate(glm::mat4(1), glm::vec3(0, 0, -1));
  // The corners have z 0; the shift to -1 and this projection put them at depth 1, the far plane.
  sprites_->Begin(farPlane, true);
  const glm::vec2 corners[4] = {
      {0, 0}, {static_cast<float>(screen.x), 0}, glm::vec2(screen), {0, static_cast<float>(screen.y)}};
  const glm::vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  sprites_->Gradient(images_->white().id(), corners, uvs, bottom, top);
  sprites_->End();
}

// Refills the shared lists for one camera, so they hold good only until the next camera is
// collected. Things outside the frustum are dropped, the rest are split by the way they are drawn,
// and each list is then sorted for its pass.
void GlRenderer::CollectMeshes(const glm::mat4& view, const ViewFrustum& frustum, float pixelsPerUnit) {
  opaque_.clear();
  grounds_.clear();
  seeThrough_.clear();
  blobs_.clear();
  opaqueModels_.clear();
  seeThroughModels_.clear();
  joints_.clear();
  for (const MeshRenderer* renderer : engine_.System<RenderWorld>().renderers()) {
    if (!renderer->isActiveAndEnabled()) continue;
    const Material& material = renderer->material();
    if (material.color.a <= 0 && material.emission.r <= 0 && material.emission.g <= 0 && material.emission.b <= 0) {
      continue;  // wholly see-through: nothing to draw
    }
    // Models leave here: CollectModel does its own culling and adds one instance per primitive
    // rather than one per renderer.
    if (renderer->LoadedModel()) {
      CollectModel(*renderer, renderer->sharedModel(), view, frustum);
      continue;
    }
    const PrimitiveGeometry geometry = renderer->geometry();
    MeshInstance instance;
    instance.model = UnitToWorld(*renderer, geometry);
    const float reach = ReachOf(instance.model, geometry.shape);
    if (!frustum.Sees(glm::vec3(instance.model[3]), reach)) continue;
    // Detail follows the size on the screen: a reach of 0.5 at 100 pixels per unit asks for the
    // detail of a 50 pixel radius.
    instance.mesh = MeshKey::For(geometry, MeshKey::DetailFor(reach * pixelsPerUnit));
    instance.color = material.color;
    instance.emission = material.emission;
    instance.depth = (view * instance.model[3]).z;
    // See-through things need their own order and pass. The others split by size: at 100 pixels
    // per unit, a reach of 4 gives 400 pixels, above 300, so it counts as ground.
    if (material.transparent()) {
      seeThrough_.push_back(instance);
    } else {
      (reach * pixelsPerUnit > kGroundPixels ? grounds_ : opaque_).push_back(instance);
    }

    // Only capsules that passed the culling above get a shadow. It comes from the world bounds, so
    // it lies flat under the lowest point however the capsule is tilted.
    if (geometry.shape == PrimitiveShape::Capsule) {
      const Bounds bounds = renderer->bounds();
      const float width = 2 * std::max(bounds.extents.x, bounds.extents.z) * kBlobWidth;
      MeshInstance blob;
      blob.mesh = MeshKey{PrimitiveShape::Plane};
      const glm::vec3 foot(bounds.center.x, bounds.min().y + kBlobLift, bounds.center.z);
      blob.model = glm::scale(glm::translate(glm::mat4(1), foot), glm::vec3(width, 1, width));
      blob.color = kBlobColor;
      blobs_.push_back(blob);
    }
  }
  // Added up over the cameras, so an object seen by two cameras counts twice. Shadow blobs are
  // left out.
  stats_.meshInstances += static_cast<int>(opaque_.size() + grounds_.size() + seeThrough_.size());
  stats_.modelInstances += static_cast<int>(opaqueModels_.size() + seeThroughModels_.size());
  // Instances refer to their joints by index, so the model lists can be sorted afterwards without
  // touching the matrices. The joints must be handed over before DrawCamera draws the models.
  models_->SetJoints(joints_);
  // By primitive of a model, for instancing; near to far within one.
  std::stable_sort(opaqueModels_.begin(), opaqueModels_.end(), [](const ModelInstance& a, const ModelInstance& b) {
    // std::less gives a proper order even for pointers to unrelated objects, which a plain < does
    // not promise. Which model comes first does not matter, only that its instances end up
    // together.
    if (a.model != b.model) return std::less<const Model*>()(a.model, b.model);
    if (a.mesh != b.mesh) return a.mesh < b.mesh;
    if (a.primitive != b.primitive) return a.primitive < b.primitive;
    return a.depth < b.depth;
  });
  // Blending lays each surface over what is already there, so the farthest must come first.
  // Primitives of one renderer share a depth, and the stable sort keeps them in the model's order.
  std::stable_sort(seeThroughModels_.begin(), seeThroughModels_.end(),
                   [](const ModelInstance& a, const ModelInstance& b) { return a.depth > b.depth; });
  // By mesh, for instancing; near to far within a mesh, so that the depth test
  // spares the software rasteriser the pixels that nearer things already cover.
  const auto byMesh = [](const MeshInstance& a, const MeshInstance& b) {
    if (a.mesh.shape != b.mesh.shape) return a.mesh.shape < b.mesh.shape;
    if (a.mesh.a != b.mesh.a) return a.mesh.a < b.mesh.a;
    if (a.mesh.b != b.mesh.b) return a.mesh.b < b.mesh.b;
    if (a.mesh.c != b.mesh.c) return a.mesh.c < b.mesh.c;
    if (a.mesh.detail != b.mesh.detail) return a.mesh.detail < b.mesh.detail;
    return a.depth < b.depth;
  };
  std::stable_sort(opaque_.begin(), opaque_.end(), byMesh);
  // Seen from above, a higher ground hides the lower ones under it: highest first.
  std::stable_sort(grounds_.begin(), grounds_.end(), [&byMesh](const MeshInstance& a, const MeshInstance& b) {
    const float ta = TopOf(a.model), tb = TopOf(b.model);
    // Grounds of equal height fall back to the mesh order, so that alike ones still stand side by
    // side for instancing.
    if (ta != tb) return ta > tb;
    return byMesh(a, b);
  });
  std::stable_sort(seeThrough_.begin(), seeThrough_.end(),
                   [](const MeshInstance& a, const MeshInstance& b) { return a.depth > b.depth; });
}

// Turns one renderer into an instance for each visible primitive of each node that has a mesh.
// Skinned nodes also append their joint matrices to the shared list.
void GlRenderer::CollectModel(const MeshRenderer& renderer, const std::shared_ptr<const Model>& model,
                              const glm::mat4& view, const ViewFrustum& frustum) {
  const Bounds bounds = renderer.bounds();
  // The length of the extents is half the diagonal of the bounds, so the sphere holds the whole
  // box. Culling before Prepare spares that work for models out of view.
  if (!frustum.Sees(bounds.center, glm::length(bounds.extents))) return;
  models_->Prepare(model);
  const glm::mat4 world = renderer.transform().localToWorldMatrix();
  const auto* skinned = dynamic_cast<const SkinnedMeshRenderer*>(&renderer);
  glm::vec2 morph(0);
  if (skinned) {
    // nodeMatrices_ is scratch space that the next skinned renderer overwrites, so what an
    // instance needs is copied out of it below.
    skinned->PoseNodes(*model, nodeMatrices_);
    const std::vector<float> weights = skinned->MorphWeights(*model);
    // An instance has room for two weights: 0.2, 0.7, 0.5 gives (0.2, 0.7) and the third is
    // ignored. Missing ones stay 0.
    for (size_t t = 0; t < weights.size() && t < 2; ++t) morph[static_cast<int>(t)] = weights[t];
  }
  const std::vector<glm::mat4>& nodes = skinned ? nodeMatrices_ : model->restMatrices();
  const Material& material = renderer.material();
  const float depth = (view * glm::vec4(bounds.center, 1)).z;
  for (size_t n = 0; n < model->nodes().size(); ++n) {
    const Model::Node& node = model->nodes()[n];
    // A node without a mesh draws nothing itself; its matrix may still serve as a joint.
    if (node.mesh < 0) continue;
    ModelInstance instance;
    instance.model = model.get();
    instance.mesh = node.mesh;
    instance.morph = morph;
    instance.depth = depth;
    if (node.skin >= 0) {
      // Joints bend the mesh in the model's space; the node's own place does not count.
      model->JointMatrices(node.skin, nodes, skinMatrices_);
      // Taken before the insert, so it is the index of this skin's first matrix. With 40 matrices
      // already in the list and 20 added, this instance starts at 40 and the next skin at 60.
      instance.firstJoint = static_cast<int>(joints_.size());
      joints_.insert(joints_.end(), skinMatrices_.begin(), skinMatrices_.end());
      instance.world = world;
    } else {
      instance.world = world * nodes[n];
    }
    const auto& primitives = model->meshes()[static_cast<size_t>(node.mesh)].primitives;
    for (size_t p = 0; p < primitives.size(); ++p) {
      // A negative index means that the primitive names no material, and a default one stands in
      // for it.
      const int m = primitives[p].material;
      static const Model::Material kPlain;
      const Model::Material& base = m >= 0 ? model->materials()[static_cast<size_t>(m)] : kPlain;
      instance.primitive = static_cast<int>(p);
      // The renderer's colour tints the model's by multiplying, while emission is added: a base
      // red of 0.8 tinted by 0.5 gives 0.4.
      instance.color = {base.baseColor.r * material.color.r, base.baseColor.g * material.color.g,
                        base.baseColor.b * material.color.b, base.baseColor.a * material.color.a};
      instance.emission = {base.emission.r + material.emission.r, base.emission.g + material.emission.g,
                           base.emission.b + material.emission.b, 1};
      // The product of both alphas decides: 1 times 0.5 is see-through, 1 times 1 opaque, and 0 is
      // dropped, whatever the emission. One model can therefore put primitives in both lists.
      if (instance.color.a <= 0) continue;
      (instance.color.a < 1 ? seeThroughModels_ : opaqueModels_).push_back(instance);
    }
  }
  // One blob for the whole renderer, not one per node. Bounds reaching 0.5 from the middle give 2
  // * 0.5 * 1.7 * 0.6 = 1.02 units, narrower than a capsule's.
  if (model->skinned()) {
    const float width = 2 * std::max(bounds.extents.x, bounds.extents.z) * kBlobWidth * 0.6f;
    MeshInstance blob;
    blob.mesh = MeshKey{PrimitiveShape::Plane};
    const glm::vec3 foot(bounds.center.x, bounds.min().y + kBlobLift, bounds.center.z);
    blob.model = glm::scale(glm::translate(glm::mat4(1), foot), glm::vec3(width, 1, width));
    blob.color = kBlobColor;
    blobs_.push_back(blob);
  }
}

void GlRenderer::DrawCamera(Camera& camera, glm::ivec2 screen) {
  glDepthMask(GL_TRUE);
  // Skybox clears only depth, as DrawSky paints the free pixels later. Depth keeps the colours of
  // earlier cameras and draws over them; Nothing keeps their depth too, so their nearer surfaces
  // still hide this camera's.
  switch (camera.clearFlags()) {
    case CameraClearFlags::Skybox: glClear(GL_DEPTH_BUFFER_BIT); break;
    case CameraClearFlags::SolidColor: {
      const Color& c = camera.backgroundColor();
      glClearColor(c.r, c.g, c.b, 1);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    }
    case CameraClearFlags::Depth: glClear(GL_DEPTH_BUFFER_BIT); break;
    case CameraClearFlags::Nothing: break;
  }
  const glm::mat4 view = camera.worldToCameraMatrix();
  const glm::mat4 viewProjection = camera.projectionMatrix() * view;
  // Screen pixels per world unit, for the level of detail of round shapes.
  const float pixelsPerUnit = std::abs(camera.projectionMatrix()[1][1]) * static_cast<float>(screen.y) / 2;
  // With an orthographic half height of 5 the projection's [1][1] is 0.2, so a screen 1000 pixels
  // high gives 0.2 * 1000 / 2 = 100 pixels per unit.
  CollectMeshes(view, ViewFrustum::From(viewProjection), pixelsPerUnit);

  // Meshes wind counter-clockwise about their outward normals by the right-hand
  // rule; seen from outside along +z (into the screen) that is clockwise on the
  // screen, unless the view mirrors the world.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // Mirroring an odd number of axes flips the determinant's sign and the winding with it. Without
  // the switch, culling would remove the faces that look at the camera.
  glFrontFace(glm::determinant(glm::mat3(viewProjection)) > 0 ? GL_CW : GL_CCW);
  glDisable(GL_BLEND);
  // What stands on the ground first, the ground last: the depth test then spares the
  // software rasteriser the ground's pixels that are covered (most of the screen).
  models_->Draw(opaqueModels_, viewProjection, light_);
  meshes_->Draw(opaque_, viewProjection, MeshLook::Lit, light_);
  meshes_->Draw(grounds_, viewProjection, MeshLook::Lit, light_);
  if (camera.clearFlags() == CameraClearFlags::Skybox) DrawSky(camera, screen);

  glEnable(GL_BLEND);
  // The source colour is added unscaled, so the passes drawn from here on must supply colours
  // already multiplied by their alpha.
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // Blended things are still hidden by opaque ones in front, but write no depth, so they cannot
  // cut holes in each other.
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  meshes_->Draw(blobs_, viewProjection, MeshLook::ShadowBlob, light_);
  // Back faces of see-through shapes would otherwise show through the front ones.
  glEnable(GL_CULL_FACE);
  meshes_->Draw(seeThrough_, viewProjection, MeshLook::Lit, light_);
  models_->Draw(seeThroughModels_, viewProjection, light_);
  // Stays off for the rest of the frame's flat quads, which are then drawn whichever way they
  // wind.
  glDisable(GL_CULL_FACE);
  DrawParticles(camera, view, viewProjection);
  DrawWorldTexts(camera, viewProjection, screen);
  // The next camera's clear needs depth writes on, and the interface is drawn without a depth
  // test.
  glDepthMask(GL_TRUE);
  glDisable(GL_DEPTH_TEST);
}

// Gathers the visible particles of all active effects into one list, so that they are sorted
// against each other and not just within their own effect.
void GlRenderer::DrawParticles(const Camera& camera, const glm::mat4& view, const glm::mat4& viewProjection) {
  particles_.clear();
  // Billboards face the camera: they lie in the camera's right-up plane.
  const glm::vec3 right = camera.transform().right();
  const glm::vec3 up = camera.transform().up();
  const glm::vec3 forward = camera.transform().forward();
  for (const ParticleSystem* effect : engine_.System<RenderWorld>().particleSystems()) {
    if (!effect->isActiveAndEnabled()) continue;
    for (const Particle& particle : effect->particles()) {
      if (particle.color.a <= 0 || particle.size <= 0) continue;
      const glm::vec3 at = effect->WorldPosition(particle);
      MeshInstance instance;
      instance.mesh = MeshKey{PrimitiveShape::Quad};
      // The columns are the quad's width, height, thickness and place. A tiny thickness instead of
      // zero keeps the matrix invertible.
      instance.model = glm::mat4(glm::vec4(right * particle.size, 0), glm::vec4(up * particle.size, 0),
                                 glm::vec4(forward * 1e-3f, 0), glm::vec4(at, 1));
      instance.color = particle.color;
      instance.depth = (view * glm::vec4(at, 1)).z;
      particles_.push_back(instance);
    }
  }
  stats_.particles = static_cast<int>(particles_.size());
  // Farthest first, as for the other blended things.
  std::sort(particles_.begin(), particles_.end(),
            [](const MeshInstance& a, const MeshInstance& b) { return a.depth > b.depth; });
  meshes_->Draw(particles_, viewProjection, MeshLook::Particle, light_);
}

void GlRenderer::DrawWorldTexts(const Camera& camera, const glm::mat4& viewProjection, glm::ivec2 screen) {
  const auto& texts = engine_.System<RenderWorld>().texts();
  if (texts.empty()) return;
  // The lower limit guards against dividing by a size of 0. A size of 5 on a screen 1000 pixels
  // high gives 100 pixels per unit.
  const float pixelsPerUnit = static_cast<float>(screen.y) / (2 * std::max(camera.orthographicSize(), 1e-3f));
  sprites_->Begin(viewProjection, true);
  for (const TextMesh* text : texts) {
    if (text->isActiveAndEnabled()) text_->DrawWorldText(*sprites_, *text, pixelsPerUnit);
  }
  sprites_->End();
  stats_.spriteDrawCalls += sprites_->drawCalls();
}

// Adds one picture to the batch, so it must run between the Begin and End in DrawInterface.
// Invisible, empty or wholly unfilled pictures return early and are not counted.
void GlRenderer::DrawImage(const Image& image) {
  const RectTransform* rt = image.rectTransform();
  if (!rt || image.color().a <= 0) return;
  const Rect rect = rt->ScreenRect();
  if (rect.width <= 0 || rect.height <= 0) return;
  const std::vector<glm::vec2> unit =
      FillGeometry::Triangles(image.fillMethod(), image.fillAmount(), image.fillOrigin(), image.fillClockwise());
  if (unit.empty()) return;
  const float angle = glm::radians(image.transform().eulerAngles().z);
  const glm::vec2 pivot = rt->screenPosition();
  const float c = std::cos(angle), s = std::sin(angle);
  std::vector<glm::vec2> positions, uvs;
  positions.reserve(unit.size());
  uvs.reserve(unit.size());
  for (const glm::vec2& p : unit) {
    // Places the point in the unrotated rectangle, then turns it about the pivot. In a 200 by 80
    // rectangle at (100, 50) with pivot (200, 90), the point (1, 0.5) lands on (300, 90), so d is
    // (100, 0); a quarter turn moves it to (200, 190).
    const glm::vec2 d = glm::vec2(rect.x + p.x * rect.width, rect.y + p.y * rect.height) - pivot;
    positions.push_back(pivot + glm::vec2(d.x * c - d.y * s, d.x * s + d.y * c));
    // Taken from the unit point, not the turned one, so a partial fill uncovers the picture
    // instead of squeezing it.
    uvs.push_back({p.x, 1 - p.y});  // pictures are stored top row first
  }
  sprites_->Triangles(images_->Get(image.sprite()).id(), positions, uvs, image.color());
  ++stats_.pictures;
}

// Pictures and labels go into one batch in the order of the draw list, so later ones lie on top.
// Other kinds of graphic are passed over, and without a UiSystem nothing is drawn.
void GlRenderer::DrawInterface(glm::ivec2 screen) {
  UiSystem* ui = engine_.FindSystem<UiSystem>();
  if (!ui) return;
  const std::vector<Graphic*> graphics = ui->DrawList();
  if (graphics.empty()) return;
  sprites_->Begin(glm::vec2(screen));
  for (const Graphic* graphic : graphics) {
    if (const auto* image = dynamic_cast<const Image*>(graphic)) {
      DrawImage(*image);
    } else if (const auto* label = dynamic_cast<const Text*>(graphic)) {
      text_->DrawLabel(*sprites_, *label);
      ++stats_.labels;
    }
  }
  sprites_->End();
  stats_.spriteDrawCalls += sprites_->drawCalls();
}

void GlRenderer::DrawVideos(glm::ivec2 screen) {
  const std::vector<VideoPlayer*>& videos = engine_.System<RenderWorld>().videos();
  // Textures are keyed by the player's address. Entries of players that are gone must go first, or
  // a new player at the same address would inherit the old picture.
  std::erase_if(videoTextures_, [&](const auto& entry) {
    return std::find(videos.begin(), videos.end(), entry.first) == videos.end();
  });
  for (const VideoPlayer* video : videos) {
    const VideoFrame& frame = video->frame();
    if (frame.width <= 0 || frame.height <= 0 || frame.rgba.empty()) continue;
    VideoTexture& entry = videoTextures_[video];
    // Uploads only when the frame's serial has changed; a still or paused clip reuses its texture.
    // After a failed creation the texture is null, so the next frame tries again.
    if (!entry.texture || entry.serial != video->frameSerial()) {
      // A picture of the same size goes into the texture the last one filled.
      if (entry.texture && entry.texture->width() == frame.width && entry.texture->height() == frame.height) {
        entry.texture->Replace(frame.rgba.data());
      } else {
        // Frees the old texture before making the new one, so that both are not held at once.
        entry.texture.reset();
        entry.texture = GlTexture::FromRgba(frame.width, frame.height, frame.rgba.data());
      }
      entry.serial = video->frameSerial();
    }
    if (!entry.texture) continue;
    // The whole clip on the screen, as large as it fits, on black.
    const glm::vec2 size(screen);
    // The smaller ratio makes both sides fit: a 1920 by 1080 clip on a 1080 by 1920 screen is
    // scaled by 0.5625 to 1080 by 607.5, with 656.25 pixels of black above and below.
    const float scale = std::min(size.x / static_cast<float>(frame.width), size.y / static_cast<float>(frame.height));
    const glm::vec2 shown(static_cast<float>(frame.width) * scale, static_cast<float>(frame.height) * scale);
    const glm::vec2 low = (size - shown) * 0.5f;
    const glm::vec2 high = low + shown;
    const glm::vec2 screenCorners[4] = {{0, 0}, {size.x, 0}, {size.x, size.y}, {0, size.y}};
    const glm::vec2 corners[4] = {low, {high.x, low.y}, high, {low.x, high.y}};
    const glm::vec2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};  // pictures are stored top row first
    sprites_->Begin(size);
    // The backdrop uses the clip's own texture coloured black, so both quads share one texture. It
    // covers the whole screen, hiding the interface and any video drawn before.
    sprites_->Quad(entry.texture->id(), screenCorners, uvs, Color{0, 0, 0, 1});
    sprites_->Quad(entry.texture->id(), corners, uvs, Color{1, 1, 1, 1});
    sprites_->End();
    stats_.spriteDrawCalls += sprites_->drawCalls();
    ++stats_.pictures;
  }
}

// Returns the last frame as RGBA, top row first, or an empty image when nothing is ready or the
// size is zero.
ScreenImage GlRenderer::ReadScreen() const {
  ScreenImage image;
  if (!ready_) return image;
  const glm::ivec2 screen = ScreenSize();
  int x = viewport_.x, y = viewport_.y;
  image.width = viewport_.width;
  image.height = viewport_.height;
  // A scaled frame is read at the game's own resolution, before stretching and without the bars.
  if (offscreen_) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, offscreen_->id());
    x = y = 0;
    image.width = screen.x;
    image.height = screen.y;
  } else {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // The back buffer's contents are undefined once the window has swapped, so a direct frame must
    // be read before that.
    glReadBuffer(GL_BACK);
  }
  if (image.width <= 0 || image.height <= 0) return {};
  std::vector<std::uint8_t> rows(static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x, y, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  // OpenGL reads the bottom row first.
  image.pixels.resize(rows.size());
  const size_t stride = static_cast<size_t>(image.width) * 4;
  for (int row = 0; row < image.height; ++row) {
    // Turns the rows over: with a height of 3, row 0 of the result comes from row 2 as read.
    std::copy_n(&rows[static_cast<size_t>(image.height - 1 - row) * stride], stride,
                &image.pixels[static_cast<size_t>(row) * stride]);
  }
  // The screen is opaque, whatever alpha the blending left behind.
  for (size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;
  return image;
}

}  // namespace engine
