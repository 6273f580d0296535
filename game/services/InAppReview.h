#pragma once

#include "engine/core/Component.h"
#include "engine/scene/FieldRegistry.h"

namespace pizzeria {

// The store's in-app review prompt. The store service is not on this machine: a
// request is counted and written to the event log; the in-game prompt is not built
// yet. Lives for the whole run.
class InAppReview : public engine::Component {
 public:
  static InAppReview* Instance;

  void RequestReviewView();
  int requestCount() const { return _requestCount; }

  void Awake() override;
  void OnDestroy() override;

  static void RegisterFields(engine::FieldTable<InAppReview>&) {}

 private:
  int _requestCount = 0;
};

}  // namespace pizzeria
