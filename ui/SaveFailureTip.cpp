#include "ui/SaveFailureTip.h"

#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/storage/SaveFile.h"
#include "platform/storage/Storage.h"
#include "ui/PanelTips.h"
#include "ui/UIManager.h"
#include "ui/UIUtils.h"

namespace {

// The spell of save failures the player was last told of (SaveFile::FailureSpells); 0: none.
struct ToldSpell {
  int spell = 0;
};

}  // namespace

void SaveFailureTip::Watch(UIManager& pManager) {
  mf::Engine& engine = pManager.GetEngine();
  if (mf::SaveFile* save = mf::Storage::FindSaveFile(engine))
    save->DelSaveFailed.Add(mf::Ref<mf::Object>(&pManager),
                            [](const std::string&) { SaveFailureTip::TellIfDue(); });
}

void SaveFailureTip::TellIfDue() {
  if (!mf::Engine::HasCurrent()) return;
  mf::Engine& engine = mf::Engine::Current();
  const mf::SaveFile* save = mf::Storage::FindSaveFile(engine);
  if (!save || !save->IsFailing()) return;
  ToldSpell& told = engine.Get<ToldSpell>();
  if (told.spell == save->FailureSpells()) return;
  // A scene on its way out (a save from a destruction hook) shows nothing: the next one will.
  UIManager* ui = UIManager::Instance();
  if (!ui || ui->GetGameObject().IsDestroyPending() || ui->GetGameObject().IsDestroyStarted() ||
      !ui->GetUI<PanelTips>())
    return;
  told.spell = save->FailureSpells();
  UIUtils::ShowSaveFailedTip();
}
