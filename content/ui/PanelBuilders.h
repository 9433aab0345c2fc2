#pragma once
// The builders of the game canvas and its panels. Each builder makes one panel, inactive,
// under the canvas, with every widget named after the field that holds it.
namespace mf {
class GameObject;
class Transform;
}  // namespace mf

namespace content::ui {

// The screen-space canvas with its UIManager, and every panel in draw order (later ones draw
// over earlier ones): main, fight, result, top bar, book, settings, new card, dialog, the
// tutorial's guide, tips.
mf::GameObject* BuildGameCanvas();

void BuildPanelMain(mf::Transform* pCanvas);
void BuildPanelTopBar(mf::Transform* pCanvas);
void BuildPanelBook(mf::Transform* pCanvas);
void BuildPanelSettings(mf::Transform* pCanvas);
void BuildPanelNewCard(mf::Transform* pCanvas);
void BuildPanelDialog(mf::Transform* pCanvas);
void BuildPanelTips(mf::Transform* pCanvas);
// The tutorial's guide panel: its guides' steps over the main panel's controls and the board.
void BuildPanelGuide(mf::Transform* pCanvas);
// The result panel; it draws under the top bar, so the coins it pays fly into view.
void BuildPanelResult(mf::Transform* pCanvas);
// The fight overlay: the speed button and the soldiers' health bars.
void BuildPanelGame(mf::Transform* pCanvas);

// Resources the panels load by path (card icons "UI/Icon/<card ID>").
void RegisterUiContent();
// Makes the portrait of every card of the configuration now and hands each to the renderer, so
// a run that shows frames draws them all at its first frame instead of when a panel first
// shows them.
void PrepareCardPortraits();

}  // namespace content::ui
