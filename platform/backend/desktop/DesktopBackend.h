#pragma once
// The desktop backend: an SDL2 window with an OpenGL 3.3 core context, the renderer, audio,
// Dear ImGui for the debug console, and the real-time frame loop around Engine::Tick. The
// 1080x1920 portrait canvas is scaled to fit the window, with black bars on the spare sides.
#include <functional>
#include <memory>
#include <string>

#include "platform/backend/FrameRunner.h"

namespace mf {
class Engine;
}

namespace mf::desktop {

class DesktopAudio;

struct DesktopConfig {
  int windowWidth = 540, windowHeight = 960;  // portrait, resizable
  std::string title = "Mergefront";
  long frames = -1;            // run this many frames then return (-1: until quit)
  std::string screenshotPath;  // when set, write a PNG of the last frame rendered
  // The debug console window starts shown (toggle with F1 or `), once the run has started its
  // console (the game does in debug builds only); until then it never shows.
  bool consoleVisible = false;
};

class DesktopBackend {
 public:
  DesktopBackend();
  ~DesktopBackend();
  DesktopBackend(const DesktopBackend&) = delete;
  DesktopBackend& operator=(const DesktopBackend&) = delete;

  // Opens the window, the OpenGL 3.3 core context, the renderer, audio (never fatal) and
  // ImGui, and installs the desktop's devices in the current engine (the mixer on the sound
  // device when one opened, SDL haptics, the browser, SDL's clipboard, the notification plan
  // file in the data directory, the system clock). False with a one-line reason in pError when
  // no display can be opened (no crash, no hang); everything opened so far is closed again.
  bool Open(const DesktopConfig& pConfig, std::string* pError);
  // Sets the function that draws the head of the debug console's window with ImGui each frame
  // while the console is shown (it may be empty); the options of the containers registered
  // with the engine's console follow it.
  void SetConsoleDrawer(std::function<void()> pDraw);
  // The frame loop: events (ImGui first), the pointer, engine.Tick(measured real seconds),
  // the scene and UI, ImGui, the screenshot on the last frame, the swap, and the frame-rate
  // cap of Application::TargetFrameRate() when above 0. Returns when the window closes,
  // Application::QuitRequested(), or config.frames frames ran: 0, or 1 when the screenshot
  // could not be written (the reason is logged) or the backend is not open.
  int Run(Engine& pEngine);
  // Closes everything; the devices leave the current engine if it still uses them.
  void Close();

  // Scripted frames (the automation driver): each a fixed FrameRunner::kFrameSeconds step, so a
  // script plays the same game as headless. Events are still read (closing the window quits
  // with 1, so an abandoned script never reads as passed), the real mouse is left out (the
  // script owns the pointer), every frame is drawn, and there is no frame-rate cap: a script
  // runs as fast as the frames draw (a display's vsync still paces the swap). Each frame is
  // shown at the start of the next one, so until then the back buffer holds it for
  // SaveLastFrame. Returns the frames run (fewer when the application quits).
  long RunFixedFrames(Engine& pEngine, long pFrames);
  // Writes a PNG of the frame RunFixedFrames drew last; false with a one-line reason.
  bool SaveLastFrame(const std::string& pPath, std::string* pError);

  bool IsOpen() const;
  // The audio device, for plugging in a mixer; it stays silent when none could be opened.
  DesktopAudio& Audio();

 private:
  struct Impl;
  std::unique_ptr<Impl> mImpl;
};

// The desktop backend as the automation driver sees it.
class DesktopFrameRunner : public FrameRunner {
 public:
  DesktopFrameRunner(DesktopBackend& pBackend, Engine& pEngine)
      : mBackend(pBackend), mEngine(pEngine) {}
  long RunFrames(long pFrames) override { return mBackend.RunFixedFrames(mEngine, pFrames); }
  bool Renders() const override { return true; }
  std::string SaveScreenshot(const std::string& pPath) override;

 private:
  DesktopBackend& mBackend;
  Engine& mEngine;
};

}  // namespace mf::desktop
