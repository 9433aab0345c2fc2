#include "platform/backend/desktop/ImGuiLayer.h"

#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <cstdio>

#include "platform/engine/Log.h"

namespace mf::desktop {

namespace {
constexpr float kFontSize = 18.0f;
// ImGui's characters are 16 bits wide: the basic multilingual plane.
constexpr uint32_t kBasicPlane = 0x10000;
static_assert(sizeof(ImWchar) == sizeof(uint16_t));
// The console window's first size, in window units: room for the options of one category or
// two beside the game.
constexpr float kConsoleWidth = 470.0f;
constexpr float kConsoleHeight = 560.0f;
}  // namespace

ImGuiLayer::~ImGuiLayer() { Shutdown(); }

bool ImGuiLayer::Init(SDL_Window* pWindow, SDL_GLContext pContext, const std::string& pFontPath,
                      std::string* pError) {
  Shutdown();
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  // No imgui.ini in whatever folder the game was started from.
  io.IniFilename = nullptr;
  ImGui::StyleColorsDark();
  mFontPath = pFontPath;
  mCovered.assign(kBasicPlane, false);
  mWarned.assign(kBasicPlane, false);
  mNeededText.clear();
  mNeedsCheck = false;
  if (!mFontPath.empty()) {
    const ImWchar* common = io.Fonts->GetGlyphRangesChineseSimplifiedCommon();
    for (const ImWchar* r = common; r[0]; r += 2)
      for (uint32_t c = r[0]; c <= r[1]; ++c) mCovered[c] = true;
    BuildFont();
  }
  if (!ImGui_ImplSDL2_InitForOpenGL(pWindow, pContext)) {
    if (pError) *pError = "ImGui's SDL2 backend did not start";
    ImGui::DestroyContext();
    return false;
  }
#if defined(__EMSCRIPTEN__)
  constexpr const char* kGlslVersion = "#version 300 es";
#else
  constexpr const char* kGlslVersion = "#version 330 core";
#endif
  if (!ImGui_ImplOpenGL3_Init(kGlslVersion)) {
    if (pError) *pError = "ImGui's OpenGL 3 backend did not start";
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
    return false;
  }
  // Made now rather than at the first frame, so that a font built again later replaces the
  // texture instead of racing the first frame for it.
  ImGui_ImplOpenGL3_CreateDeviceObjects();
  mReady = true;
  return true;
}

void ImGuiLayer::BuildFont() {
  ImGuiIO& io = ImGui::GetIO();
  ImFontGlyphRangesBuilder builder;
  for (uint32_t c = 1; c < kBasicPlane; ++c)
    if (mCovered[c]) builder.AddChar(static_cast<ImWchar>(c));
  ImVector<ImWchar> ranges;
  builder.BuildRanges(&ranges);
  mRanges.assign(ranges.begin(), ranges.end());
  io.Fonts->Clear();
  ImFontConfig cfg;
  // Chinese needs thousands of glyphs; without horizontal oversampling the atlas stays small.
  cfg.OversampleH = 1;
  cfg.OversampleV = 1;
  cfg.PixelSnapH = true;
  if (!io.Fonts->AddFontFromFileTTF(mFontPath.c_str(), kFontSize, &cfg,
                                    reinterpret_cast<const ImWchar*>(mRanges.data()))) {
    Log::Warning("debug console: font \"" + mFontPath +
                 "\" could not be used; Chinese labels will not show");
    io.Fonts->Clear();
    io.Fonts->AddFontDefault();
    mFontPath.clear();
  }
}

void ImGuiLayer::NeedGlyphs(const std::string& pUtf8) {
  if (!mReady || mFontPath.empty() || pUtf8 == mNeededText) return;
  mNeededText = pUtf8;
  mNeedsCheck = true;
}

void ImGuiLayer::ApplyNeededGlyphs() {
  if (!mNeedsCheck) return;
  mNeedsCheck = false;
  ImFontGlyphRangesBuilder asked;
  asked.AddText(mNeededText.c_str());
  bool grew = false;
  for (uint32_t c = 1; c < kBasicPlane; ++c)
    if (asked.GetBit(c) && !mCovered[c]) {
      mCovered[c] = true;
      grew = true;
    }
  if (grew) {
    BuildFont();
    ImGui_ImplOpenGL3_DestroyFontsTexture();
    ImGui_ImplOpenGL3_CreateFontsTexture();
  }
  ImGuiIO& io = ImGui::GetIO();
  if (mFontPath.empty() || io.Fonts->Fonts.empty()) return;
  const ImFont* font = io.Fonts->Fonts[0];
  for (uint32_t c = 1; c < kBasicPlane; ++c) {
    if (!asked.GetBit(c) || c < 0x20 || mWarned[c]) continue;
    if (font->FindGlyphNoFallback(static_cast<ImWchar>(c))) continue;
    mWarned[c] = true;
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
    Log::Warning(std::string("debug console: the font \"") + mFontPath + "\" has no glyph for " +
                 code + "; it shows as a box");
  }
}

void ImGuiLayer::Shutdown() {
  if (!mReady) return;
  if (mInFrame) ImGui::EndFrame();
  mInFrame = false;
  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
  mReady = false;
}

void ImGuiLayer::ProcessEvent(const SDL_Event& pEvent) {
  if (mReady) ImGui_ImplSDL2_ProcessEvent(&pEvent);
}

bool ImGuiLayer::WantsMouse() const { return mReady && ImGui::GetIO().WantCaptureMouse; }
bool ImGuiLayer::WantsTextInput() const { return mReady && ImGui::GetIO().WantTextInput; }

void ImGuiLayer::SetCursorChanges(bool pOn) {
  if (!mReady) return;
  ImGuiIO& io = ImGui::GetIO();
  if (pOn)
    io.ConfigFlags &= ~ImGuiConfigFlags_NoMouseCursorChange;
  else
    io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;
}

void ImGuiLayer::BeginFrame(bool* pConsoleVisible, const std::function<void()>& pConsoleDrawer,
                            const Vec2* pMouse) {
  if (!mReady) return;
  if (mInFrame) EndFrame();
  ApplyNeededGlyphs();
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  // This ImGui's SDL backend reads the mouse only while SDL says the window has the mouse or
  // keyboard focus. Drivers that never say so (off-screen surfaces, some compositors) would
  // leave the console deaf to the mouse, so the position from the events stands in.
  if (pMouse && !ImGui::IsMousePosValid()) ImGui::GetIO().MousePos = ImVec2(pMouse->x, pMouse->y);
  ImGui::NewFrame();
  mInFrame = true;
  if (*pConsoleVisible) {
    ImGui::SetNextWindowPos(ImVec2(12, 12), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(kConsoleWidth, kConsoleHeight), ImGuiCond_FirstUseEver);
    if (ImGui::Begin("Debug console", pConsoleVisible)) {
      if (pConsoleDrawer) pConsoleDrawer();
    }
    ImGui::End();
  }
}

void ImGuiLayer::EndFrame() {
  if (!mReady || !mInFrame) return;
  ImGui::Render();
  // With the console closed there is nothing to draw: no call, and none of the state the
  // OpenGL backend saves and restores around one.
  ImDrawData* data = ImGui::GetDrawData();
  if (data && data->CmdListsCount > 0 && data->TotalVtxCount > 0)
    ImGui_ImplOpenGL3_RenderDrawData(data);
  mInFrame = false;
}

}  // namespace mf::desktop
