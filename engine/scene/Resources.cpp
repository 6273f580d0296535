/*
 * Finds resource files under one root folder and reads them as bytes, text or JSON, at once or on
 * request. Every read goes through Find, which lets a path omit its extension. LoadAsync only
 * queues a request; AfterUpdate does the reading and fills in the object the caller is polling.
 */
#include "engine/scene/Resources.h"
#include "engine/storage/JsonText.h"

#include <SDL.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace engine {
namespace {

std::optional<std::vector<std::uint8_t>> ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Reaching the end of the file is normal; only bad() means that the read itself failed.
  if (in.bad()) return std::nullopt;
  return bytes;
}

}  // namespace

Resources::Resources(Engine&) {}

std::optional<std::filesystem::path> Resources::Find(std::string_view path) const {
  const auto file = folder_.File(path);
  if (!file) return std::nullopt;
  std::error_code error;
  // An exact file wins. Otherwise the whole last part is compared with the stems in its folder, so
  // "ui/icon" finds "ui/icon.png". Directory order is unspecified, so the smallest path is taken:
  // icon.json before icon.png.
  if (std::filesystem::is_regular_file(*file, error)) return file;
  const std::filesystem::path folder = file->parent_path();
  const std::string stem = file->filename().string();
  std::vector<std::filesystem::path> matches;
  // The error_code overloads turn a missing folder into an empty search instead of an exception.
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    if (it->is_regular_file(error) && it->path().stem().string() == stem) matches.push_back(it->path());
  }
  if (matches.empty()) return std::nullopt;
  return *std::min_element(matches.begin(), matches.end());
}

std::optional<std::vector<std::uint8_t>> Resources::LoadBytes(std::string_view path) const {
  const auto file = Find(path);
  return file ? ReadFile(*file) : std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view path) const {
  const auto bytes = LoadBytes(path);
  if (!bytes) return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

std::optional<Json> Resources::LoadJson(std::string_view path, std::string* error) const {
  // Calls Find itself rather than LoadBytes because the parse error names the file that was found.
  const auto file = Find(path);
  const auto bytes = file ? ReadFile(*file) : std::nullopt;
  if (!bytes) {
    if (error) *error = (folder_.root() / std::string(path)).string() + ": no such resource";
    return std::nullopt;
  }
  JsonTextError fault;
  auto json = ParseJsonText<Json>(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), fault);
  if (!json && error) *error = file->string() + ": not valid JSON: " + fault.ToString();
  return json;
}

std::shared_ptr<ResourceRequest> Resources::LoadAsync(std::string path) {
  auto request = std::make_shared<ResourceRequest>(std::move(path));
  pending_.push_back(request);
  return request;
}

void Resources::AfterUpdate(Engine&) {
  // The queue is emptied before the work starts, so each request is handled once.
  auto pending = std::move(pending_);
  pending_.clear();
  for (auto& request : pending) {
    if (const auto file = Find(request->path_)) {
      if (auto bytes = ReadFile(*file)) {
        request->file_ = *file;
        request->bytes_ = std::move(*bytes);
        request->found_ = true;
      }
    }
    // Set for missing resources too, so that polling ends; found() tells the difference.
    request->done_ = true;
  }
}

std::filesystem::path Resources::DefaultRoot(const std::filesystem::path& fallback, std::string_view application) {
  // The string belongs to the caller, so it is copied into a path and then freed. For a program in
  // /usr/bin named "demo" the search goes from /usr/bin/assets to /usr/share/demo/assets, then to
  // the fallback, which is returned unchecked.
  if (char* base = SDL_GetBasePath()) {
    const std::filesystem::path folder(base);
    SDL_free(base);
    std::error_code error;
    const std::filesystem::path beside = folder / "assets";
    if (std::filesystem::is_directory(beside, error)) return beside;
    if (!application.empty()) {
      const std::filesystem::path installed = (folder / ".." / "share" / application / "assets").lexically_normal();
      if (std::filesystem::is_directory(installed, error)) return installed;
    }
  }
  return fallback;
}

}  // namespace engine
