#include "platform/backend/desktop/DebugOptionsView.h"

#include <imgui.h>

#include <vector>

#include "platform/services/DebugConsole.h"
#include "platform/services/DebugOptionsContainer.h"

namespace mf::desktop {

namespace {

constexpr float kNumberFieldWidth = 140.0f;

std::vector<const DebugOption*> AllOptions(const DebugConsole& pConsole) {
  std::vector<const DebugOption*> all;
  for (const DebugOptionsContainer* c : pConsole.Containers())
    for (const DebugOption& o : c->Options()) all.push_back(&o);
  return all;
}

void DrawValue(const DebugOption& pOption) {
  if (pOption.kind == DebugOptionKind::Integer) {
    int value = pOption.getInteger ? pOption.getInteger() : 0;
    ImGui::SetNextItemWidth(kNumberFieldWidth);
    // Set once the number is typed in: setting the level on every keystroke would reload the
    // game at each digit.
    if (ImGui::InputInt(pOption.label.c_str(), &value, 0, 0,
                        ImGuiInputTextFlags_EnterReturnsTrue) &&
        pOption.setInteger)
      pOption.setInteger(value);
  } else {
    bool ticked = pOption.getTicked && pOption.getTicked();
    if (ImGui::Checkbox(pOption.label.c_str(), &ticked) && pOption.setTicked)
      pOption.setTicked(ticked);
  }
}

// The category's options; consecutive buttons share a line while they fit.
void DrawCategory(const std::vector<const DebugOption*>& pOptions) {
  const ImGuiStyle& style = ImGui::GetStyle();
  const float right = ImGui::GetWindowPos().x + ImGui::GetWindowContentRegionMax().x;
  bool afterButton = false;
  for (size_t i = 0; i < pOptions.size(); ++i) {
    const DebugOption& o = *pOptions[i];
    ImGui::PushID(static_cast<int>(i));
    if (o.kind != DebugOptionKind::Action) {
      afterButton = false;
      DrawValue(o);
    } else {
      const float width = ImGui::CalcTextSize(o.label.c_str()).x + style.FramePadding.x * 2;
      if (afterButton && ImGui::GetItemRectMax().x + style.ItemSpacing.x + width <= right)
        ImGui::SameLine();
      if (ImGui::Button(o.label.c_str()) && o.press) o.press();
      afterButton = true;
    }
    ImGui::PopID();
  }
}

}  // namespace

void DebugOptionsView::Draw(const DebugConsole& pConsole) {
  const std::vector<const DebugOption*> all = AllOptions(pConsole);
  if (all.empty()) return;
  ImGui::Separator();
  std::vector<std::string> categories;
  for (const DebugOption* o : all) {
    bool known = false;
    for (const std::string& c : categories) known = known || c == o->category;
    if (!known) categories.push_back(o->category);
  }
  for (const std::string& category : categories) {
    if (!ImGui::CollapsingHeader(category.c_str(), ImGuiTreeNodeFlags_DefaultOpen)) continue;
    std::vector<const DebugOption*> inCategory;
    for (const DebugOption* o : all)
      if (o->category == category) inCategory.push_back(o);
    ImGui::PushID(category.c_str());
    DrawCategory(inCategory);
    ImGui::PopID();
  }
}

std::string DebugOptionsView::Text(const DebugConsole& pConsole) {
  std::string text;
  for (const DebugOption* o : AllOptions(pConsole)) text += o->category + o->label;
  return text;
}

}  // namespace mf::desktop
