#pragma once
// The base of every panel: an object under the game scene's canvas, inactive until opened.
// Opening and closing only toggle its object (UIManager), so a panel keeps its fields between
// openings. One-time set-up (binding buttons) belongs in OnCreate, which runs at the object's
// first activation, before the OnOpen of the first opening.
#include <functional>
#include <string>

#include "platform/engine/Component.h"

class BasePanel : public mf::Component {
 public:
  // Run by the base close hook; may be empty.
  std::function<void()> DelClose;
  // A stacked panel takes part in the focus stack; set per panel object in the scene.
  bool IsStack = true;

  // The panel's object is active itself (its own flag, not the hierarchy's).
  bool IsOpened() const;

  virtual void OnOpen() {}
  virtual void OnClose() {
    if (DelClose) DelClose();
  }
  // The focus stack's hook (not the application's focus): false when another stacked panel
  // goes over this one, true when it is the top again.
  virtual void OnFocus(bool /*pFocus*/) {}

  // UIManager::CloseUI(this).
  void Close();
};
