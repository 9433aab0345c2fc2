#pragma once
// The calls into the publisher's native layer that device services make. The native object
// behind them is the engine's devices (see mf::Devices): a vibration goes to the haptics (the
// desktop's motor where there is one, the headless recorder, or nowhere), a share to the
// clipboard, which is where a desktop "share sheet" puts an address for the player to paste.
#include <functional>
#include <string>

struct NativeTool {
  // d = (pType + 1) x pIntensity x 10 in single precision, truncated, + pType x pType x 20;
  // then mShake(d).
  static void Shake(int pType, float pIntensity);
  static void mShake(long mMilliSeconds);
  // Remembers pResultDel as the last share request's callback (this run's, in the engine's
  // home), then mShare. Pass a bound call (mf::Bind) for a callback into an object.
  static void Share(const std::string& pTitle, const std::string& pUrl,
                    const std::function<void(bool)>& pResultDel);
  // Puts pUrl (not the title) on the clipboard, then calls the remembered callback, when there
  // is one, at once: true once the address is on the clipboard, whatever the player does with
  // it; false when the run has no clipboard or the copy failed.
  static void mShare(const std::string& pTitle, const std::string& pUrl);
};
