#pragma once
// The first-day state of the new-user milestones: whether new-user counting is still open in
// this launch, decided once per launch from the days the app has run on (day-of-year flags
// under "Qirvo_"), and the first launch's time.
#include "platform/engine/DateTime.h"
#include "sdk/QirvoSingletonComponent.h"

class QirvoUtilsInner : public Qirvo::QirvoSingletonComponent<QirvoUtilsInner> {
 public:
  // Whether new-user counting is open in this launch; false until Check2DaysLogin runs.
  bool isFirstDayLogin = false;

  // Counts this launch's day (at most two distinct days are counted) and decides
  // isFirstDayLogin: open on the install day and on any later day until two days are counted;
  // the day right after the install day closes it and sends "next_day_login".
  void Check2DaysLogin();
  // Stores the clock's date and time under "FirstLoginTime" at the first launch only.
  void SaveFirstLoginTime();

  // pDate's day of the year: 1 for the 1st of January, 37 for the 6th of February.
  static int DayOfYear(mf::DateTime pDate);

 protected:
  uint32_t HookMask() const override { return 0; }
};
