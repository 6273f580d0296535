// Checks every scene and template of an assets folder the way the game reads them and
// prints each error with its file and JSON pointer. Exit status 1 when any is found.

#include <CLI/CLI.hpp>

#include <iostream>
#include <string>

#include "engine/scene/FieldRegistry.h"
#include "engine/scene/SceneChecker.h"
#include "game/boot/BuildPaths.h"

namespace {

void PrintComponentTypes() {
  for (const engine::ComponentType* type : engine::ComponentRegistry::Instance().All()) {
    std::cout << type->name << "\n";
    for (const auto& field : type->fields()) std::cout << "  " << field.name << ": " << field.type << "\n";
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::string assets = PIZZERIA_SOURCE_ASSETS;
  bool listTypes = false;
  CLI::App app{"Checks every scene (scenes/*.json) and template (templates/*.json) of an assets folder.",
               "pizzeria-scene-check"};
  app.add_option("assets", assets, "The assets folder (default: the game's own)");
  app.add_flag("--types", listTypes, "List the component types that scene files may name, with their fields");
  CLI11_PARSE(app, argc, argv);

  if (listTypes) {
    PrintComponentTypes();
    return 0;
  }
  const engine::SceneCheckReport report = engine::SceneChecker::CheckAssets(assets);
  for (const auto& error : report.errors) std::cerr << error.ToString() << "\n";
  std::cout << assets << ": " << report.scenes << " scenes, " << report.templates << " templates, "
            << report.errors.size() << (report.errors.size() == 1 ? " error" : " errors") << "\n";
  return report.errors.empty() ? 0 : 1;
}
