#include "platform/backend/desktop/DesktopBackend.h"

#include <SDL.h>
#include "platform/backend/desktop/GlHeaders.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <chrono>
#include <thread>

#include "platform/backend/desktop/DebugOptionsView.h"
#include "platform/backend/desktop/DesktopAddressOpener.h"
#include "platform/backend/desktop/DesktopAudio.h"
#include "platform/backend/desktop/DesktopClipboard.h"
#include "platform/backend/desktop/DesktopCursor.h"
#include "platform/backend/desktop/DesktopHaptics.h"
#include "platform/backend/desktop/DesktopNotifications.h"
#include "platform/backend/desktop/DesktopReviewPrompt.h"
#include "platform/backend/desktop/FocusPause.h"
#include "platform/backend/desktop/FramePacing.h"
#include "platform/backend/desktop/GlRenderer.h"
#include "platform/backend/desktop/ImGuiLayer.h"
#include "platform/backend/desktop/Letterbox.h"
#include "platform/backend/desktop/Screenshot.h"
#include "platform/device/Devices.h"
#include "platform/engine/Application.h"
#include "platform/engine/DateTime.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/input/Pointer.h"
#include "platform/services/DebugConsole.h"
#include "platform/ui/Font.h"

namespace mf::desktop {

namespace {
using FrameClock = std::chrono::steady_clock;
// How long a paused loop waits for an event before its next frame of no time.
constexpr int kPausedWaitMs = 100;
// In the browser the frame is handed back to the page each frame, which paces it (and,
// while the page is hidden, slows it): the loop neither sleeps nor waits there.
#if defined(__EMSCRIPTEN__)
constexpr bool kPagePacesFrames = true;
#else
constexpr bool kPagePacesFrames = false;
#endif

std::string OneLine(std::string pText) {
  for (char& c : pText)
    if (c == '\n' || c == '\r') c = ' ';
  while (!pText.empty() && pText.back() == ' ') pText.pop_back();
  return pText.empty() ? "no reason given" : pText;
}

std::string SdlError() { return OneLine(SDL_GetError()); }
}  // namespace

struct DesktopBackend::Impl {
  DesktopConfig config;
  bool sdlStarted = false;
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  std::unique_ptr<GlRenderer> renderer;
  ImGuiLayer imgui;
  DesktopAudio audio;
  // The devices installed in the engine that was current at Open. The engine holds them too
  // and may outlive the backend: closed, each goes quiet instead of reaching a closed SDL.
  std::shared_ptr<Mixer> mixer;
  std::shared_ptr<DesktopHaptics> haptics;
  std::shared_ptr<DesktopAddressOpener> addresses;
  std::shared_ptr<DesktopClipboard> clipboard;
  std::shared_ptr<DesktopNotifications> notifications;
  std::shared_ptr<DesktopReviewPrompt> review;
  std::shared_ptr<SystemClock> clock;
  std::function<void()> drawer;
  bool consoleVisible = false;
  bool vsync = false;
  int refreshRate = 0;

  // The mouse as the window reports it (window units, origin top left).
  Vec2 mouse;
  bool mouseInside = false;
  bool buttonHeld = false;
  bool pressedThisFrame = false;
  // A scripted frame drawn and not yet swapped: the back buffer still holds it.
  bool frameUnshown = false;
  // The player's run (Run): the window's focus pauses the game, the cursor takes the game's
  // look and the screenshot key works. Scripted frames play on regardless (they are the same
  // game as headless) and leave the cursor alone.
  bool interactive = false;
  FocusPause pause;
  DesktopCursor cursor;
  // F12 went down: the frame drawn next is written to the data directory.
  bool screenshotKey = false;

