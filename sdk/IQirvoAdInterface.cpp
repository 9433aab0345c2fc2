#include "sdk/IQirvoAdInterface.h"

const char* ToString(QirvoVideoStatus pStatus) {
  switch (pStatus) {
    case QirvoVideoStatus::SUCCESS: return "SUCCESS";
    case QirvoVideoStatus::FAIL: return "FAIL";
    case QirvoVideoStatus::CANCEL: return "CANCEL";
    case QirvoVideoStatus::SHOW: return "SHOW";
    case QirvoVideoStatus::CLOSE: return "CLOSE";
  }
  return "FAIL";
}
