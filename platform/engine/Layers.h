#pragma once
// The project's physics layer table: up to 32 named layers. A mask has bit n set for layer n.
#include <string>

namespace mf {

struct Layers {
  static constexpr int kCount = 32;
  // The layer number of a name, or -1 when the table has no such layer.
  static int NameToLayer(const std::string& pName);
  // The name of a layer number, or "" when unnamed.
  static std::string LayerToName(int pLayer);
  static int Mask(int pLayer) { return pLayer >= 0 && pLayer < kCount ? (1 << pLayer) : 0; }
};

}  // namespace mf
