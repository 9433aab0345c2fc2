#pragma once
// The logical screen every backend draws and every pointer reports in: a 1080x1920 portrait
// canvas in pixels, origin at the bottom left. A window or a device of another size scales it
// to fit (letterboxed).
namespace mf {

constexpr float kCanvasWidth = 1080.0f;
constexpr float kCanvasHeight = 1920.0f;

}  // namespace mf
