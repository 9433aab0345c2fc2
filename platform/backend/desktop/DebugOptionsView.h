#pragma once
// The debug console's options as ImGui draws them inside the console window: one collapsing
// section per category, in the order the categories first appear, each option in its
// container's order. Integers are number fields (set with Enter), tick boxes check boxes,
// actions buttons that flow along the line.
#include <string>

namespace mf {
class DebugConsole;
}

namespace mf::desktop {

class DebugOptionsView {
 public:
  // Inside an ImGui window, once a frame.
  static void Draw(const DebugConsole& pConsole);
  // Every category and label the view shows, for the font's glyphs.
  static std::string Text(const DebugConsole& pConsole);
};

}  // namespace mf::desktop
