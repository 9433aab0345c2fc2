#pragma once
// Input fed to the open desktop window as if a person gave it, for scripted runs and tests.
// Each call queues events that the next frame of DesktopBackend::Run handles like real ones
// (ImGui first). Positions are window units with the origin at the top left, as the mouse
// reports them. They act on the backend's window (the one whose OpenGL context is current)
// and do nothing when none is open.
#include "platform/engine/Math.h"

namespace mf::desktop {

enum class SyntheticKey { F1, Backquote, F12 };

// Moves the mouse there (the window's mouse state follows, as with a real mouse), then
// presses or releases the left button.
void PushMouseButton(Vec2 pWindowPosition, bool pDown);
void PushKeyPress(SyntheticKey pKey);
void PushFocus(bool pGained);
void PushWindowClose();

}  // namespace mf::desktop
