#include "ui/BasePanel.h"

#include "platform/engine/GameObject.h"
#include "ui/UIManager.h"

bool BasePanel::IsOpened() const { return GetGameObject().ActiveSelf(); }

void BasePanel::Close() {
  if (UIManager* ui = UIManager::Instance()) ui->CloseUI(this);
}
