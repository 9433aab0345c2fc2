#pragma once
// One event as an analytics service receives it: a name, its parameters in the order they were
// given, and the local date and time it arrived.
#include <string>
#include <variant>
#include <vector>

namespace mf {

// A parameter's value: a text, or a number (the main service's revenue).
using AnalyticsValue = std::variant<std::string, double>;

struct AnalyticsParam {
  std::string key;
  AnalyticsValue value;
  bool operator==(const AnalyticsParam&) const = default;
};

struct AnalyticsEvent {
  std::string name;
  std::vector<AnalyticsParam> params;
  // The clock's local date and time when the service received it ("yyyy-MM-dd HH:mm:ss").
  std::string time;

  // The text of the parameter pKey; null when there is none or it is a number.
  const std::string* Text(const std::string& pKey) const;
  // The number of the parameter pKey; null when there is none or it is a text.
  const double* Number(const std::string& pKey) const;
};

}  // namespace mf
