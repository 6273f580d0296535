#include "game/services/AttributionController.h"

#include "engine/core/Log.h"

namespace pizzeria {

AttributionController* AttributionController::Instance = nullptr;

// The local service issues its own six-character tokens.
const std::map<EventName, std::string> AttributionController::EventList = {
    {EventName::TestEvent, ""},          {EventName::Level2Start, "l2strt"},  {EventName::Level2Unlock, "l2unlk"},
    {EventName::Level3Start, "l3strt"},  {EventName::Level3Unlock, "l3unlk"}, {EventName::Level4Start, "l4strt"},
    {EventName::Level4Unlock, "l4unlk"},
};

const std::map<std::string, EventName, std::less<>> AttributionController::EventNameWithStringName = {
    {"level-2-start", EventName::Level2Start}, {"level-2-unlock", EventName::Level2Unlock},
    {"level-3-start", EventName::Level3Start}, {"level-3-unlock", EventName::Level3Unlock},
    {"level-4-start", EventName::Level4Start}, {"level-4-unlock", EventName::Level4Unlock},
};

void AttributionController::Awake() {
  Instance = this;
  _isStarted = !appToken.empty();
}

void AttributionController::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void AttributionController::SendEvent(const std::string& pEventName) {
  const auto named = EventNameWithStringName.find(pEventName);
  if (named == EventNameWithStringName.end()) {
    engine::Log::Warning("Attribution event \"" + pEventName + "\" is not one of the game's events; not sent");
    return;
  }
  SendEvent(named->second);
}

void AttributionController::SendEvent(EventName pEventName) {
  const auto token = EventList.find(pEventName);
  if (token == EventList.end() || token->second.empty()) return;
  if (!_isStarted) return;
  engine::Log::Message("Attribution event " + token->second);
  _trackedEvents.push_back({pEventName, token->second});
}

ENGINE_REGISTER_COMPONENT(AttributionController)

}  // namespace pizzeria
