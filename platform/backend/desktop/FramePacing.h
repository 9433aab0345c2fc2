#pragma once
// The real seconds a desktop frame hands the engine. Under vsync the swap waits for the
// display, so every frame really lasts one refresh, yet the clock between two frame starts
// jitters round it by a millisecond or two (the scheduler, the swap's own wake-up): fed as it
// is, moving things would step unevenly. A measure near one refresh (within a tenth of it) is
// taken as exactly one refresh; anything else (a slow frame, a missed refresh, no vsync) is
// passed on as measured. The margin stays narrow so that a display whose real rate differs
// from the one it reports (a 75 Hz screen said to be 60) never runs the game fast.
namespace mf::desktop {

// pRefreshRate in Hz (0: unknown); pVsyncPaces: the swap waits for the display at this rate.
double PacedFrameSeconds(double pMeasured, int pRefreshRate, bool pVsyncPaces);

}  // namespace mf::desktop
