#include "platform/backend/desktop/Screenshot.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/backend/desktop/GlHeaders.h"

namespace mf::desktop {

bool SaveBackBufferPng(const std::string& pPath, int pWidth, int pHeight, std::string* pError) {
  auto fail = [&](const std::string& pWhy) {
    if (pError) *pError = "screenshot \"" + pPath + "\" not written: " + pWhy;
    return false;
  };
  if (pWidth <= 0 || pHeight <= 0) return fail("the drawable is empty");
  const size_t stride = static_cast<size_t>(pWidth) * 4;
  std::vector<unsigned char> rgba(stride * pHeight);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  // RGBA bytes: the one read format every GL and GLES implementation must accept.
  glReadPixels(0, 0, pWidth, pHeight, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  if (GLenum err = glGetError(); err != GL_NO_ERROR)
    return fail("glReadPixels failed (GL error " + std::to_string(err) + ")");
  // GL rows run bottom up and a PNG's top down; the alpha channel is dropped, so blending
  // leftovers in the framebuffer's alpha never make the picture see-through.
  std::vector<unsigned char> rgb(static_cast<size_t>(pWidth) * 3 * pHeight);
  for (int y = 0; y < pHeight; ++y) {
    const unsigned char* src = rgba.data() + stride * (pHeight - 1 - y);
    unsigned char* dst = rgb.data() + static_cast<size_t>(pWidth) * 3 * y;
    for (int x = 0; x < pWidth; ++x) std::memcpy(dst + x * 3, src + x * 4, 3);
  }
  // No folder is made for a picture: its folder was checked when it was asked for, and one
  // gone since then is an error, not something to make again.
  if (!stbi_write_png(pPath.c_str(), pWidth, pHeight, 3, rgb.data(), pWidth * 3))
    return fail("the file could not be written");
  return true;
}

namespace {
constexpr const char* kShotPrefix = "screenshot-";
constexpr const char* kShotSuffix = ".png";

// The number of a name "screenshot-<digits>.png", or 0.
unsigned long ShotNumber(const std::string& pName) {
  const std::string prefix = kShotPrefix, suffix = kShotSuffix;
  if (pName.size() <= prefix.size() + suffix.size() || pName.rfind(prefix, 0) != 0 ||
      pName.compare(pName.size() - suffix.size(), suffix.size(), suffix) != 0)
    return 0;
  const std::string digits =
      pName.substr(prefix.size(), pName.size() - prefix.size() - suffix.size());
  if (digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) return 0;
  return std::stoul(digits);
}

std::string ShotName(unsigned long pNumber) {
  char name[48];
  std::snprintf(name, sizeof name, "%s%04lu%s", kShotPrefix, pNumber, kShotSuffix);
  return name;
}
}  // namespace

std::string NextScreenshotPath(const std::string& pDir) {
  namespace fs = std::filesystem;
  const fs::path dir = pDir.empty() ? fs::path(".") : fs::path(pDir);
  unsigned long highest = 0;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
    highest = std::max(highest, ShotNumber(it->path().filename().string()));
  // The scan may miss a name (a file made since, one it could not read): never one that exists.
  unsigned long next = highest + 1;
  while (fs::exists(dir / ShotName(next), ec)) ++next;
  return (dir / ShotName(next)).string();
}

}  // namespace mf::desktop
