#pragma once
// Runs one level of the "Game" scene. This is its preparation part: at the scene's start it
// registers the boards and the camera, reports the level entry, opens the top bar and the main
// panel, binds the main panel's callbacks and fills both boards. The fight (stage scenery, the
// battle camera move, the army groups, the end of the level) builds on it.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace mf {
class Camera;
}
class BlockManager;
class PanelMain;

class GameLogic : public mf::Component {
 public:
  // Set by the scene.
  mf::Ref<mf::Camera> mGameCam;
  mf::Ref<BlockManager> mPlayerBlockMgr;
  mf::Ref<BlockManager> mEnemyBlockMgr;

  // The main panel's focus: the player's board takes input only while the main panel is on
  // top of the stacked panels.
  void OnMainFocus(bool pFocus);

  PanelMain* UIMain() const { return mUIMain.Get(); }

 protected:
  void OnStart() override;

 private:
  mf::Ref<PanelMain> mUIMain;
};
