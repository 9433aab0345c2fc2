#pragma once
// The local defaults of the remote parameters: the game's own (ZebParams) and the SDK layer's
// (QirvoInnerParams), each in its key enumeration's order.
#include <string>
#include <utility>
#include <variant>
#include <vector>

enum class ZebParamKey { UserGroup, AutoMergeOpenLv, AutoMergeAddCount, SellWarningLevel };
enum class QirvoInnerParamKey {
  NewUserRVCount,
  NewUserAdsCount,
  NewUserPassXLevel,
  IsShowAuthView
};

// A default is a 32-bit integer or a text.
using ParamValue = std::variant<int, std::string>;
using ParamTable = std::vector<std::pair<std::string, ParamValue>>;

std::string ParamValueToString(const ParamValue& pValue);

struct ZebParams {
  static const ParamTable& Table();
};

struct QirvoInnerParams {
  static const ParamTable& Table();
};
