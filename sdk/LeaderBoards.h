#pragma once
// The leaderboard service. The game shows no leaderboard and reports no score, so the surface
// is kept for the platforms that would have one and every operation does nothing.
#include <cstdint>
#include <string>

#include "sdk/QirvoSingletonComponent.h"

class LeaderBoards : public Qirvo::QirvoSingletonComponent<LeaderBoards> {
 public:
  bool isAuthenticatedToGameCenter = false;

  void init() {}
  void AuthenticateToGameCenter() {}
  void ReportScore(long /*score*/, const std::string& /*leaderboardID*/) {}
  void ShowLeaderboard() {}

 protected:
  uint32_t HookMask() const override { return 0; }
};
