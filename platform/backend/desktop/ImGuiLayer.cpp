#include "platform/backend/desktop/ImGuiLayer.h"

#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include "platform/engine/Log.h"

namespace mf::desktop {

namespace {
constexpr float kFontSize = 18.0f;
}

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
  if (!pFontPath.empty()) {
    ImFontConfig cfg;
    // Chinese needs thousands of glyphs; without horizontal oversampling the atlas stays small.
    cfg.OversampleH = 1;
    cfg.OversampleV = 1;
    cfg.PixelSnapH = true;
    if (!io.Fonts->AddFontFromFileTTF(pFontPath.c_str(), kFontSize, &cfg,
                                      io.Fonts->GetGlyphRangesChineseSimplifiedCommon())) {
      Log::Warning("debug console: font \"" + pFontPath +
                   "\" could not be used; Chinese labels will not show");
      io.Fonts->AddFontDefault();
    }
  }
  if (!ImGui_ImplSDL2_InitForOpenGL(pWindow, pContext)) {
    if (pError) *pError = "ImGui's SDL2 backend did not start";
    ImGui::DestroyContext();
    return false;
  }
  if (!ImGui_ImplOpenGL3_Init("#version 330 core")) {
    if (pError) *pError = "ImGui's OpenGL 3 backend did not start";
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
    return false;
  }
  mReady = true;
  return true;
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

void ImGuiLayer::BeginFrame(bool* pConsoleVisible, const std::function<void()>& pConsoleDrawer,
                            const Vec2* pMouse) {
  if (!mReady) return;
  if (mInFrame) EndFrame();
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
    ImGui::SetNextWindowSize(ImVec2(440, 320), ImGuiCond_FirstUseEver);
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
