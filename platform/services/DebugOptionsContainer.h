#pragma once
// What the debug console lists: an object that declares debug options. The game's options
// container registers itself with its engine's console when the console starts (and leaves it
// when it goes); the console draws every registered container's options, and the automation
// driver reaches the same options by label.
#include <string>
#include <vector>

#include "platform/services/DebugOption.h"

namespace mf {

class DebugOptionsContainer {
 public:
  virtual ~DebugOptionsContainer() = default;
  // The options in the order the container declares them; the list does not change.
  virtual const std::vector<DebugOption>& Options() const = 0;
  // The option with that label exactly, or null.
  const DebugOption* Find(const std::string& pLabel) const {
    for (const DebugOption& o : Options())
      if (o.label == pLabel) return &o;
    return nullptr;
  }
};

}  // namespace mf
