#pragma once

#include <string>

namespace pizzeria {

// What the network is told about the player from the age they gave: the highest
// content rating, the child-directed and under-age-of-consent treatment, and the
// consent passed to partner networks.
struct AdAgeSettings {
  std::string maxContentRating;  // "G", "PG", "T" or "MA"
  bool childDirected = false;
  bool underAgeOfConsent = false;
  bool userConsent = false;  // partners with a consent flag
  bool ageRestrictedUser = false;
  bool privacyConsent = false;  // "gdpr.consent", "privacy.consent", "privacy.useroveragelimit"
  bool optedIn = false;         // consent and do-not-sell status

  static AdAgeSettings ForAge(float age);
};

}  // namespace pizzeria
