#pragma once
// The scene's panel registry, on the canvas object: finds a panel of a type among its own
// descendants (inactive ones included) and caches the answer, shows and hides panels, and keeps
// the focus stack of stacked panels (bottom first). It never changes sibling order: the
// scene's hierarchy alone decides which panel draws over which.
#include <functional>
#include <map>
#include <typeindex>
#include <vector>

#include "core/base/Singletons.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "ui/BasePanel.h"

namespace mf {
class Canvas;
class Camera;
class Transform;
}  // namespace mf

class UIManager : public S_MonoSingleton<UIManager> {
 public:
  // Hands the SDK layer the no-ads tip, which it cannot reach itself (it sits below the UI), and
  // listens for saves that fail (SaveFailureTip).
  void Initialize() override;

  // The panel of type T, searched for once (the first request) and cached, even when nothing
  // was found. Neither shows it nor runs a hook.
  template <class T>
  T* GetUI() {
    return static_cast<T*>(Find(typeid(T), [this]() -> BasePanel* {
      return GetGameObject().GetComponentInChildren<T>(true);
    }));
  }
  // Activates the panel, runs OnOpen, and for a stacked panel moves it to the top of the stack
  // (telling the old top it lost the focus). Null when the scene has no such panel.
  template <class T>
  T* OpenUI() {
    T* panel = GetUI<T>();
    if (panel) Open(*panel);
    return panel;
  }
  // Deactivates the panel, runs OnClose, and takes it out of the stack; a new top is told it
  // has the focus again only when the closed panel was the top.
  void CloseUI(BasePanel* pBasePanel);
  template <class T>
  T* CloseUI() {
    T* panel = GetUI<T>();
    if (panel) CloseUI(panel);
    return panel;
  }

  mf::Canvas* UICanvas();
  // The canvas's world camera: none for this game's screen-space canvas.
  mf::Camera* UICamera();
  // True while the focus stack is not empty.
  bool IsUICovered() const;
  // The focus stack, bottom first (live panels only).
  std::vector<BasePanel*> Stack() const;
  // Every panel that is open now, in the order it was last opened (oldest first).
  std::vector<BasePanel*> OpenPanels() const;

  // The pointer is over a UI raycast target on the UI layer (false without an engine).
  static bool IsTouchUI();
  static std::vector<mf::GameObject*> GetChildGobList(mf::Transform* pParent);
  template <class T>
  static std::vector<T*> GetChildList(mf::Transform* pParent) {
    std::vector<T*> out;
    for (mf::GameObject* go : GetChildGobList(pParent)) out.push_back(go->GetComponent<T>());
    return out;
  }

 protected:
  // Once the scene's panels are built: a save failure that no tip could tell yet is told now.
  void OnStart() override;
  uint32_t HookMask() const override { return kHookStart; }

 private:
  BasePanel* Find(std::type_index pType, const std::function<BasePanel*()>& pSearch);
  void Open(BasePanel& pPanel);

  mf::Ref<mf::Canvas> mUICanvas;
  bool mUICanvasFetched = false;
  std::map<std::type_index, mf::Ref<BasePanel>> mUIDic;
  std::vector<mf::Ref<BasePanel>> mUIList;
  // Opening order, for OpenPanels (the driver's dump).
  std::vector<mf::Ref<BasePanel>> mOpenOrder;
};
