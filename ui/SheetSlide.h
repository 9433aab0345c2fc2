#pragma once
// How a sheet comes and goes (settings, dialog, new card): its fade group and its frame move
// together, and whatever either was still doing is called off first.
#include <functional>

namespace mf {
class CanvasGroup;
class RectTransform;
}  // namespace mf

struct SheetSlide {
  // From alpha 0 with the frame at anchored (0, pFromY): alpha to 1 and the frame's y to pToY,
  // together, in pSeconds.
  static void In(mf::CanvasGroup* pGroup, mf::RectTransform* pFrame, float pFromY, float pToY,
                 float pSeconds);
  // Alpha to 0 and the frame's y to pToY, together, in pSeconds; pDone runs when the frame's
  // movement ends (at once when there is no frame). The tween belongs to the frame, not to the
  // panel: callers hand in a bound call of the panel (mf::Bind), silent once it is gone.
  static void Out(mf::CanvasGroup* pGroup, mf::RectTransform* pFrame, float pToY, float pSeconds,
                  std::function<void()> pDone);
  // Calls off both movements (a sheet opened again while it was leaving).
  static void Stop(mf::CanvasGroup* pGroup, mf::RectTransform* pFrame);
};
