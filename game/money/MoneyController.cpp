/*
 * Keeps the money lying on a pile and draws it as a stack whose height and loose top bills follow
 * _earnedMoney. Start derives the scale, the gift and the row height that GetNewHeight depends on.
 * A sale goes through MoneyEarned into RiseRoutine, which eases the stack up; a player's touch
 * goes through CollectIfPlayer into GetMoneyRoutine, which sinks the stack and then pays. Both
 * routines write the same height: MoneyEarned stops a running rise before starting another and
 * starts none during a collection.
 */
#include "game/money/MoneyController.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include <glm/common.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "game/audio/AudioController.h"
#include "game/audio/Haptics.h"
#include "game/characters/HumanController.h"
#include "game/level/LevelManager.h"
#include "game/ui/CoinFlight.h"
#include "game/ui/UIManager.h"

namespace pizzeria {
namespace {

// Sums of physics steps fall just short of their total in floats.
constexpr double kTimeTolerance = 1e-5;

// The shop number of a level key ("level-3" gives 3); none for another text.
std::optional<int> LevelNumber(std::string_view levelKey) {
  constexpr std::string_view kPrefix = "level-";
  if (!levelKey.starts_with(kPrefix)) return std::nullopt;
  levelKey.remove_prefix(kPrefix.size());
  int number = 0;
  const auto [end, error] = std::from_chars(levelKey.data(), levelKey.data() + levelKey.size(), number);
  // The whole rest must be a number from 1 up that fits an int: "level-12" gives 12, while
  // "level-", "level-3b" and "level-0" give none.
  if (error != std::errc() || end != levelKey.data() + levelKey.size() || number < 1) return std::nullopt;
  return number;
}

float Clamp01(double value) { return static_cast<float>(std::clamp(value, 0.0, 1.0)); }

}  // namespace

void MoneyController::Start() {
  _levelManager = LevelManager::Instance;
  LevelManager* level = _levelManager.get();

  if (level) {
    if (const std::optional<int> number = LevelNumber(level->currentLevel)) {
      // Each shop's rows stand for three times the money of the shop before: shop 1 divides by 1,
      // shop 2 by 3, shop 3 by 9.
      _levelMultiplierForMoney = std::pow(3.0f, static_cast<float>(*number - 1));
    } else {
      engine::Log::Error("MoneyController on " + gameObject().Path() + ": the level key \"" + level->currentLevel +
                         "\" names no shop number; the pile grows as on the first shop");
    }
  }

  if (_isFirstMoney) {
    // The gift lies on the pile only until the first phase is done.
    if (level && level->CurrentPhase() <= 0) {
      _earnedMoney = level->GiftMoney();
    } else {
      // Without a level manager the gift pile goes too. The return skips the setup below, which a
      // destroyed pile does not need.
      engine().Destroy(gameObject());
      return;
    }
  }

  if (_moneyObjects.empty()) {
    engine::Log::Error("MoneyController on " + gameObject().Path() +
                       ": _moneyObjects lists no bill; the pile's stack stays flat");
  } else if (engine::GameObject* firstBill = _moneyObjects.front().get()) {
    // The first bill stands for them all. If neither source gives bounds the row height stays 0,
    // and the stack stays at its empty height.
    if (const auto* renderer = firstBill->GetComponent<engine::MeshRenderer>()) {
      _moneyRowHeight = renderer->bounds().size().y;
    } else if (const auto bounds = engine::MeshRenderer::HierarchyBounds(*firstBill, true)) {
      _moneyRowHeight = bounds->size().y;
    }
  }
  _maxHeight = kMaxStackHeight;

  if (engine::Transform* body = _moneyObjectTransform.get()) {
    const glm::vec3 pile = transform().position();
    // GetNewHeight reads the multiplier, the gift and the row height, so this must come after all
    // three are set.
    body->SetPosition({pile.x, GetNewHeight(), pile.z});
  }
  if (engine::GameObject* effect = _animationHandler.get()) _moneyAnimationTransform = &effect->transform();
  // The scene's bills match the money from the start, the gift's included.
  TopMoneyOrganizer();
}

void MoneyController::OnDisable() {
  // Deactivation stops the routines: the pile must not stay marked as busy.
  if (_isGetMoneyRoutineActive) ShowEffect(false);
  _isRoutineActive = false;
  _isGetMoneyRoutineActive = false;
  _routineHandler.Reset();
  _routineHandlerForGetMoney.Reset();
  // A collection cut short has paid nothing, as _earnedMoney is lowered only at its end; the stack
  // goes back to the height of the full sum.
  SetStackHeight(GetNewHeight());
  TopMoneyOrganizer();
}

float MoneyController::GetNewHeight() const {
  const int bills = BillCount();
  if (bills == 0) return kEmptyStackHeight;
  // With 10 bills and a multiplier of 3, 95 money gives 95 / 3 / 10 = 3.17, so 3 full rows.
  const float fullRows =
      std::floor(static_cast<float>(_earnedMoney) / _levelMultiplierForMoney / static_cast<float>(bills));
  return std::clamp(_moneyRowHeight * fullRows + kEmptyStackHeight, -1.0f, _maxHeight);
}

void MoneyController::TopMoneyOrganizer() {
  const int bills = BillCount();
  if (bills == 0) return;
  // The remainder is taken from the plain money, without the multiplier: 95 money on 10 bills
  // shows bills 0 to 4, and 100 shows none. The return above keeps the divisor from being 0.
  const int shown = _earnedMoney % bills;
  for (int i = 0; i < bills; ++i) {
    if (engine::GameObject* bill = _moneyObjects[static_cast<std::size_t>(i)].get()) bill->SetActive(i < shown);
  }
}

void MoneyController::MoneyEarned(int Count) {
  // A sale may arrive before Start has filled _levelManager; the shared instance then supplies the
  // profit bonus. The bonus counts per unit: 2 sales at price 5 with bonus 1 add 2 * (5 + 1) = 12.
  const LevelManager* level = _levelManager ? _levelManager.get() : LevelManager::Instance;
  const int profitUp = level ? static_cast<int>(level->PlayerProfitUp()) : 0;
  _earnedMoney += Count * (_price + profitUp);

  // The old rise aims at a height that is now out of date. The new one continues from wherever the
  // stack stands.
  if (_isRoutineActive) {
    StopCoroutine(_routineHandler);
    _isRoutineActive = false;
  }
  // A running collection takes the new money with it and sets the stack itself.
  if (_isGetMoneyRoutineActive) return;
  if (gameObject().activeInHierarchy()) {
    _routineHandler = StartCoroutine(RiseRoutine());
  } else {
    // An inactive pile runs no routines: it shows the money when it comes back.
    SetStackHeight(GetNewHeight());
    TopMoneyOrganizer();
  }
}

engine::Routine MoneyController::RiseRoutine() {
  _isRoutineActive = true;
  TopMoneyOrganizer();
  const double start = time().time();
  const float target = GetNewHeight();
  // A duration of zero or less skips the loop: the stack jumps to its target, and the division
  // below never meets a zero.
  while (_animationDuration > 0) {
    const double elapsed = time().time() - start;
    if (elapsed + kTimeTolerance >= _animationDuration) break;
    // Each frame moves a share of the way left: an easing toward the target.
    SetStackHeight(glm::mix(StackHeight(), target, Clamp01(elapsed / _animationDuration)));
    co_await engine::NextFrame();
  }
  // The easing stops short of the target, so the last step sets it exactly.
  SetStackHeight(target);
  _isRoutineActive = false;
}

void MoneyController::OnTriggerEnter(engine::Collider& other) { CollectIfPlayer(other); }

// Money that lands while the player already stands on the pile is collected too, without stepping
// off and on again.
void MoneyController::OnTriggerStay(engine::Collider& other) { CollectIfPlayer(other); }

void MoneyController::CollectIfPlayer(engine::Collider& other) {
  if (!other.gameObject().CompareTag(HumanController::kPlayerTag)) return;
  if (_earnedMoney <= 0 || _isGetMoneyRoutineActive) return;
  if (AudioController* audio = AudioController::Instance) {
    audio->PlayEffect(SoundEffectName::MoneyCollect, SoundEffectOption::Default);
  }
  // Stored before the routine starts, because FaceCollector falls back on it.
  _collector = &other.transform();
  _routineHandlerForGetMoney = StartCoroutine(GetMoneyRoutine());
}

engine::Routine MoneyController::GetMoneyRoutine() {
  if (LevelManager* level = _levelManager.get()) {
    if (level->isTutorialPhaseActive && level->TutorialCheckTargetHandler == TutorialCheckTarget::Money &&
        level->TutorialMode) {
      level->StationUnlocked();
    }
  }
  ShowEffect(true);
  _isGetMoneyRoutineActive = true;
  Haptics::Increase();
  const double start = time().time();
  const float startHeight = StackHeight();
  int amount = 0;

  while (time().time() - start + kTimeTolerance < _getMoneyAnimationDuration) {
    // Money earned while the bills fly is paid with the rest.
    amount = _earnedMoney;
    FaceCollector();
    // The factor 2 is 1 / _getMoneyAnimationDuration: the stack is half sunk at 0.25 seconds and
    // empty at 0.5. Change the two together.
    SetStackHeight(glm::mix(startHeight, kEmptyStackHeight, Clamp01((time().time() - start) * 2.0)));
    co_await engine::NextFrame();
  }

  // Without a level manager nothing can be paid: the money stays on the pile.
  if (LevelManager* level = _levelManager.get()) {
    if (UIManager* ui = UIManager::Instance) CoinFlight::Launch(*ui, transform().position(), amount);
    level->UpdatePlayerCoin(amount, PlayerCoinUpdateOption::Add, false);
    // Subtracting the paid amount instead of writing 0 keeps any money earned after the loop's
    // last reading on the pile.
    _earnedMoney -= amount;
  }
  SetStackHeight(GetNewHeight());
  TopMoneyOrganizer();
  ShowEffect(false);
  _isGetMoneyRoutineActive = false;
}

void MoneyController::FaceCollector() {
  engine::Transform* effect = _moneyAnimationTransform.get();
  if (!effect) return;
  const LevelManager* level = _levelManager.get();
  engine::Transform* player = level ? level->MainPlayer() : nullptr;
  if (!player) player = _collector.get();
  if (!player) return;
  const glm::vec3 towards = player->position() - effect->position();
  if (towards.x == 0 && towards.z == 0) return;  // straight above or below: no heading
  // The heading is measured from +z towards +x, hence x first: a player straight along +x gives 90
  // degrees, along +z gives 0.
  const float heading = glm::degrees(std::atan2(towards.x, towards.z));
  const glm::vec3 pile = transform().eulerAngles();
  effect->SetEulerAngles({pile.x, heading, pile.z});
}

void MoneyController::ShowEffect(bool shown) {
  if (engine::GameObject* effect = _animationHandler.get()) effect->SetActive(shown);
}

void MoneyController::SetStackHeight(float height) {
  engine::Transform* body = _moneyObjectTransform.get();
  if (!body) return;
  glm::vec3 position = body->position();
  position.y = height;
  body->SetPosition(position);
}

float MoneyController::StackHeight() const {
  const engine::Transform* body = _moneyObjectTransform.get();
  return body ? body->position().y : kEmptyStackHeight;
}

void MoneyController::RegisterFields(engine::FieldTable<MoneyController>& t) {
  t.Field("_moneyObjects", &MoneyController::_moneyObjects);
  t.Field("_moneyObjectTransform", &MoneyController::_moneyObjectTransform);
  t.Field("_animationHandler", &MoneyController::_animationHandler);
  t.Field("_animationDuration", &MoneyController::_animationDuration);
  t.Field("_isFirstMoney", &MoneyController::_isFirstMoney);
  // The scene can give a pile starting money; on a gift pile Start overwrites it.
  t.Field("_earnedMoney", &MoneyController::_earnedMoney);
}

ENGINE_REGISTER_COMPONENT(MoneyController)

}  // namespace pizzeria