  void CloseAll();
  void InstallDevices(Engine& pEngine);
  void CloseDevices();
  bool PollEvents(Engine& pEngine);  // true when the window should close
  void ReportPointer(Engine& pEngine);
  // The cursor the game asked for this frame, unless the console has the mouse.
  void ShowCursor(Engine& pEngine);
  // The screenshot key's picture of the back buffer, numbered, in the data directory.
  void SaveNumberedScreenshot(int pWidth, int pHeight);
  // The ImGui frame; the console window only while shown and the run's console has started.
  void BeginImGui(Engine& pEngine);
  int DrawAndPresent(bool pCapture);
  // With vsync at or below the target the swap already waits; sleeping as well would miss
  // every other refresh.
  bool VsyncPaces(int pTarget) const { return vsync && refreshRate > 0 && pTarget >= refreshRate; }
};

void DesktopBackend::Impl::BeginImGui(Engine& pEngine) {
  DebugConsole& console = DebugConsole::Of(pEngine);
  bool never = false;
  bool* visible = console.IsStarted() ? &consoleVisible : &never;
  if (*visible) imgui.NeedGlyphs(DebugOptionsView::Text(console));
  imgui.BeginFrame(
      visible,
      [&] {
        if (drawer) drawer();
        DebugOptionsView::Draw(console);
      },
      mouseInside ? &mouse : nullptr);
}

void DesktopBackend::Impl::InstallDevices(Engine& pEngine) {
  // No device to pull it, no mixer: its voices would pile up unheard.
  if (audio.IsOpen()) {
    mixer = std::make_shared<Mixer>();
    audio.SetMixer(mixer);
  }
  haptics = std::make_shared<DesktopHaptics>();
  haptics->Open();
  addresses = std::make_shared<DesktopAddressOpener>();
  clipboard = std::make_shared<DesktopClipboard>();
  clipboard->SetOpen(true);
  notifications = std::make_shared<DesktopNotifications>(Application::DataDir());
  review = std::make_shared<DesktopReviewPrompt>();
  clock = std::make_shared<SystemClock>();
  Devices& devices = Devices::Of(pEngine);
  devices.audio = mixer;
  devices.haptics = haptics;
  devices.addresses = addresses;
  devices.clipboard = clipboard;
  devices.notifications = notifications;
  devices.review = review;
  Clock::Install(pEngine, clock);
}

void DesktopBackend::Impl::CloseDevices() {
  // Out of the current engine when they are still what it uses (a test may have swapped one).
  if (Engine::HasCurrent()) {
    Engine& engine = Engine::Current();
    Devices& devices = Devices::Of(engine);
    auto drop = [](auto& pSlot, const auto& pOurs) {
      if (pOurs && pSlot == pOurs) pSlot.reset();
    };
    drop(devices.audio, mixer);
    drop(devices.haptics, haptics);
    drop(devices.addresses, addresses);
    drop(devices.clipboard, clipboard);
    drop(devices.notifications, notifications);
    drop(devices.review, review);
    if (clock && Clock::Installed(engine) == clock) Clock::Install(engine, nullptr);
  }
  audio.SetMixer(nullptr);
  if (haptics) haptics->Close();
  if (clipboard) clipboard->SetOpen(false);
  mixer.reset();
  haptics.reset();
  addresses.reset();
  clipboard.reset();
  notifications.reset();
  review.reset();
  clock.reset();
}

void DesktopBackend::Impl::CloseAll() {
  if (context && window) SDL_GL_MakeCurrent(window, context);
  imgui.Shutdown();
  cursor.Close();
  renderer.reset();
  CloseDevices();
  audio.Close();
  if (context) SDL_GL_DeleteContext(context);
  context = nullptr;
  if (window) SDL_DestroyWindow(window);
  window = nullptr;
  if (sdlStarted) {
    // The backend may outlive the engine it ran.
    if (Engine::HasCurrent()) Application::SetHeadless(true);
    SDL_Quit();
  }
  sdlStarted = false;
  buttonHeld = pressedThisFrame = mouseInside = frameUnshown = interactive = screenshotKey = false;
  pause = FocusPause();
}

bool DesktopBackend::Impl::PollEvents(Engine& pEngine) {
  bool close = false;
  pressedThisFrame = false;
  const Uint32 windowId = SDL_GetWindowID(window);
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    // ImGui sees everything first; whether the game may use the mouse is decided once ImGui
    // has begun its frame with these events.
    imgui.ProcessEvent(e);
    switch (e.type) {
      case SDL_QUIT: close = true; break;
      case SDL_WINDOWEVENT:
        if (e.window.windowID != windowId) break;
        if (e.window.event == SDL_WINDOWEVENT_CLOSE)
          close = true;
        else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
          pEngine.SetFocus(true);
          if (interactive) pause.OnFocus(pEngine, true);
        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
          pEngine.SetFocus(false);
          if (interactive) pause.OnFocus(pEngine, false);
          // A release away from the window may never be reported: the hand lets go, and the
          // game hears it when it runs again.
          buttonHeld = false;
        } else if (e.window.event == SDL_WINDOWEVENT_ENTER)
          mouseInside = true;
        else if (e.window.event == SDL_WINDOWEVENT_LEAVE)
          mouseInside = false;
        break;
      case SDL_MOUSEMOTION:
        mouse = {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)};
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button != SDL_BUTTON_LEFT) break;
        mouse = {static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
        buttonHeld = true;
        pressedThisFrame = true;
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.button != SDL_BUTTON_LEFT) break;
        mouse = {static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
        buttonHeld = false;
        break;
      case SDL_KEYDOWN:
        if (e.key.repeat) break;
        if (e.key.keysym.sym == SDLK_F12) {
          screenshotKey = interactive;
          break;
        }
        // The backquote only toggles while no ImGui text field is taking the keys. A console
        // the game has not started (not a debug build) does not open.
        if (!DebugConsole::Of(pEngine).IsStarted()) break;
        if (e.key.keysym.sym == SDLK_F1 ||
            (e.key.keysym.scancode == SDL_SCANCODE_GRAVE && !imgui.WantsTextInput()))
          consoleVisible = !consoleVisible;
        break;
      default: break;
    }
  }
  // Closing the window is leaving the game, as sending a phone's app away is: the game hears
  // it lose the focus first (the reminders are planned then).
  if (close) pEngine.SetFocus(false);
  return close;
}

