#pragma once
// Saves what the back buffer holds as a PNG. Call before the swap: afterwards the back
// buffer's contents are undefined.
#include <string>

namespace mf::desktop {

// False with a one-line reason in pError.
bool SaveBackBufferPng(const std::string& pPath, int pWidth, int pHeight, std::string* pError);

// Where the screenshot key's next picture goes in pDir: "screenshot-0001.png", or the number
// one past the highest "screenshot-NNNN.png" already there (more digits past 9999), so a new
// picture never replaces an old one and the numbers keep the order they were taken in.
std::string NextScreenshotPath(const std::string& pDir);

}  // namespace mf::desktop
