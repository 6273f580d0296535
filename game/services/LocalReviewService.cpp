/*
 * Stands in for a store review service in two steps: a request yields a numbered ReviewInfo, and
 * launching it yields a shared ReviewFlow that the prompt's callback fills in later. ReadyToAnswer
 * only looks at the HUD; neither step calls it, so whoever runs them has to ask first.
 */
#include "game/services/LocalReviewService.h"

#include "game/services/EventLog.h"
#include "game/services/ServicesConfig.h"
#include "game/ui/ReviewPrompt.h"
#include "game/ui/UIManager.h"

namespace pizzeria {

std::optional<LocalReviewService::ReviewInfo> LocalReviewService::RequestReviewFlow() {
  if (ServicesConfig::Current().reviewPrepareFails) return std::nullopt;
  // The first successful request is number 1; a failed one uses up no number.
  return ReviewInfo{++_prepared};
}

bool LocalReviewService::ReadyToAnswer() {
  const UIManager* ui = UIManager::Instance;
  if (!ui) return false;
  if (ui->isLevelProgressSliderActive) return false;
  for (const engine::GameObject* modal :
       {ui->settingsModal.wrapper.get(), ui->levelMapScreen.wrapper.get(), ui->levelMapInfoModal.wrapper.get(),
        ui->playerUpgradeModal.UpgradeModal.get(), ui->staffUpgradeModal.UpgradeModal.get(),
        ui->admodal.adModalContainer.get(), ui->offlineRewardModal.modalContainer.get()}) {
    if (modal && modal->activeInHierarchy()) return false;
  }
  return true;
}

std::shared_ptr<ReviewFlow> LocalReviewService::LaunchReviewFlow(const ReviewInfo& info) {
  auto flow = std::make_shared<ReviewFlow>();
  UIManager* ui = UIManager::Instance;
  if (ServicesConfig::Current().reviewLaunchFails || !ui) {
    flow->finished = true;
    flow->error = true;
    return flow;
  }
  EventLog::Shared().Append("review", "launched", {{"request", info.request}});
  // Over the whole HUD, whatever modal is open.
  ReviewPrompt::Show(ui->gameObject(), [flow](int stars) {
    // The callback holds its own share of the flow, so the record stays valid even if the caller
    // lets go of it before the player answers.
    flow->stars = stars;
    flow->finished = true;
  });
  return flow;
}

}  // namespace pizzeria