void DesktopBackend::Impl::ReportPointer(Engine& pEngine) {
  int ww = 0, wh = 0, dw = 0, dh = 0;
  SDL_GetWindowSize(window, &ww, &wh);
  SDL_GL_GetDrawableSize(window, &dw, &dh);
  Vec2 canvas = WindowToCanvas(mouse, ww, wh, dw, dh);
  // A click that went down and up between two frames still reaches the game as one frame
  // of press: it is released on the next report.
  bool down = buttonHeld || pressedThisFrame;
  if (imgui.WantsMouse()) down = false;
  pEngine.Installed<PointerState>().Report(canvas, down);
}

void DesktopBackend::Impl::ShowCursor(Engine& pEngine) {
  const bool consoleHasMouse = imgui.WantsMouse();
  imgui.SetCursorChanges(consoleHasMouse);
  if (consoleHasMouse)
    cursor.Forget();
  else
    cursor.Show(pEngine.Installed<PointerState>().Cursor());
}

void DesktopBackend::Impl::SaveNumberedScreenshot(int pWidth, int pHeight) {
  const std::string dir = Application::DataDir();
  if (dir.empty()) {
    Log::Error("screenshot not written: the run has no data directory");
    return;
  }
  const std::string path = NextScreenshotPath(dir);
  std::string error;
  if (SaveBackBufferPng(path, pWidth, pHeight, &error))
    Log::Info("screenshot written: " + path + " (" + std::to_string(pWidth) + "x" +
              std::to_string(pHeight) + ")");
  else
    Log::Error(error);
}

int DesktopBackend::Impl::DrawAndPresent(bool pCapture) {
  int dw = 0, dh = 0;
  SDL_GL_GetDrawableSize(window, &dw, &dh);
  renderer->RenderFrame(dw, dh);
  imgui.EndFrame();
  if (screenshotKey) {
    screenshotKey = false;
    SaveNumberedScreenshot(dw, dh);
  }
  int result = 0;
  if (pCapture) {
    std::string error;
    if (SaveBackBufferPng(config.screenshotPath, dw, dh, &error)) {
      Log::Info("screenshot written: " + config.screenshotPath + " (" + std::to_string(dw) + "x" +
                std::to_string(dh) + ")");
    } else {
      Log::Error(error);
      result = 1;
    }
  }
  SDL_GL_SwapWindow(window);
  return result;
}

DesktopBackend::DesktopBackend() : mImpl(std::make_unique<Impl>()) {}
DesktopBackend::~DesktopBackend() { Close(); }

bool DesktopBackend::IsOpen() const { return mImpl->window != nullptr; }
DesktopAudio& DesktopBackend::Audio() { return mImpl->audio; }
void DesktopBackend::SetConsoleDrawer(std::function<void()> pDraw) {
  mImpl->drawer = std::move(pDraw);
}
void DesktopBackend::Close() { mImpl->CloseAll(); }

