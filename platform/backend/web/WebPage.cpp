#include "platform/backend/web/WebPage.h"

#include <emscripten.h>

#include "platform/engine/Engine.h"

namespace mf::web {

namespace {

// Suspends the game (the whole call stack, through asyncify) until the browser's next
// animation frame, or a moment later when the page is hidden (a hidden page gets none).
EM_JS(void, WebNextFrame, (), {
  if (Module["mfFrameDone"]) Module["mfFrameDone"]();
  Asyncify.handleSleep(function(wakeUp) {
    if (document.hidden)
      setTimeout(wakeUp, 0);
    else
      requestAnimationFrame(function() { wakeUp(); });
  });
});

EM_JS(int, WebPageHidden, (), { return document.hidden ? 1 : 0; });

}  // namespace

void WebPage::Install(Engine& pEngine) {
  Engine* engine = &pEngine;
  // The system belongs to the engine and goes with it, so the pointer stays valid.
  pEngine.AddSystem(FramePhase::EndOfFrame, [engine, wasHidden = false]() mutable {
    WebNextFrame();
    const bool hidden = WebPageHidden() != 0;
    if (hidden != wasHidden) engine->SetFocus(!hidden);
    wasHidden = hidden;
  });
}

}  // namespace mf::web
