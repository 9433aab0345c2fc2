#include "ui/LangText.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"
#include "ui/LanguageConfig.h"

LangText* LangText::Add(mf::Text* pText, const std::string& pKey) {
  if (!pText) return nullptr;
  LangText* lang = pText->GetGameObject().AddComponent<LangText>();
  if (lang) lang->Key = pKey;
  return lang;
}

void LangText::OnStart() {
  if (mf::Text* text = GetGameObject().GetComponent<mf::Text>())
    text->SetText(LanguageConfig::GetText(Key));
}
