#include "platform/engine/Layers.h"

#include <array>

namespace mf {

namespace {
// The project's layer settings. "UI" is 5 by convention; the board's three layers follow.
const std::array<const char*, Layers::kCount> kNames = {
    "Default", "", "", "", "", "UI", "", "", "BlockSlot", "SellSlot", "Ground",
};
}  // namespace

int Layers::NameToLayer(const std::string& pName) {
  if (pName.empty()) return -1;
  for (int i = 0; i < kCount; ++i)
    if (kNames[static_cast<size_t>(i)] && pName == kNames[static_cast<size_t>(i)]) return i;
  return -1;
}

std::string Layers::LayerToName(int pLayer) {
  if (pLayer < 0 || pLayer >= kCount) return "";
  const char* n = kNames[static_cast<size_t>(pLayer)];
  return n ? n : "";
}

}  // namespace mf
