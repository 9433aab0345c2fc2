#include "platform/engine/Layers.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace mf {

namespace {
// The names without an engine: the engine's own, which no run can change.
const LayerTable kEngineNames;

const LayerTable& Table() {
  return Engine::HasCurrent() ? Engine::Current().Get<LayerTable>() : kEngineNames;
}
}  // namespace

bool Layers::Register(int pLayer, const std::string& pName) {
  const std::string what =
      "layers: refused to name layer " + std::to_string(pLayer) + " \"" + pName + "\": ";
  if (pLayer < 0 || pLayer >= kCount) {
    Log::Error(what + "the table has layers 0 to " + std::to_string(kCount - 1));
    return false;
  }
  if (pName.empty()) {
    Log::Error(what + "a layer's name cannot be empty");
    return false;
  }
  LayerTable& table = Engine::Current().Get<LayerTable>();
  std::string& slot = table.names[static_cast<size_t>(pLayer)];
  if (slot == pName) return true;
  if (!slot.empty()) {
    Log::Error(what + "it is \"" + slot + "\" already");
    return false;
  }
  if (const int other = NameToLayer(pName); other >= 0) {
    Log::Error(what + "the name is layer " + std::to_string(other) + "'s already");
    return false;
  }
  slot = pName;
  return true;
}

int Layers::NameToLayer(const std::string& pName) {
  if (pName.empty()) return -1;
  const LayerTable& table = Table();
  for (int i = 0; i < kCount; ++i)
    if (table.names[static_cast<size_t>(i)] == pName) return i;
  return -1;
}

std::string Layers::LayerToName(int pLayer) {
  if (pLayer < 0 || pLayer >= kCount) return "";
  return Table().names[static_cast<size_t>(pLayer)];
}

}  // namespace mf
