#include "platform/ui/UiIndex.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

namespace mf {

namespace {
size_t IndexOnObject(const Component* pComponent) {
  const auto& all = pComponent->GetGameObject().Components();
  for (size_t i = 0; i < all.size(); ++i)
    if (all[i].get() == pComponent) return i;
  return all.size();
}
}  // namespace

void UiIndex::AddGraphic(Graphic* pGraphic) {
  auto& list = mParts[&pGraphic->GetGameObject()].graphics;
  if (std::find(list.begin(), list.end(), pGraphic) != list.end()) return;
  // Components keep their order on an object (they are only appended), so the place by index
  // stays right however the graphics are enabled and disabled later.
  const size_t index = IndexOnObject(pGraphic);
  // Stops at the first graphic that comes later on the object: with components 1 and 4 listed,
  // component 2 goes in before 4.
  auto at = std::find_if(list.begin(), list.end(),
                         [&](const Graphic* g) { return IndexOnObject(g) > index; });
  list.insert(at, pGraphic);
}

void UiIndex::RemoveGraphic(Graphic* pGraphic) {
  const GameObject& object = pGraphic->GetGameObject();
  auto it = mParts.find(&object);
  if (it == mParts.end()) return;
  std::erase(it->second.graphics, pGraphic);
  EraseIfEmpty(object);
}

void UiIndex::AddGroup(CanvasGroup* pGroup) {
  auto& list = mParts[&pGroup->GetGameObject()].groups;
  if (std::find(list.begin(), list.end(), pGroup) == list.end()) list.push_back(pGroup);
}

void UiIndex::RemoveGroup(CanvasGroup* pGroup) {
  const GameObject& object = pGroup->GetGameObject();
  auto it = mParts.find(&object);
  if (it == mParts.end()) return;
  std::erase(it->second.groups, pGroup);
  EraseIfEmpty(object);
}

// pCount picks the counter, masks or canvases; an unmatched removal leaves it at zero.
void UiIndex::Drop(const GameObject& pObject, int Parts::*pCount) {
  auto it = mParts.find(&pObject);
  if (it == mParts.end()) return;
  int& count = it->second.*pCount;
  if (count > 0) --count;
  EraseIfEmpty(pObject);
}

// Callers do this last, since erasing the entry invalidates their iterator and references into it.
void UiIndex::EraseIfEmpty(const GameObject& pObject) {
  auto it = mParts.find(&pObject);
  if (it == mParts.end()) return;
  const Parts& p = it->second;
  if (p.graphics.empty() && p.groups.empty() && p.masks == 0 && p.canvases == 0) mParts.erase(it);
}

}  // namespace mf
