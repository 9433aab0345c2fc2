#include "platform/services/DebugOption.h"

#include <utility>

namespace mf {

const char* ToString(DebugOptionKind pKind) {
  switch (pKind) {
    case DebugOptionKind::Integer: return "integer";
    case DebugOptionKind::TickBox: return "tick box";
    case DebugOptionKind::Action: return "action";
  }
  return "";
}

DebugOption DebugOption::Integer(std::string pCategory, std::string pLabel,
                                 std::function<int()> pGet, std::function<void(int)> pSet) {
  DebugOption o;
  o.category = std::move(pCategory);
  o.label = std::move(pLabel);
  o.kind = DebugOptionKind::Integer;
  o.getInteger = std::move(pGet);
  o.setInteger = std::move(pSet);
  return o;
}

DebugOption DebugOption::TickBox(std::string pCategory, std::string pLabel,
                                 std::function<bool()> pGet, std::function<void(bool)> pSet) {
  DebugOption o;
  o.category = std::move(pCategory);
  o.label = std::move(pLabel);
  o.kind = DebugOptionKind::TickBox;
  o.getTicked = std::move(pGet);
  o.setTicked = std::move(pSet);
  return o;
}

DebugOption DebugOption::Action(std::string pCategory, std::string pLabel,
                                std::function<void()> pPress) {
  DebugOption o;
  o.category = std::move(pCategory);
  o.label = std::move(pLabel);
  o.kind = DebugOptionKind::Action;
  o.press = std::move(pPress);
  return o;
}

}  // namespace mf
