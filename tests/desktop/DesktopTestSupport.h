#pragma once
// Opens the desktop backend on an off-screen OpenGL surface (Mesa through EGL, no X server)
// with silent audio, runs frames of a fresh engine and reads the screenshot back.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <system_error>
#include <vector>

#include "platform/backend/desktop/DesktopBackend.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/modules/StandardModules.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"

namespace mf::test {

struct Rgb {
  int r = 0, g = 0, b = 0;
};

inline constexpr Rgb kBlack{0, 0, 0};

inline Rgb ToRgb(Color pColor) {
  auto c = [](float v) { return static_cast<int>(v * 255.0f + 0.5f); };
  return {c(pColor.r), c(pColor.g), c(pColor.b)};
}

inline bool Near(Rgb a, Rgb b, int pTolerance = 3) {
  return std::abs(a.r - b.r) <= pTolerance && std::abs(a.g - b.g) <= pTolerance &&
         std::abs(a.b - b.b) <= pTolerance;
}

inline std::ostream& operator<<(std::ostream& os, Rgb c) {
  return os << "rgb(" << c.r << ", " << c.g << ", " << c.b << ")";
}

// A loaded PNG; row 0 is the top of the picture.
struct Screenshot {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
  bool Load(const std::string& pPath) {
    int channels = 0;
    unsigned char* data = stbi_load(pPath.c_str(), &width, &height, &channels, 3);
    if (!data) return false;
    rgb.assign(data, data + static_cast<size_t>(width) * height * 3);
    stbi_image_free(data);
    return true;
  }
  Rgb At(int x, int y) const {
    const unsigned char* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
    return {p[0], p[1], p[2]};
  }
  // The mean colour of a block of pixels.
  Rgb Mean(int x0, int y0, int w, int h) const {
    long r = 0, g = 0, b = 0, n = 0;
    for (int y = y0; y < y0 + h; ++y)
      for (int x = x0; x < x0 + w; ++x, ++n) {
        Rgb c = At(x, y);
        r += c.r;
        g += c.g;
        b += c.b;
      }
    return n ? Rgb{static_cast<int>(r / n), static_cast<int>(g / n), static_cast<int>(b / n)}
             : Rgb{};
  }
  // The pixel that shows canvas point (x, y) in a window without bars.
  Rgb AtCanvas(float pX, float pY) const {
    float s = width / kCanvasWidth;
    return At(static_cast<int>(pX * s), static_cast<int>((kCanvasHeight - pY) * s));
  }
};

// Counts pixels in a block that differ clearly from a colour.
inline int CountDifferent(const Screenshot& pShot, int pX0, int pY0, int pW, int pH, Rgb pFrom) {
  int n = 0;
  for (int y = pY0; y < pY0 + pH; ++y)
    for (int x = pX0; x < pX0 + pW; ++x) n += !Near(pShot.At(x, y), pFrom, 40);
  return n;
}

inline Camera* AddCamera(Vec3 pPosition, Vec3 pEuler, float pFov, Color pClear) {
  auto* go = GameObject::Create("Camera");
  go->GetTransform().SetPosition(pPosition);
  go->GetTransform().SetEulerAngles(pEuler);
  auto* cam = go->AddComponent<Camera>();
  cam->SetFieldOfView(pFov);
  cam->SetClearColor(pClear);
  return cam;
}

inline RectTransform& RectOf(GameObject* pObject) {
  return *static_cast<RectTransform*>(&pObject->GetTransform());
}

inline GameObject* MakeCanvas(int pSortOrder = 0) {
  auto* go = GameObject::CreateWith<RectTransform>("Canvas");
  // Stretched over the whole screen, as a canvas is.
  RectOf(go).SetAnchors({0, 0}, {1, 1});
  RectOf(go).SetSizeDelta({0, 0});
  go->AddComponent<Canvas>()->SetSortOrder(pSortOrder);
  return go;
}

// A child rectangle centred at (x, y) of the parent's lower left corner with the given size
// (on the canvas itself: canvas pixels).
inline GameObject* MakeRect(GameObject* pParent, Vec2 pCentre, Vec2 pSize,
                            const std::string& pName = "Widget") {
  auto* go = GameObject::CreateWith<RectTransform>(pName, &pParent->GetTransform());
  RectOf(go).SetAnchors({0, 0}, {0, 0});
  RectOf(go).SetAnchoredPosition(pCentre);
  RectOf(go).SetSizeDelta(pSize);
  return go;
}

// A child rectangle over the same area as its parent.
inline GameObject* MakeFill(GameObject* pParent, const std::string& pName = "Fill") {
  auto* go = GameObject::CreateWith<RectTransform>(pName, &pParent->GetTransform());
  RectOf(go).SetAnchors({0, 0}, {1, 1});
  RectOf(go).SetSizeDelta({0, 0});
  return go;
}

inline Image* AddImage(GameObject* pObject, Color pColor,
                       Sprite::Kind pKind = Sprite::Kind::Solid) {
  auto* image = pObject->AddComponent<Image>();
  image->SetColor(pColor);
  image->SetSprite(std::make_shared<Sprite>(pKind));
  return image;
}

class DesktopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    for (char& c : name)
      if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    // The process id keeps two builds' test runs on one machine apart.
    mName = name;
    mDir = std::filesystem::temp_directory_path() /
           ("mf_desktop_" + name + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(mDir);
    std::filesystem::create_directories(mDir);
    mEngine = std::make_unique<Engine>(7);
    InstallStandardModules(*mEngine);
  }
  void TearDown() override {
    mBackend.Close();
    mEngine.reset();
    std::filesystem::remove_all(mDir);
  }

