#pragma once

#include <string>
#include <vector>

#include "engine/scene/FieldRegistry.h"

namespace engine {

// The font resource of a font name ("Localization/Fonts/<name>/FontAsset"): the
// files of its regular and bold faces and the families that stand in, in order,
// for characters it lacks. File names are looked up in the system's font folders.
struct FontAssetRecord {
  struct Family {
    std::string family;  // display name, for messages
    std::string regular;
    std::string bold;  // empty: the regular face emboldened
    int index = 0;
    int boldIndex = -1;  // -1: the same as index
    static void RegisterFields(FieldTable<Family>& t) {
      t.Field("family", &Family::family)
          .Field("regular", &Family::regular)
          .Field("bold", &Family::bold)
          .Field("index", &Family::index)
          .Field("boldIndex", &Family::boldIndex);
    }
  };

  std::string family;
  std::string regular;
  std::string bold;
  int index = 0;
  int boldIndex = -1;
  std::vector<Family> fallbacks;

  Family primary() const { return {family, regular, bold, index, boldIndex}; }

  static void RegisterFields(FieldTable<FontAssetRecord>& t) {
    t.Field("family", &FontAssetRecord::family)
        .Field("regular", &FontAssetRecord::regular)
        .Field("bold", &FontAssetRecord::bold)
        .Field("index", &FontAssetRecord::index)
        .Field("boldIndex", &FontAssetRecord::boldIndex)
        .Field("fallbacks", &FontAssetRecord::fallbacks);
  }
};

}  // namespace engine
