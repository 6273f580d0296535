/*
 * Gathers the errors met while reading a resource; references to scene objects and components are
 * recorded as errors, and their callbacks are never called.
 */
#include "engine/render/text/ResourceRecordReader.h"

namespace engine {

// Messages are separated by newlines with none at the end; without errors the result is empty.
std::string ResourceRecordReader::Report() const {
  std::string report;
  for (const std::string& line : errors_) report += (report.empty() ? "" : "\n") + line;
  return report;
}

void ResourceRecordReader::Error(const std::string& pointer, const std::string& message) {
  errors_.push_back(source_ + ": " + (pointer.empty() ? "/" : pointer) + ": " + message);
}

void ResourceRecordReader::ResolveObject(const Json&, const std::string& pointer, std::function<void(GameObject*)>) {
  Error(pointer, "a resource cannot refer to scene objects");
}

void ResourceRecordReader::ResolveComponent(const Json&, const std::string& pointer, std::function<bool(Component*)>,
                                            std::function<void(Component*)>) {
  Error(pointer, "a resource cannot refer to components");
}

// Does nothing, so a template reference adds no error here.
void ResourceRecordReader::CheckTemplate(const std::string&, const std::string&) {}

}  // namespace engine