  std::string ShotPath() const { return (mDir / "frame.png").string(); }

  // Opens with the given frame count and a screenshot in the test's folder.
  bool Open(long pFrames, desktop::DesktopConfig pConfig = {}) {
    pConfig.frames = pFrames;
    if (pConfig.screenshotPath.empty()) pConfig.screenshotPath = ShotPath();
    std::string error;
    bool ok = mBackend.Open(pConfig, &error);
    EXPECT_TRUE(ok) << error;
    return ok;
  }

  // Runs the opened backend and loads its screenshot. With MF_DESKTOP_SHOTS naming a folder,
  // the picture is also kept there under the test's name, to be looked at.
  Screenshot RunAndCapture() {
    Screenshot shot;
    EXPECT_EQ(mBackend.Run(*mEngine), 0);
    EXPECT_TRUE(shot.Load(ShotPath())) << "no screenshot at " << ShotPath();
    Keep();
    return shot;
  }

  // With MF_DESKTOP_SHOTS naming a folder, the test's picture is kept there under its name
  // (pSuffix tells several pictures of one test apart).
  void Keep(const std::string& pSuffix = "") {
    if (const char* keep = std::getenv("MF_DESKTOP_SHOTS"); keep && *keep) {
      std::error_code ec;
      std::filesystem::create_directories(keep, ec);
      std::filesystem::copy_file(ShotPath(),
                                 std::filesystem::path(keep) / (mName + pSuffix + ".png"),
                                 std::filesystem::copy_options::overwrite_existing, ec);
      if (ec) ADD_FAILURE() << "cannot keep the screenshot in " << keep << ": " << ec.message();
    }
  }

  // The scripted way: pFrames frames of exactly 1/60 s, each drawn, then a picture of the last
  // one. The same frames give the same picture however fast the machine draws.
  Screenshot RunFixedAndCapture(long pFrames) {
    Screenshot shot;
    EXPECT_EQ(mBackend.RunFixedFrames(*mEngine, pFrames), pFrames);
    std::string error;
    EXPECT_TRUE(mBackend.SaveLastFrame(ShotPath(), &error)) << error;
    EXPECT_TRUE(shot.Load(ShotPath())) << "no screenshot at " << ShotPath();
    Keep();
    return shot;
  }

  Engine& engine() { return *mEngine; }

  std::string mName;
  std::filesystem::path mDir;
  std::unique_ptr<Engine> mEngine;
  desktop::DesktopBackend mBackend;
};

}  // namespace mf::test
