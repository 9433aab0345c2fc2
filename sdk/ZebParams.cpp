/*
 * Holds the parameters' local defaults as two tables, built on first use and then shared by
 * reference, and renders a value as text, the form that RemoteServiceTool's typed reads parse.
 */
#include "sdk/ZebParams.h"

std::string ParamValueToString(const ParamValue& pValue) {
  if (const int* i = std::get_if<int>(&pValue)) return std::to_string(*i);
  return std::get<std::string>(pValue);
}

const ParamTable& ZebParams::Table() {
  static const ParamTable t = {
      {"UserGroup", std::string("Default")},
      {"AutoMergeOpenLv", 20},
      {"AutoMergeAddCount", 20},
      {"SellWarningLevel", 4},
  };
  return t;
}

const ParamTable& QirvoInnerParams::Table() {
  static const ParamTable t = {
      {"NewUserRVCount", 6},
      {"NewUserAdsCount", 10},
      {"NewUserPassXLevel", 15},
      {"IsShowAuthView", 1},
  };
  return t;
}
