#pragma once

#include <cstdint>

#include "engine/scene/FieldRegistry.h"

namespace pizzeria {

// Whether an upgrade room opens or closes its modal.
enum class UpgradeModalDisplayOptions : std::int32_t {
  Open = 0,
  Close = 1,
};

}  // namespace pizzeria

ENGINE_ENUM_VALUES(pizzeria::UpgradeModalDisplayOptions, 0, 1)
