#pragma once

#include <memory>
#include <optional>

#include "engine/core/Component.h"
#include "engine/scene/FieldRegistry.h"
#include "game/services/LocalReviewService.h"

namespace pizzeria {

// Asks the review service for a rating prompt, and opens the store page when the
// prompt cannot be launched. The store's service is not on this machine: the local
// one shows the in-game prompt. Lives for the whole run.
class InAppReview : public engine::Component {
 public:
  static InAppReview* Instance;

  void RequestReviewView();
  int requestCount() const { return _requestCount; }

  void Awake() override;
  void OnDestroy() override;

  static void RegisterFields(engine::FieldTable<InAppReview>&) {}

 private:
  engine::Routine RequestRoutine(bool force);
  engine::Routine LaunchRoutine();
  void OpenStorePage();

  std::unique_ptr<LocalReviewService> _reviewManager;
  std::optional<LocalReviewService::ReviewInfo> _reviewInfo;
  engine::RoutineHandle _routine;
  engine::RoutineHandle _launchRoutine;
  int _requestCount = 0;
};

}  // namespace pizzeria
