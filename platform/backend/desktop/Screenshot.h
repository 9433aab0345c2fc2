#pragma once
// Saves what the back buffer holds as a PNG. Call before the swap: afterwards the back
// buffer's contents are undefined.
#include <string>

namespace mf::desktop {

// False with a one-line reason in pError.
bool SaveBackBufferPng(const std::string& pPath, int pWidth, int pHeight, std::string* pError);

}  // namespace mf::desktop
