/*
 * Fills and opens the offline reward modal and delays its claim button. Open first undoes what an
 * earlier opening left behind, then wires both buttons, starts ShowLater on the UIManager and
 * shows the container. Either button hides the container after its action.
 */
#include "game/ui/OfflineRewardModal.h"

#include "game/ads/RewardedAdRequest.h"
#include "game/ui/UIManager.h"

namespace pizzeria {
namespace {

void Hide(const engine::Handle<engine::GameObject>& object) {
  if (engine::GameObject* target = object.get()) target->SetActive(false);
}

}  // namespace

// The button is taken by value, since the routine lives on after Open has returned.
engine::Routine OfflineRewardModal::ShowLater(CustomButtonModel button, double seconds) {
  co_await engine::WaitForSeconds(seconds);
  if (engine::GameObject* object = button.buttonObject.get()) object->SetActive(true);
}

void OfflineRewardModal::Open(UIManager& ui, std::int64_t pReward, const std::string& pAdName,
                              AdCallbacks pAdButtonCallbacks, std::function<void()> pClaimButtonCallback) {
  OfflineRewardModalModel& modal = ui.offlineRewardModal;
  // A modal opened again starts its claim delay anew.
  if (ui._offlineRewardModalRoutine.IsRunning()) ui.StopCoroutine(ui._offlineRewardModalRoutine);
  Hide(modal.claimButton.buttonObject);

  engine::Button* adButton = modal.adButton.button.get();
  engine::Button* claimButton = modal.claimButton.button.get();
  // A listener left from an earlier opening would pay or advertise a second time on one tap.
  if (adButton) adButton->onClick().RemoveAllListeners();
  if (claimButton) claimButton->onClick().RemoveAllListeners();
  if (engine::Text* coins = modal.coinText.get()) coins->SetText(UIManager::FormatCoinCount(pReward));

  const engine::Handle<engine::GameObject> container = modal.modalContainer;
  if (adButton) {
    adButton->onClick().AddListener([pAdName, callbacks = std::move(pAdButtonCallbacks), container] {
      RewardedAdRequest::Show(pAdName, callbacks);
      Hide(container);
    });
  }
  if (claimButton) {
    claimButton->onClick().AddListener([claim = std::move(pClaimButtonCallback), container] {
      // The claim callback may be empty; the modal closes all the same.
      if (claim) claim();
      Hide(container);
    });
  }
  ui._offlineRewardModalRoutine = ui.StartCoroutine(ShowLater(modal.claimButton, kClaimButtonDelaySeconds));
  if (engine::GameObject* shown = container.get()) shown->SetActive(true);
}

}  // namespace pizzeria