bool DesktopBackend::Open(const DesktopConfig& pConfig, std::string* pError) {
  Impl& s = *mImpl;
  s.CloseAll();
  s.config = pConfig;
  s.consoleVisible = pConfig.consoleVisible;
  auto fail = [&](const std::string& pWhy) {
    std::string why = OneLine(pWhy);
    s.CloseAll();
    if (pError) *pError = why;
    return false;
  };

#if defined(__GLIBC__)
  // A software driver allocates its frame's triangle bins anew every frame, megabytes of them,
  // and frees them when the frame is done; with the C library's defaults that memory goes back
  // to the system each time (the heap trimmed, big blocks unmapped) and every page of it faults
  // in again the next frame: thousands of page faults a frame in a big battle. Keeping freed
  // memory for the next frame costs no more than the frame's peak, which is held anyway.
  mallopt(M_TRIM_THRESHOLD, 256 << 20);
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
#endif

  // The first click on an unfocused window is a click in the game, as on a phone.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  // Drawn sharp on a high-DPI screen: the window is sized in the system's scaled units and the
  // drawable has every pixel of the screen (the frame renders at the drawable's size and the
  // mouse maps through the window's). Systems other than Windows do this with
  // SDL_WINDOW_ALLOW_HIGHDPI alone; Windows would otherwise stretch a low-resolution picture.
  SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
  SDL_SetHint(SDL_HINT_WINDOWS_DPI_SCALING, "1");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return fail("cannot open a display: " + SdlError());
  s.sdlStarted = true;
  // With no display SDL quietly falls back to a driver that draws nowhere, and the game would
  // run unseen until killed. Only someone who named such a driver (tests, screenshots on a
  // machine without a screen) gets one.
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  const bool askedForOne = asked != nullptr && asked[0] != '\0';
  if (!askedForOne && driver != nullptr &&
      (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0))
    return fail(std::string("none was found: SDL fell back to its \"") + driver +
                "\" video driver, which shows nothing; set SDL_VIDEODRIVER=" + driver +
                " to use it anyway");

#if defined(__EMSCRIPTEN__)
  // WebGL2. Without an alpha channel the multisampled scene cannot be resolved into the canvas.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
#else
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
#ifdef __APPLE__
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
#endif
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

  int w = pConfig.windowWidth > 0 ? pConfig.windowWidth : 540;
  int h = pConfig.windowHeight > 0 ? pConfig.windowHeight : 960;
  s.window =
      SDL_CreateWindow(pConfig.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                       SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!s.window) return fail("cannot create the window: " + SdlError());
  s.context = SDL_GL_CreateContext(s.window);
  if (!s.context) return fail("cannot create an OpenGL 3.3 core context: " + SdlError());
  SDL_SetWindowMinimumSize(s.window, 135, 240);
  if (SDL_GL_MakeCurrent(s.window, s.context) != 0)
    return fail("cannot use the OpenGL context: " + SdlError());
#if !defined(__EMSCRIPTEN__)
  if (!epoxy_is_desktop_gl() || epoxy_gl_version() < 33)
    return fail("OpenGL 3.3 core is needed, the driver gives " +
                std::string(reinterpret_cast<const char*>(glGetString(GL_VERSION))));
#endif

  // Vsync when the driver offers it; the frame-rate cap below works either way.
  s.vsync = SDL_GL_SetSwapInterval(1) == 0;
  SDL_DisplayMode mode{};
  int display = SDL_GetWindowDisplayIndex(s.window);
  s.refreshRate =
      (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0) ? mode.refresh_rate : 0;

  s.renderer = std::make_unique<GlRenderer>();
  std::string why;
  if (!s.renderer->Init(&why)) return fail("renderer: " + why);

  s.audio.Open();  // never fatal

  // The console shows option labels in Chinese too, when the game's font has them.
  auto font = Font::Default();
  std::string consoleFont = font && font->HasGlyph(0x4E2D) ? font->Path() : std::string();
  if (!s.imgui.Init(s.window, s.context, consoleFont, &why)) return fail(why);
  s.cursor.Open();

  int mx = 0, my = 0;
  SDL_GetMouseState(&mx, &my);
  s.mouse = {static_cast<float>(mx), static_cast<float>(my)};
  s.mouseInside = SDL_GetMouseFocus() == s.window;
  Application::SetHeadless(false);
  // A window shows every frame.
  Application::SetPresentation(true);
  s.InstallDevices(Engine::Current());
  int dw = 0, dh = 0;
  SDL_GL_GetDrawableSize(s.window, &dw, &dh);
  Log::Info("desktop: " + std::to_string(w) + "x" + std::to_string(h) + " window (" +
            std::to_string(dw) + "x" + std::to_string(dh) + " pixels, scene at " +
            std::to_string(s.renderer->SceneSamples()) + " samples) on " +
            SDL_GetCurrentVideoDriver() + ", OpenGL " +
            reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " +
            reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  if (pError) pError->clear();
  return true;
}

long DesktopBackend::RunFixedFrames(Engine& pEngine, long pFrames) {
  Impl& s = *mImpl;
  if (!s.window) {
    Log::Error("desktop backend: RunFixedFrames called before a successful Open");
    return 0;
  }
  s.interactive = false;
  s.screenshotKey = false;
  long ran = 0;
  while (ran < pFrames && !Application::QuitRequested()) {
    if (s.frameUnshown) SDL_GL_SwapWindow(s.window);
    s.frameUnshown = false;
    bool closing = s.PollEvents(pEngine);
    s.BeginImGui(pEngine);
    if (closing) {
      s.imgui.EndFrame();
      Log::Warning("desktop: the window was closed during a scripted run; stopping");
      Application::Quit(1);
      break;
    }
    pEngine.Tick(FrameRunner::kFrameSeconds);
    int dw = 0, dh = 0;
    SDL_GL_GetDrawableSize(s.window, &dw, &dh);
    s.renderer->RenderFrame(dw, dh);
    s.imgui.EndFrame();
    s.frameUnshown = true;
    ++ran;
  }
  return ran;
}

bool DesktopBackend::SaveLastFrame(const std::string& pPath, std::string* pError) {
  Impl& s = *mImpl;
  if (!s.window || !s.frameUnshown) {
    if (pError)
      *pError = "screenshot \"" + pPath + "\" not written: no scripted frame has been drawn yet";
    return false;
  }
  int dw = 0, dh = 0;
  SDL_GL_GetDrawableSize(s.window, &dw, &dh);
  if (!SaveBackBufferPng(pPath, dw, dh, pError)) return false;
  Log::Info("screenshot written: " + pPath + " (" + std::to_string(dw) + "x" + std::to_string(dh) +
            ")");
  return true;
}

std::string DesktopFrameRunner::SaveScreenshot(const std::string& pPath) {
  std::string error;
  return mBackend.SaveLastFrame(pPath, &error) ? std::string() : error;
}

int DesktopBackend::Run(Engine& pEngine) {
  Impl& s = *mImpl;
  if (!s.window) {
    Log::Error("desktop backend: Run called before a successful Open");
    return 1;
  }
  // A scripted frame still waiting to be shown goes first.
  if (s.frameUnshown) SDL_GL_SwapWindow(s.window);
  s.frameUnshown = false;
  const bool capture = !s.config.screenshotPath.empty();
  if (s.config.frames == 0) {
    s.BeginImGui(pEngine);
    return s.DrawAndPresent(capture);
  }

  s.interactive = true;
  long ran = 0;
  FrameClock::time_point last{};
  bool freshClock = true;
  while (true) {
    FrameClock::time_point frameStart = FrameClock::now();
    bool closing = s.PollEvents(pEngine);
    s.BeginImGui(pEngine);
    // Closing shows the state the last frame left, so the screenshot still has a frame.
    if (closing) return s.DrawAndPresent(capture);
    const bool paused = s.pause.Paused();
    // The time away is not game time: the first frame back is an ordinary one.
    if (paused || s.pause.TakeResumed()) freshClock = true;
    int target = Application::TargetFrameRate();
    double real = freshClock
                      ? 1.0 / (target > 0 ? target : 60)
                      : PacedFrameSeconds(std::chrono::duration<double>(frameStart - last).count(),
                                          s.refreshRate, s.VsyncPaces(target));
    last = frameStart;
    if (paused) {
      // The world stands still: frames of no time at all (no clock, no tween, no timer, no
      // step moves; a quit asked for, a signal among them, is still heard), the pointer left
      // as it was, a few times a second.
      pEngine.Tick(0.0);
    } else {
      freshClock = false;
      s.ReportPointer(pEngine);
      pEngine.Tick(real);
      s.ShowCursor(pEngine);
    }
    ++ran;
    bool lastFrame =
        Application::QuitRequested() || (s.config.frames > 0 && ran >= s.config.frames);
    int result = s.DrawAndPresent(lastFrame && capture);
    if (lastFrame) return result;
    if (paused) {
      // Woken at once by the next event (the focus coming back).
      if (!kPagePacesFrames) SDL_WaitEventTimeout(nullptr, kPausedWaitMs);
      continue;
    }

    target = Application::TargetFrameRate();
    // With vsync at or below the target the swap already waits; sleeping as well would miss
    // every other refresh.
    if (target > 0 && !s.VsyncPaces(target) && !kPagePacesFrames)
      std::this_thread::sleep_until(frameStart + std::chrono::duration_cast<FrameClock::duration>(
                                                     std::chrono::duration<double>(1.0 / target)));
  }
}

}  // namespace mf::desktop
