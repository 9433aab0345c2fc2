#pragma once
// The physics layer table: up to 32 named layers. A mask has bit n set for layer n. The engine
// names only the layers it needs itself ("Default" 0, "UI" 5); the game's content names its own
// for each engine (Register), so the table is the current engine's, in its home.
#include <array>
#include <string>

namespace mf {

struct Layers {
  static constexpr int kCount = 32;
  // Names pLayer for the current engine. Refused, with an error line, for a layer outside the
  // table, an empty name, a layer named otherwise already or a name already on another layer;
  // naming a layer again with its own name does nothing and succeeds.
  static bool Register(int pLayer, const std::string& pName);
  // The layer number of a name, or -1 when the table has no such layer. Without an engine, the
  // engine's own names only.
  static int NameToLayer(const std::string& pName);
  // The name of a layer number, or "" when unnamed.
  static std::string LayerToName(int pLayer);
  static int Mask(int pLayer) { return pLayer >= 0 && pLayer < kCount ? (1 << pLayer) : 0; }
};

// One engine's layer names (in its home).
struct LayerTable {
  std::array<std::string, Layers::kCount> names = {"Default", "", "", "", "", "UI"};
};

}  // namespace mf
