#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace pizzeria {

// Every key of a language package, in declaration order.
#define PIZZERIA_LANGUAGE_KEYS(KEY)       \
  KEY(DEFAULT)                            \
  KEY(AD_LOADING)                         \
  KEY(AD_ERROR)                           \
  KEY(AD_FIRST_LOADING_MESSAGE)           \
  KEY(PLAYER)                             \
  KEY(STAFF)                              \
  KEY(SPEED)                              \
  KEY(CAPACITY)                           \
  KEY(PROFIT_UP)                          \
  KEY(FREE)                               \
  KEY(MAX)                                \
  KEY(HIRING)                             \
  KEY(SETTINGS)                           \
  KEY(SOUND)                              \
  KEY(MUSIC)                              \
  KEY(HAPTIC)                             \
  KEY(PRIVACY_POLICY)                     \
  KEY(MAP_SCREEN_TITLE)                   \
  KEY(ENTER)                              \
  KEY(GET)                                \
  KEY(LOADING)                            \
  KEY(NEXT)                               \
  KEY(YOU_ARE_HERE)                       \
  KEY(CLOSE)                              \
  KEY(COMPLETED)                          \
  KEY(NO_THANKS)                          \
  KEY(JETPACK)                            \
  KEY(COURIER)                            \
  KEY(JETPACK_DEFINITION)                 \
  KEY(CAPACITY_DEFINITION)                \
  KEY(COURIER_DEFINITION)                 \
  KEY(CLAIM)                              \
  KEY(ATM)                                \
  KEY(ATM_DEFINITION)                     \
  KEY(NEW_SHOP)                           \
  KEY(EARNED_MONEY)                       \
  KEY(GET_X2)                             \
  KEY(NEW)                                \
  KEY(OFFLINE_REWARD)                     \
  KEY(CONFIRM)                            \
  KEY(PLEASE_SET_YOUR_AGE)                \
  KEY(TUTORIAL_PICKUP_MONEY)              \
  KEY(TUTORIAL_CREATE_DOOR)               \
  KEY(TUTORIAL_CREATE_TABLE)              \
  KEY(TUTORIAL_CREATE_KITCHEN)            \
  KEY(TUTORIAL_CREATE_CASHDESK)           \
  KEY(TUTORIAL_PICK_UP_PIZZA)             \
  KEY(TUTORIAL_PUT_ON_COUNTER)            \
  KEY(TUTORIAL_SELL_PIZZA)                \
  KEY(TUTORIAL_CLEAN_TABLE)               \
  KEY(TUTORIAL_HIRE_CASHIER)              \
  KEY(TUTORIAL_THROW_GARBAGE)             \
  KEY(TUTORIAL_CREATE_TABLE2)             \
  KEY(TUTORIAL_OPEN_STAFFROOM)            \
  KEY(TUTORIAL_OPEN_UPGRADEROOM)          \
  KEY(TUTORIAL_CREATE_PACKAGEDESK)        \
  KEY(TUTORIAL_OPEN_CONEDESK)             \
  KEY(TUTORIAL_OPEN_SOUFFLE)              \
  KEY(TUTORIAL_OPEN_ICECREAM_CASHDESK)    \
  KEY(TUTORIAL_OPEN_SOUFFLE_CASHDESK)     \
  KEY(TUTORIAL_CREATE_DRIVETHRU)          \
  KEY(TUTORIAL_PICK_UP_PIZZA2)            \
  KEY(TUTORIAL_PUT_ON_PACKAGE_TABLE)      \
  KEY(TUTORIAL_PICK_UP_PIZZA_PACKAGE)     \
  KEY(TUTORIAL_PUT_ON_DRIVE_THRU_COUNTER) \
  KEY(TUTORIAL_SELL_PIZZA2)               \
  KEY(TUTORIAL_UNLOCK_DRINK_STATION)      \
  KEY(ACHIEVEMENTS)                       \
  KEY(ACHIEVEMENT_UNLOCKED)               \
  KEY(ACHIEVEMENT_SELL100)                \
  KEY(ACHIEVEMENT_SELL10000)              \
  KEY(ACHIEVEMENT_SELL100000)             \
  KEY(ACHIEVEMENT_MILLIONAIRE)            \
  KEY(ACHIEVEMENT_LIKEABEE)               \
  KEY(ACHIEVEMENT_WELCOME)                \
  KEY(ACHIEVEMENT_ANICEDAY)               \
  KEY(ACHIEVEMENT_PIZZACHAIN)             \
  KEY(REVIEW_TITLE)                       \
  KEY(REVIEW_TEXT)                        \
  KEY(NOT_NOW)

// The texts of one language: one member per key, named exactly as the key, without
// a text until a package gives one.
class LanguageModel {
 public:
#define PIZZERIA_LANGUAGE_MEMBER(name) std::optional<std::string> name;
  PIZZERIA_LANGUAGE_KEYS(PIZZERIA_LANGUAGE_MEMBER)
#undef PIZZERIA_LANGUAGE_MEMBER

  struct Key {
    std::string_view name;
    std::optional<std::string> LanguageModel::*member;
  };
  // The keys in declaration order.
  static std::span<const Key> Keys();

  // The text of a key. "null" when the key is not one of the model's or the
  // package gives it no text. The result is a copy: writing to it changes nothing.
  std::string operator[](std::string_view key) const;
  // A missing key pointer cannot be looked up: the failure goes to the debug log
  // as a warning and the text is empty.
  std::string operator[](const char* key) const;

  // Reads a package: a JSON object whose members named like a key give that key's
  // text. Other members are ignored, a key without a member (or with null) stays
  // without a text, and a member that is not a string is reported as a warning
  // naming `source` and the member, and gives no text. Returns nothing, with the
  // reason in `error`, when the text is not a JSON object.
  static std::optional<LanguageModel> Parse(std::string_view text, const std::string& source, std::string& error);
};

}  // namespace pizzeria
