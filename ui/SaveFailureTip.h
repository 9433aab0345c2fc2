#pragma once
// Tells the player, once each time saving stops working (a full disk, a save folder that cannot
// be written), that their progress cannot be saved: the tip "SaveFailedTip". Play goes on and
// the save file keeps trying (see mf::SaveFile); what the player must know is that quitting now
// would lose what they did since.
//
// The store sits below the UI and only raises SaveFile::DelSaveFailed. Each scene's panel
// manager listens to it for its own lifetime (Watch, from UIManager::Initialize), and a failure
// that began while no tip could be shown (during start-up, between scenes, in a scene without a
// tip panel) is told once the next panel manager starts (TellIfDue). Which spell of failures
// was told is kept in the engine's home, so one spell is told once, however many saves fail in
// it and however many scenes it lasts.
class UIManager;

class SaveFailureTip {
 public:
  // Listens to the run's save file for as long as pManager lives. Nothing when the run has no
  // save file.
  static void Watch(UIManager& pManager);
  // Shows the tip when saving is failing and this spell has not been told yet, if the scene
  // can show it (a live panel manager with a tip panel); otherwise it stays due.
  static void TellIfDue();
};
