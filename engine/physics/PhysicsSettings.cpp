/*
 * Reads layer names and the layer matrix from JSON and answers lookups on them. LoadFile parses
 * the file and hands the result to LoadJson, which fills a separate object and copies it over this
 * one after the whole input is accepted. Names are read before the matrix, because matrix entries
 * are resolved through them.
 */
#include "engine/physics/PhysicsSettings.h"

#include "engine/core/Log.h"
#include "engine/storage/JsonFile.h"
#include "engine/storage/JsonPointer.h"

namespace engine {
namespace {

bool ValidLayer(int layer) { return layer >= 0 && layer < PhysicsSettings::kLayerCount; }

}  // namespace

PhysicsSettings::PhysicsSettings() {
  names_[0] = "Default";
  names_[2] = "Ignore Raycast";
  meets_.fill(kAllLayers);
}

bool PhysicsSettings::LoadFile(const std::filesystem::path& file) {
  std::string error;
  const auto json = ReadJsonFile(file, error);
  if (!json) {
    Log::Error(error + "; the physics settings stay as they were");
    return false;
  }
  if (!LoadJson(*json, file.string(), &error)) {
    Log::Error(error);
    return false;
  }
  return true;
}

bool PhysicsSettings::LoadJson(const nlohmann::ordered_json& json, const std::string& source, std::string* error) {
  auto fail = [&](const std::string& pointer, const std::string& message) {
    if (error) *error = source + ": " + pointer + ": " + message + "; the physics settings stay as they were";
    return false;
  };
  if (!json.is_object()) return fail("", "expected an object");

  PhysicsSettings next;
  // Drops the constructor's default names, so a "layers" array replaces them completely and a
  // short array leaves the remaining layers unnamed.
  next.names_.fill("");
  if (auto layers = json.find("layers"); layers != json.end()) {
    if (!layers->is_array()) return fail("/layers", "expected an array of layer names");
    if (layers->size() > static_cast<size_t>(kLayerCount)) {
      return fail("/layers", "at most " + std::to_string(kLayerCount) + " layers");
    }
    for (size_t i = 0; i < layers->size(); ++i) {
      const auto& name = (*layers)[i];
      const std::string pointer = "/layers/" + std::to_string(i);
      if (!name.is_string()) return fail(pointer, "expected a layer name");
      const std::string text = name.get<std::string>();
      // Slot i is still empty here, so a match can only be an earlier entry. Empty names may
      // repeat.
      if (!text.empty() && next.NameToLayer(text) >= 0)
        return fail(pointer, "the layer \"" + text + "\" is named twice");
      next.names_[i] = text;
    }
  } else {
    // Without "layers" the current names stay, and the matrix below is resolved against them.
    next.names_ = names_;
  }

  if (auto matrix = json.find("collisionMatrix"); matrix != json.end()) {
    if (!matrix->is_object()) return fail("/collisionMatrix", "expected an object of layer lists");
    // Starts from no meetings: a layer that neither lists another nor is listed meets nothing,
    // itself included.
    next.meets_.fill(0);
    for (auto entry = matrix->begin(); entry != matrix->end(); ++entry) {
      const std::string pointer = JsonPointer::Child("/collisionMatrix", entry.key());
      const int layer = next.NameToLayer(entry.key());
      if (layer < 0) return fail(pointer, "unknown layer \"" + entry.key() + "\"");
      if (!entry.value().is_array()) return fail(pointer, "expected an array of layer names");
      for (size_t i = 0; i < entry.value().size(); ++i) {
        const auto& other = entry.value()[i];
        const std::string otherPointer = pointer + "/" + std::to_string(i);
        if (!other.is_string()) return fail(otherPointer, "expected a layer name");
        const std::string text = other.get<std::string>();
        if (text == "*") {
          // Covers unnamed layers too, which could not be listed by name.
          for (int b = 0; b < kLayerCount; ++b) next.SetLayersMeet(layer, b, true);
          continue;
        }
        const int otherLayer = next.NameToLayer(text);
        if (otherLayer < 0) return fail(otherPointer, "unknown layer \"" + text + "\"");
        next.SetLayersMeet(layer, otherLayer, true);
      }
    }
  } else {
    next.meets_.fill(kAllLayers);
  }
  *this = next;
  return true;
}

int PhysicsSettings::NameToLayer(std::string_view name) const {
  // Unnamed layers hold an empty string, which an empty name would otherwise match.
  if (name.empty()) return -1;
  for (int i = 0; i < kLayerCount; ++i) {
    if (names_[i] == name) return i;
  }
  return -1;
}

const std::string& PhysicsSettings::LayerToName(int layer) const {
  // Static, so the returned reference outlives the call.
  static const std::string none;
  return ValidLayer(layer) ? names_[layer] : none;
}

std::uint32_t PhysicsSettings::GetMask(std::initializer_list<std::string_view> names) const {
  std::uint32_t mask = 0;
  for (std::string_view name : names) {
    if (int layer = NameToLayer(name); layer >= 0) mask |= 1u << layer;
  }
  return mask;
}

bool PhysicsSettings::LayersMeet(int a, int b) const {
  if (!ValidLayer(a) || !ValidLayer(b)) return false;
  return (meets_[a] >> b) & 1u;
}

void PhysicsSettings::SetLayersMeet(int a, int b, bool meet) {
  if (!ValidLayer(a) || !ValidLayer(b)) return;
  if (meet) {
    // Both rows are written to keep the matrix symmetric, which lets LayersMeet read one bit: for
    // layers 2 and 5, bit 5 of row 2 and bit 2 of row 5.
    meets_[a] |= 1u << b;
    meets_[b] |= 1u << a;
  } else {
    meets_[a] &= ~(1u << b);
    meets_[b] &= ~(1u << a);
  }
}

}  // namespace engine
