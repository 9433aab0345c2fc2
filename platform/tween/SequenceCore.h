#pragma once
// The core of a sequence: a timeline of child tweens, intervals and callbacks, played as one
// tween. It owns its children; the runner no longer sees them.
//
// Children play in the order of their start times (ties: the order they were added). A step
// that crosses the start or end of a child, or a callback, is cut at each such time, so
// everything in the timeline happens in time order however long the frame: a tween that ends
// at 0.3 s completes before a callback at 0.3 s runs, and a tween that starts at 0.3 s reads
// its start values after both. Going backwards (the second half of a yoyo, a seek) children
// are set in reverse order, silently.
#include <memory>
#include <vector>

#include "platform/tween/TweenCore.h"

namespace mf::tween_detail {

class SequenceCore final : public TweenCore {
 public:
  // pOwned: dies with pOwner (a null owner is gone from the start).
  SequenceCore(TweenRunner& pRunner, Ref<Object> pOwner, bool pOwned);
  ~SequenceCore() override;

  // Where a child or callback goes.
  enum class Place { Append, Join, Insert };
  // False (with the reason in pWhy) when refused.
  bool AddTween(Place pPlace, double pSeconds, const std::shared_ptr<TweenCore>& pTween,
                const char*& pWhy);
  bool AddCallback(Place pPlace, double pSeconds, Callback pCallback, const char*& pWhy);
  bool AddInterval(bool pPrepend, double pSeconds, const char*& pWhy);

  // Visits each child tween, depth first (kill by target reaches into sequences).
  template <class Fn>
  void ForEachChild(Fn&& pVisit) {
    for (Element& e : mElements)
      if (e.tween) pVisit(e.tween);
  }

  SequenceCore* AsSequence() override { return this; }

 protected:
  bool TargetAlive() const override;
  bool Capture() override;
  bool Render(int pLoop, double pFraction, bool pFire) override;
  void BeginLoop() override;
  void ResetPlayState() override;
  void OnKilled(bool pRunCallbacks) override;

 private:
  struct Element {
    double start = 0;
    std::shared_ptr<TweenCore> tween;  // or a callback
    Callback callback;
    bool fired = false;  // the callback ran in this forward pass
  };
  bool IsAncestorOrSelf(const TweenCore* pCore) const;
  // Moves the children to timeline time pTime; false when a callback took the sequence over.
  bool DriveTo(double pTime, bool pFire);
  bool DriveForward(double pTime, bool pFire, uint32_t pGeneration);
  void DriveBackward(double pTime);

  Ref<Object> mOwner;
  bool mOwned;
  std::vector<Element> mElements;
  // Sorted, distinct times where something starts, ends or is called (made at the start).
  std::vector<double> mBoundaries;
  double mLastStart = 0;  // where Join puts the next child
  double mCursor = 0;     // the timeline time the children were last moved to
};

}  // namespace mf::tween_detail
