#include "ui/UIUtils.h"

#include <charconv>
#include <cstdint>
#include <system_error>

#include "platform/engine/CharConv.h"
#include "platform/engine/Log.h"
#include "platform/ui/Button.h"
#include "ui/LanguageConfig.h"
#include "ui/PanelTips.h"
#include "ui/PanelTopBar.h"
#include "ui/UIManager.h"

namespace {

// The scene's top bar when there is one: coin helpers run from places (a sale, a debug option)
// that may be reached in a scene without panels.
PanelTopBar* TopBar() {
  UIManager* ui = UIManager::Instance();
  return ui ? ui->GetUI<PanelTopBar>() : nullptr;
}

// pX (> 0) with one decimal, the half rounded up. The digits are those of the float as it
// reads (the shortest decimal that reads back as the same float), so 2.35 (2.3499999 in
// binary) shows 2.4 as it was meant, and a tie such as 12.25 goes up, not to the even digit.
std::string OneDecimal(float pX) {
  char buf[64];
  auto res = mf::ToChars(buf, buf + sizeof buf, pX, std::chars_format::fixed);
  if (res.ec != std::errc()) return "0.0";
  std::string digits(buf, res.ptr);
  std::string whole = digits, frac;
  if (auto dot = digits.find('.'); dot != std::string::npos) {
    whole = digits.substr(0, dot);
    frac = digits.substr(dot + 1);
  }
  int tenth = frac.empty() ? 0 : frac[0] - '0';
  const bool up = frac.size() > 1 && frac[1] >= '5';
  if (up && ++tenth == 10) {
    tenth = 0;
    // Carry into the whole part, digit by digit from the right.
    int i = static_cast<int>(whole.size()) - 1;
    for (; i >= 0; --i) {
      if (whole[i] != '9') {
        ++whole[i];
        break;
      }
      whole[i] = '0';
    }
    if (i < 0) whole.insert(whole.begin(), '1');
  }
  return whole + "." + static_cast<char>('0' + tenth);
}

}  // namespace

void UIUtils::BindBtn(mf::Button* pBtn, std::function<void()> pDel, AudioClipType pSound) {
  // Both listeners belong to the button: they go with it, and a sound bound to a destroyed
  // button never plays.
  BindBtn(pBtn, mf::Ref<mf::Object>(pBtn), std::move(pDel), pSound);
}

void UIUtils::BindBtn(mf::Button* pBtn, mf::Ref<mf::Object> pOwner, std::function<void()> pDel,
                      AudioClipType /*pSound*/) {
  if (!pBtn) {
    mf::Log::Warning("UIUtils::BindBtn: no button to bind");
    return;
  }
  if (pDel) pBtn->AddListener(std::move(pOwner), std::move(pDel));
  pBtn->AddListener(mf::Ref<mf::Object>(pBtn), [] {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(AudioClipType::Click, 1);
  });
}

void UIUtils::ShowTips(const std::string& pTips) {
  UIManager* ui = UIManager::Instance();
  if (!ui) return;
  if (PanelTips* tips = ui->OpenUI<PanelTips>()) tips->ShowTips(pTips);
}

void UIUtils::ShowNoAdsTip() { ShowTips(LanguageConfig::GetText("NoAdsTip")); }

void UIUtils::ShowSaveFailedTip() { ShowTips(LanguageConfig::GetText("SaveFailedTip")); }

void UIUtils::FlyCoin(mf::Vec3 pPos, int pAdd) {
  if (PanelTopBar* bar = TopBar()) bar->FlyCoin(pPos, pAdd);
}

void UIUtils::DropCoin(int pDelta) {
  // -INT_MIN does not exist; the largest loss the counter can show stands in for it.
  if (PanelTopBar* bar = TopBar()) bar->PopCoin(pDelta == INT32_MIN ? INT32_MAX : -pDelta);
}

void UIUtils::RefreshCoin() {
  if (PanelTopBar* bar = TopBar()) bar->RefreshCoin();
}

std::string UIUtils::NumForShort(int pNum) {
  int unit = 0;
  const char* suffix = "";
  if (pNum >= BILLION) {
    unit = BILLION;
    suffix = "B";
  } else if (pNum >= MILLION) {
    unit = MILLION;
    suffix = "M";
  } else if (pNum >= 10000) {
    unit = THOUSAND;
    suffix = "K";
  } else {
    return std::to_string(pNum);
  }
  // Single precision on purpose: the short form is what a float makes of the number, so
  // 3,100,000 (3.0999999 as a float) shows 3M, as the counter always has.
  const float x = static_cast<float>(pNum) / static_cast<float>(unit);
  const float t = static_cast<float>(static_cast<int>(x));
  if (x - t >= 0.1f) return OneDecimal(x) + suffix;
  return std::to_string(static_cast<int>(t)) + suffix;
}
