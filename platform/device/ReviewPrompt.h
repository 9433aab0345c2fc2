#pragma once
// The platform's own "rate this game" prompt, which the store behind the build shows over the
// game. Nothing comes back: the game never learns whether the player rated it.
namespace mf {

class ReviewPrompt {
 public:
  virtual ~ReviewPrompt() = default;
  virtual void Show() = 0;
};

}  // namespace mf
