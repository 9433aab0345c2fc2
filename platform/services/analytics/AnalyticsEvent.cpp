#include "platform/services/analytics/AnalyticsEvent.h"

namespace mf {

const std::string* AnalyticsEvent::Text(const std::string& pKey) const {
  for (const AnalyticsParam& p : params)
    if (p.key == pKey) return std::get_if<std::string>(&p.value);
  return nullptr;
}

const double* AnalyticsEvent::Number(const std::string& pKey) const {
  for (const AnalyticsParam& p : params)
    if (p.key == pKey) return std::get_if<double>(&p.value);
  return nullptr;
}

}  // namespace mf
