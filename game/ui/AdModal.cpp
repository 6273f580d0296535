/*
 * Runs the one reward offer that the interface can show at a time. Both public openers wrap what
 * accepting does into a function and pass it to Open, which fills the texts, connects the buttons
 * and starts the delay for the refusal button. The state lives in UIManager: the modal's parts,
 * the running routine and the stored refusal. Each offer ends in one answer, accept or refusal,
 * and Reset supplies the refusal when the player gave none.
 */
#include "game/ui/AdModal.h"

#include <exception>

#include "engine/core/Log.h"
#include "game/ads/AdsController.h"
#include "game/localization/LocalizationController.h"
#include "game/services/AnalyticsController.h"
#include "game/ui/OfflineRewardModal.h"
#include "game/ui/UIManager.h"

namespace pizzeria {
namespace {

void SetText(const engine::Handle<engine::Text>& label, const std::string& text) {
  if (engine::Text* target = label.get()) target->SetText(text);
}

void Show(const CustomButtonModel& button, bool shown) {
  if (engine::GameObject* object = button.buttonObject.get()) object->SetActive(shown);
}

// Each Open adds new listeners, so without this a click would also run the handlers of earlier
// offers.
void ClearClicks(const CustomButtonModel& button) {
  if (engine::Button* target = button.button.get()) target->onClick().RemoveAllListeners();
}

void SendBonus(const std::string& titleKey, int accepted) {
  if (AnalyticsController* analytics = AnalyticsController::Instance) analytics->SendEvent("Bonus", titleKey, accepted);
}

}  // namespace

void AdModal::OpenForAd(UIManager& ui, Offer offer, AdType adType, std::string adName, AdCallbacks callbacks) {
  Open(ui, std::move(offer), true, [adType, adName = std::move(adName), callbacks = std::move(callbacks)] {
    // The controller is looked up at the click, not when the offer opens. With no instance, the
    // same placement and callbacks go through the static Request.
    if (AdsController* ads = AdsController::Instance) {
      ads->ShowAd(adType, adName, callbacks, true, true);
    } else {
      AdsController::Request(adType, adName, callbacks);
    }
  });
}

void AdModal::OpenForAction(UIManager& ui, Offer offer, std::function<void()> action) {
  Open(ui, std::move(offer), false, std::move(action));
}

void AdModal::Open(UIManager& ui, Offer offer, bool adForm, std::function<void()> accept) {
  AdModalModel& modal = ui.admodal;
  // An offer still on screen is closed first, which also runs its refusal. This must come before
  // anything is filled in, since Reset would wipe the new offer's texts, listeners and refusal.
  if (engine::GameObject* container = modal.adModalContainer.get(); container && container->activeSelf()) Reset(ui);
  if (AnalyticsController* analytics = AnalyticsController::Instance) {
    analytics->SendEvent("BonusModalShown", "rewardType", offer.titleKey);
  }
  const CustomButtonModel& acceptButton = adForm ? modal.adModalClaimButton : modal.adModalOtherButton;
  // The scene may hold the buttons shown: only the form's accept button is, until the delay ends.
  Show(adForm ? modal.adModalOtherButton : modal.adModalClaimButton, false);
  Show(modal.adModalNoThanksButton, false);
  Show(acceptButton, true);
  if (engine::Image* picture = modal.adModalImage.get()) picture->SetSprite(offer.image);
  SetText(modal.adModalTıtle, LocalizationController::Localized(offer.titleKey));
  std::string definition =
      offer.definitionKey.empty() ? std::string() : LocalizationController::Localized(offer.definitionKey);
  // Each "***" in the text becomes the reward value: "Get *** now" with "250" reads "Get 250 now".
  // The search goes on behind the inserted value, so a value that itself contains "***" cannot
  // make the loop endless.
  for (std::size_t at = definition.find("***"); at != std::string::npos; at = definition.find("***", at)) {
    definition.replace(at, 3, offer.rewardValue);
    at += offer.rewardValue.size();
  }
  SetText(modal.adModalDefinition, definition);
  SetText(modal.adModalNoThanksButton.buttonText,
          LocalizationController::Localized(offer.noThanksKey.empty() ? "NO_THANKS" : offer.noThanksKey));
  SetText(acceptButton.buttonText,
          LocalizationController::Localized(offer.acceptKey.empty() ? "CLAIM" : offer.acceptKey));

  // The handlers reach the interface through a handle: a click after the shop is gone does nothing.
  const engine::Handle<UIManager> self(&ui);
  const std::string titleKey = offer.titleKey;
  // The refusal waits on the interface until the offer is answered: an offer closed
  // unanswered still gets it, so that a caller waiting on the answer never waits for ever.
  ui._adModalRefusal = std::move(offer.noThanks);
  if (engine::Button* refuse = modal.adModalNoThanksButton.button.get()) {
    refuse->onClick().AddListener([self, titleKey] {
      UIManager* owner = self.get();
      if (!owner) return;
      // Reset calls whatever refusal is still stored, so it is taken out first. It then runs once,
      // after the modal has closed, and may open another offer itself.
      std::function<void()> noThanks = std::move(owner->_adModalRefusal);
      owner->_adModalRefusal = nullptr;
      owner->ResetAdModal();
      if (noThanks) noThanks();
      SendBonus(titleKey, 0);
    });
  }
  if (engine::Button* take = acceptButton.button.get()) {
    take->onClick().AddListener([self, titleKey, accept = std::move(accept)] {
      UIManager* owner = self.get();
      if (!owner) return;
      // An accepted offer must drop its refusal before the reset, or the caller would get both
      // answers.
      owner->_adModalRefusal = nullptr;
      owner->ResetAdModal();
      // Runs after the reset, so that an offer opened by the action is not wiped by this one's
      // closing.
      if (accept) accept();
      SendBonus(titleKey, 1);
    });
  }
  if (engine::GameObject* container = modal.adModalContainer.get()) container->SetActive(true);
  // The routine is kept so that Reset can stop it; left running, it would show the refusal button
  // of a later offer too early.
  ui._adModalRoutine =
      ui.StartCoroutine(OfflineRewardModal::ShowLater(modal.adModalNoThanksButton, kNoThanksButtonDelaySeconds));
}

void AdModal::Reset(UIManager& ui) {
  AdModalModel& modal = ui.admodal;
  if (ui._adModalRoutine.IsRunning()) ui.StopCoroutine(ui._adModalRoutine);
  ui._adModalRoutine = {};
  if (engine::GameObject* container = modal.adModalContainer.get()) container->SetActive(false);
  if (engine::Image* picture = modal.adModalImage.get()) picture->SetSprite({});
  SetText(modal.adModalTıtle, {});
  SetText(modal.adModalDefinition, {});
  for (const CustomButtonModel* button :
       {&modal.adModalOtherButton, &modal.adModalClaimButton, &modal.adModalNoThanksButton}) {
    Show(*button, false);
    ClearClicks(*button);
  }
  // The refusal comes last and from a local copy: the stored one is already empty, so a refusal
  // that calls Reset again is not run twice, and one that opens a new offer starts from a cleared
  // modal.
  std::function<void()> refusal = std::move(ui._adModalRefusal);
  ui._adModalRefusal = nullptr;
  if (refusal) refusal();
}

}  // namespace pizzeria
