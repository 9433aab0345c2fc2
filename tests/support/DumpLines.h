#pragma once
// The driver's `dump` lines in a run's output, parsed: every line that starts a JSON object (a
// line that fails to parse comes back as a discarded value, so a test sees it is not an object).
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace mf::test {

inline std::vector<nlohmann::json> DumpLines(const std::string& pOut) {
  std::vector<nlohmann::json> dumps;
  std::istringstream in(pOut);
  for (std::string line; std::getline(in, line);)
    if (!line.empty() && line[0] == '{')
      dumps.push_back(nlohmann::json::parse(line, nullptr, false));
  return dumps;
}

}  // namespace mf::test
