#pragma once
// The level's stage events for the regional analytics service: its start, and at its end the
// time it took followed by its success or failure. The level arrives as decimal text (the
// facade's NotifyGameStart and NotifyGameEnd).
#include <string>

#include "sdk/QirvoSingletonComponent.h"

class QirvoStageCommonEvent : public Qirvo::QirvoSingletonComponent<QirvoStageCommonEvent> {
 public:
  // The game clock (scaled seconds since start-up: it runs twice as fast at double speed) when
  // the current level started.
  float stageStartedTime = 0;

  void SetBeginStageTime();
  // The game-clock seconds since the level started, rounded up to a whole number.
  int GetStageDeltaTime();
  // Starts the level's clock, then "stage_start" with "stage_level".
  void StageStartEvent(const std::string& _levelId);
  // "stage_time" with "stage_level" and "time_long" (GetStageDeltaTime).
  void StageTimeEvent(const std::string& _levelId);
  // StageTimeEvent, then "stage_failure" with "stage_level".
  void StageFailureEvent(const std::string& _levelId);
  // StageTimeEvent, then "stage_success" with "stage_level".
  void StageSuccessEvent(const std::string& _levelId);

 protected:
  uint32_t HookMask() const override { return 0; }

 private:
  float GameClock() const;
};
