#pragma once
// The system clipboard's text.
#include <string>

namespace mf {

class Clipboard {
 public:
  virtual ~Clipboard() = default;
  // False when the text could not be put on the clipboard (the system refused it, or the
  // clipboard is not open).
  virtual bool SetText(const std::string& pText) = 0;
  // The text on the clipboard; "" when there is none.
  virtual std::string GetText() = 0;
};

}  // namespace mf
