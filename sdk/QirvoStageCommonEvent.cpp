#include "sdk/QirvoStageCommonEvent.h"

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "sdk/QirvoAnalyticsManager.h"
#include "sdk/StaticStringsEvent.h"

float QirvoStageCommonEvent::GameClock() const {
  return static_cast<float>(GetEngine().GetTime().time);
}

void QirvoStageCommonEvent::SetBeginStageTime() { stageStartedTime = GameClock(); }

int QirvoStageCommonEvent::GetStageDeltaTime() {
  mf::Log::Info("获取一关的时间间隔");
  return static_cast<int>(std::ceil(GameClock() - stageStartedTime));
}

void QirvoStageCommonEvent::StageStartEvent(const std::string& _levelId) {
  SetBeginStageTime();
  QirvoAnalyticsManager::Instance()->LogEventRegional(StaticStringsEvent::kStageStart,
                                                      StaticStringsEvent::kStageLevel, _levelId);
}

void QirvoStageCommonEvent::StageTimeEvent(const std::string& _levelId) {
  const int seconds = GetStageDeltaTime();
  QirvoAnalyticsManager::Instance()->LogEventRegional(
      StaticStringsEvent::kStageTime, StaticStringsEvent::kStageLevel, _levelId,
      StaticStringsEvent::kTimeLong, std::to_string(seconds));
}

void QirvoStageCommonEvent::StageFailureEvent(const std::string& _levelId) {
  StageTimeEvent(_levelId);
  QirvoAnalyticsManager::Instance()->LogEventRegional(StaticStringsEvent::kStageFailure,
                                                      StaticStringsEvent::kStageLevel, _levelId);
}

void QirvoStageCommonEvent::StageSuccessEvent(const std::string& _levelId) {
  StageTimeEvent(_levelId);
  QirvoAnalyticsManager::Instance()->LogEventRegional(StaticStringsEvent::kStageSuccess,
                                                      StaticStringsEvent::kStageLevel, _levelId);
}
