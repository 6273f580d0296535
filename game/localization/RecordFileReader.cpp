/*
 * Collects every fault met while a text is turned into a record, so that the caller gets them all
 * in one report. The text is parsed as JSON first, and only if that works does the field codec
 * walk it, calling back into Error and the reference hooks, which append to errors_. A non-empty
 * errors_ afterwards makes the whole read fail, even when part of the record was filled.
 */
#include "game/localization/RecordFileReader.h"

#include "engine/storage/JsonText.h"

namespace pizzeria {

bool RecordFileReader::ParseText(std::string_view text, engine::Json& json) {
  engine::JsonTextError fault;
  auto parsed = engine::ParseJsonText<engine::Json>(text, fault);
  if (!parsed) {
    errors_.push_back(source_ + ": not valid JSON (" + fault.ToString() + ")");
    return false;
  }
  json = std::move(*parsed);
  return true;
}

std::string RecordFileReader::Report() const {
  std::string report;
  for (const auto& line : errors_) {
    if (!report.empty()) report += "\n";
    report += line;
  }
  return report;
}

void RecordFileReader::Error(const std::string& pointer, const std::string& message) {
  // An empty pointer stands for the root of the document and is shown as "/", so a root fault
  // reads "<source>: /: <message>".
  errors_.push_back(source_ + ": " + (pointer.empty() ? "/" : pointer) + ": " + message);
}

void RecordFileReader::ResolveObject(const engine::Json&, const std::string& pointer,
                                     std::function<void(engine::GameObject*)>) {
  Error(pointer, "this file cannot refer to scene objects");
}

void RecordFileReader::ResolveComponent(const engine::Json&, const std::string& pointer,
                                        std::function<bool(engine::Component*)>,
                                        std::function<void(engine::Component*)>) {
  Error(pointer, "this file cannot refer to components");
}

void RecordFileReader::CheckTemplate(const std::string&, const std::string& pointer) {
  Error(pointer, "this file cannot name templates");
}

}  // namespace pizzeria
