#pragma once
// What the UI ray cast needs to know of each object, kept up to date by the widgets
// themselves: its graphics, fade groups, masks and canvases that are in effect (between their
// enable and disable hooks, so enabled and on an active object). A walk of a canvas's tree
// then costs one look-up per object instead of a type test per component. One per engine,
// in the engine's home.
#include <unordered_map>
#include <vector>

namespace mf {

class Canvas;
class CanvasGroup;
class Component;
class GameObject;
class Graphic;

class UiIndex {
 public:
  struct Parts {
    std::vector<Graphic*> graphics;  // in the object's component order (the drawing order)
    std::vector<CanvasGroup*> groups;
    int masks = 0;
    int canvases = 0;
  };
  // The parts of pObject, or null when it has none in effect.
  const Parts* Find(const GameObject& pObject) const {
    auto it = mParts.find(&pObject);
    return it == mParts.end() ? nullptr : &it->second;
  }

  void AddGraphic(Graphic* pGraphic);
  void RemoveGraphic(Graphic* pGraphic);
  void AddGroup(CanvasGroup* pGroup);
  void RemoveGroup(CanvasGroup* pGroup);
  void AddMask(const GameObject& pObject) { ++mParts[&pObject].masks; }
  void RemoveMask(const GameObject& pObject) { Drop(pObject, &Parts::masks); }
  void AddCanvas(const GameObject& pObject) { ++mParts[&pObject].canvases; }
  void RemoveCanvas(const GameObject& pObject) { Drop(pObject, &Parts::canvases); }

 private:
  void Drop(const GameObject& pObject, int Parts::*pCount);
  void EraseIfEmpty(const GameObject& pObject);
  std::unordered_map<const GameObject*, Parts> mParts;
};

}  // namespace mf
