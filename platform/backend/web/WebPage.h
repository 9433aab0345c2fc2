#pragma once
// The page around the game in the browser build. The game's loop is the desktop backend's
// (an SDL2 canvas, WebGL2 through the same renderer); what differs lives here:
// - each frame is handed back to the browser at its end (the page draws, reads input, syncs
//   the saves, then resumes the game at its next animation frame, or shortly after while the
//   page is hidden and the browser gives none);
// - the page's visibility is the game's focus: a hidden tab pauses as a phone app sent away.
// The saves' copy to IndexedDB, the loading bar, the WebGL2 check, the one-tab rule and the
// query string's options are the page's own script (pre.js, shell.html).
namespace mf {
class Engine;
}

namespace mf::web {

class WebPage {
 public:
  // Adds the end-of-frame hand-back to pEngine; call once the canvas is open.
  static void Install(Engine& pEngine);
};

}  // namespace mf::web
