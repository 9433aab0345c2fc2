#pragma once
// The system clipboard's text.
#include <string>

namespace mf {

class Clipboard {
 public:
  virtual ~Clipboard() = default;
  virtual void SetText(const std::string& pText) = 0;
  // The text on the clipboard; "" when there is none.
  virtual std::string GetText() = 0;
};

}  // namespace mf
