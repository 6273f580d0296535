/*
 * Checks the templates and scenes of an assets folder without running the game. Each JSON file
 * found is read through SceneDocument, whose result is dropped; only the errors and the file
 * counts are kept. All files add to one error list, so a bad file does not stop the check of the
 * next.
 */
#include "engine/scene/SceneChecker.h"

#include <algorithm>

#include "engine/scene/FieldRegistry.h"
#include "engine/scene/SceneDocument.h"
#include "engine/scene/TemplateLibrary.h"

namespace engine {
namespace {

// The files of a folder ending in ".json", in name order, with their names relative
// to it and without the extension.
std::vector<std::pair<std::string, std::filesystem::path>> JsonFiles(const std::filesystem::path& folder) {
  std::vector<std::pair<std::string, std::filesystem::path>> files;
  std::error_code error;
  // A missing folder gives an empty list, not an error, so assets without templates can still
  // pass.
  if (!std::filesystem::is_directory(folder, error)) return files;
  for (std::filesystem::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    if (!it->is_regular_file(error) || it->path().extension() != ".json") continue;
    // From the folder "scenes", the file "scenes/world/one.json" gets the name "world/one", with
    // forward slashes on every platform.
    std::string name = std::filesystem::relative(it->path(), folder, error).replace_extension().generic_string();
    files.emplace_back(std::move(name), it->path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace

SceneCheckReport SceneChecker::CheckAssets(const std::filesystem::path& assets) {
  SceneCheckReport report;
  std::error_code error;
  if (!std::filesystem::is_directory(assets, error)) {
    report.errors.push_back(SceneError{assets.string(), "", "no such assets folder"});
    return report;
  }
  for (const auto& name : ComponentRegistry::Instance().duplicateNames()) {
    report.errors.push_back(
        SceneError{"(component types)", "", "two component classes are registered as \"" + name + "\""});
  }
  // The engine stays unset, so a reference into another scene is reported as not loaded.
  SceneLinks links;
  links.templateExists = [&assets](const std::string& name) {
    const auto file = TemplateLibrary::FileOf(assets, name);
    std::error_code missing;
    return file && std::filesystem::is_regular_file(*file, missing);
  };
  for (const auto& [name, file] : JsonFiles(assets / "templates")) {
    // Counted before reading, so files with errors are included.
    ++report.templates;
    SceneDocument::FromFile(file, file.string(), SceneFileKind::Template, links, report.errors);
  }
  for (const auto& [name, file] : JsonFiles(assets / "scenes")) {
    ++report.scenes;
    SceneDocument::FromFile(file, file.string(), SceneFileKind::Scene, links, report.errors);
  }
  return report;
}

}  // namespace engine
