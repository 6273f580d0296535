#pragma once

// The renderer benches' stage: an engine drawing on SDL's offscreen driver with the
// game's assets, an empty scene seen through the game's steep camera, and a frame that
// is drawn and finished.

#include <epoxy/gl.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/platform/FrontEnd.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Resources.h"
#include "game/boot/BuildPaths.h"

struct OffscreenShop {
  std::unique_ptr<engine::Engine> engine = std::make_unique<engine::Engine>(7);
  std::unique_ptr<engine::FrontEnd> front;
  std::string error;

  // The scene to fill; null, with `error` said, where no GL context opens.
  engine::Scene* Open() {
    engine->System<engine::Resources>().SetRoot(PIZZERIA_SOURCE_ASSETS);
    engine::FrontEndSettings settings;
    settings.offscreen = true;
    settings.audio = false;
    settings.window.vsync = false;
    front = engine::FrontEnd::Open(*engine, settings, error);
    if (!front) return nullptr;
    engine::Scene& scene = engine->CreateScene("shop");
    engine->SetActiveScene(scene);
    engine::GameObject& eye = scene.CreateGameObject("Main Camera");
    eye.SetTag("MainCamera");
    eye.transform().SetPosition({0, 15.3f, -9.0f});
    eye.transform().SetEulerAngles({50, 0, 0});
    eye.AddComponent<engine::Camera>().SetOrthographicSize(8);
    return &scene;
  }

  engine::MeshRenderer& AddShape(engine::Scene& scene, const char* name, engine::PrimitiveShape shape,
                                 glm::vec3 position, glm::vec3 size, engine::Color colour) {
    engine::GameObject& object = scene.CreateGameObject(name);
    object.transform().SetPosition(position);
    engine::MeshRenderer& renderer = object.AddComponent<engine::MeshRenderer>();
    renderer.SetShape(shape);
    renderer.SetSize(size);
    renderer.material().color = colour;
    return renderer;
  }

  void Frame() {
    front->BeginFrame();
    engine->RunFrame(1.0 / 60.0);
    glFinish();
    front->Present();
  }
};
