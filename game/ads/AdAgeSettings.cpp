#include "game/ads/AdAgeSettings.h"

namespace pizzeria {

AdAgeSettings AdAgeSettings::ForAge(float age) {
  AdAgeSettings s;
  // Consent bands: adults consent; teens up to 18 do not but are not treated as
  // children; 12 and under are children for every partner.
  s.userConsent = age > 18;
  s.ageRestrictedUser = age <= 12;
  s.privacyConsent = age > 12;
  s.optedIn = age > 12;
  // Rating bands: exactly 18 is rated MA although it falls in the teen consent band.
  if (age <= 7) {
    s.maxContentRating = "G";
    s.childDirected = true;
  } else if (age <= 12) {
    s.maxContentRating = "PG";
    s.childDirected = true;
  } else if (age < 18) {
    s.maxContentRating = "T";
    s.underAgeOfConsent = true;
  } else {
    s.maxContentRating = "MA";
  }
  return s;
}

}  // namespace pizzeria
