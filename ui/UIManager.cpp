#include "ui/UIManager.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/input/Pointer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "sdk/AdsUtils.h"
#include "ui/SaveFailureTip.h"
#include "ui/UIUtils.h"

void UIManager::Initialize() {
  AdsUtils::SetNoAdsHandler(&UIUtils::ShowNoAdsTip);
  SaveFailureTip::Watch(*this);
}

void UIManager::OnStart() { SaveFailureTip::TellIfDue(); }

BasePanel* UIManager::Find(std::type_index pType, const std::function<BasePanel*()>& pSearch) {
  auto it = mUIDic.find(pType);
  // The first answer stands for the rest of the scene's life, even an empty one.
  if (it == mUIDic.end()) it = mUIDic.emplace(pType, mf::Ref<BasePanel>(pSearch())).first;
  return it->second.Get();
}

void UIManager::Open(BasePanel& pPanel) {
  pPanel.GetGameObject().SetActive(true);
  mOpenOrder.erase(std::remove_if(mOpenOrder.begin(), mOpenOrder.end(),
                                  [&](const mf::Ref<BasePanel>& r) { return r.Get() == &pPanel; }),
                   mOpenOrder.end());
  mOpenOrder.emplace_back(&pPanel);
  pPanel.OnOpen();
  // OnOpen has already run, so a stacked panel B opened inside A's OnOpen is listed first and A
  // lands above it: mUIList ends B, A while mOpenOrder ends A, B.
  if (!pPanel.IsStack) return;
  // Dead handles go too, which lets back() be used unchecked below. A panel reopened while on top
  // is taken out first, so it is not told that it lost the focus.
  mUIList.erase(
      std::remove_if(mUIList.begin(), mUIList.end(),
                     [&](const mf::Ref<BasePanel>& r) { return !r || r.Get() == &pPanel; }),
      mUIList.end());
  if (!mUIList.empty()) mUIList.back()->OnFocus(false);
  mUIList.emplace_back(&pPanel);
}

void UIManager::CloseUI(BasePanel* pBasePanel) {
  if (!pBasePanel) return;
  pBasePanel->GetGameObject().SetActive(false);
  mOpenOrder.erase(
      std::remove_if(mOpenOrder.begin(), mOpenOrder.end(),
                     [&](const mf::Ref<BasePanel>& r) { return !r || r.Get() == pBasePanel; }),
      mOpenOrder.end());
  pBasePanel->OnClose();
  if (!pBasePanel->IsStack) return;
  auto it = std::find_if(mUIList.begin(), mUIList.end(),
                         [&](const mf::Ref<BasePanel>& r) { return r.Get() == pBasePanel; });
  if (it == mUIList.end()) return;
  // Must be read before the erase, which invalidates the iterator. With A, B, C stacked, closing B
  // calls no OnFocus, while closing C gives B the focus.
  const bool wasTop = it + 1 == mUIList.end();
  mUIList.erase(it);
  if (wasTop && !mUIList.empty() && mUIList.back()) mUIList.back()->OnFocus(true);
}

mf::Canvas* UIManager::UICanvas() {
  // The flag, not the handle, marks the lookup as done, so an object without a canvas is searched
  // only once.
  if (!mUICanvasFetched) {
    mUICanvas = GetGameObject().GetComponent<mf::Canvas>();
    mUICanvasFetched = true;
  }
  return mUICanvas.Get();
}

mf::Camera* UIManager::UICamera() {
  // The game's canvas renders in screen space over everything: it has no world camera.
  return nullptr;
}

bool UIManager::IsUICovered() const { return !Stack().empty(); }

std::vector<BasePanel*> UIManager::Stack() const {
  std::vector<BasePanel*> out;
  for (const auto& r : mUIList)
    if (r) out.push_back(r.Get());
  return out;
}

std::vector<BasePanel*> UIManager::OpenPanels() const {
  std::vector<BasePanel*> out;
  // A panel whose object was deactivated without CloseUI is still listed, hence the IsOpened test.
  for (const auto& r : mOpenOrder)
    if (r && r->IsOpened()) out.push_back(r.Get());
  return out;
}

bool UIManager::IsTouchUI() { return mf::Pointer::IsOverUI(); }

std::vector<mf::GameObject*> UIManager::GetChildGobList(mf::Transform* pParent) {
  std::vector<mf::GameObject*> out;
  if (!pParent) return out;
  for (mf::Transform* child : pParent->Children()) out.push_back(&child->GetGameObject());
  return out;
}
