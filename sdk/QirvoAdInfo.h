#pragma once
// What the mediation SDK tells of a displayed advertisement, for the ad-revenue events.
#include <string>

struct QirvoAdInfo {
  // What the display earned, in US dollars.
  double revenue = 0;
  // The ad network that filled it.
  std::string networkName;
  // The unit it was shown for (a build setting: never written to analytics or a log).
  std::string adUnitIdentifier;
};
