/*
 * Parses the text, collects the problems and refuses references for records read from plain data
 * files. The reader passes itself to the field codec as the context, and a single line in errors_
 * is enough for Read to return the report instead of a record.
 */
#include "engine/scene/RecordReader.h"

#include "engine/storage/JsonText.h"

namespace engine {

std::optional<Json> RecordReader::Parse(std::string_view text, const std::string& source, std::string& error) {
  JsonTextError fault;
  auto parsed = ParseJsonText<Json>(text, fault);
  if (!parsed) error = source + ": not valid JSON (" + fault.ToString() + ")";
  return parsed;
}

std::string RecordReader::Report() const {
  std::string report;
  for (const std::string& line : errors_) report += (report.empty() ? "" : "\n") + line;
  return report;
}

void RecordReader::Error(const std::string& pointer, const std::string& message) {
  errors_.push_back(source_ + ": " + (pointer.empty() ? "/" : pointer) + ": " + message);
}

// Leaves assign uncalled and only records the refusal, so control returns to the codec.
void RecordReader::ResolveObject(const Json&, const std::string& pointer, std::function<void(GameObject*)>) {
  Error(pointer, "a data file cannot refer to scene objects");
}

void RecordReader::ResolveComponent(const Json&, const std::string& pointer, std::function<bool(Component*)>,
                                    std::function<void(Component*)>) {
  Error(pointer, "a data file cannot refer to components");
}

void RecordReader::CheckTemplate(const std::string&, const std::string& pointer) {
  Error(pointer, "a data file cannot name templates");
}

}  // namespace engine
