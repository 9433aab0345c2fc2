#pragma once
// One line of the debug console: a label under a category, and what it is. A value is an
// integer field or a tick box, read through its getter and written through its setter; an
// action is a button that is pressed. The console shows the label and category as they stand.
#include <functional>
#include <string>

namespace mf {

enum class DebugOptionKind { Integer, TickBox, Action };

// "integer", "tick box", "action": how the driver and the console's messages name a kind.
const char* ToString(DebugOptionKind pKind);

struct DebugOption {
  std::string category;
  std::string label;
  DebugOptionKind kind = DebugOptionKind::Action;
  // Only the pair of the option's kind is set.
  std::function<int()> getInteger;
  std::function<void(int)> setInteger;
  std::function<bool()> getTicked;
  std::function<void(bool)> setTicked;
  std::function<void()> press;

  static DebugOption Integer(std::string pCategory, std::string pLabel, std::function<int()> pGet,
                             std::function<void(int)> pSet);
  static DebugOption TickBox(std::string pCategory, std::string pLabel, std::function<bool()> pGet,
                             std::function<void(bool)> pSet);
  static DebugOption Action(std::string pCategory, std::string pLabel,
                            std::function<void()> pPress);
};

}  // namespace mf
