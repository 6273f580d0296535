#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// A resource read in the background of the frame: poll isDone (it completes at the
// first frame's system turn after the request).
class ResourceRequest {
 public:
  explicit ResourceRequest(std::string path) : path_(std::move(path)) {}

  const std::string& path() const { return path_; }
  bool isDone() const { return done_; }
  float progress() const { return done_ ? 1.0f : 0.0f; }
  // Done and the resource existed.
  bool found() const { return found_; }
  const std::filesystem::path& file() const { return file_; }
  const std::vector<std::uint8_t>& bytes() const { return bytes_; }
  std::string text() const { return std::string(bytes_.begin(), bytes_.end()); }

 private:
  friend class Resources;
  std::string path_;
  std::filesystem::path file_;
  std::vector<std::uint8_t> bytes_;
  bool done_ = false;
  bool found_ = false;
};

}  // namespace engine
