#include "app/ScreenshotPath.h"

#include <filesystem>
#include <system_error>

#include "app/EchoText.h"

namespace app {

std::string ScreenshotPathProblem(const std::string& pPath) {
  namespace fs = std::filesystem;
  const fs::path path(pPath);
  if (!path.has_filename()) return "the screenshot path \"" + EchoText(pPath) + "\" names no file";
  const fs::path dir = path.parent_path().empty() ? fs::path(".") : path.parent_path();
  std::error_code ec;
  if (!fs::is_directory(dir, ec))
    return "the folder \"" + EchoText(dir.string()) + "\" of the screenshot " +
           (fs::exists(dir, ec) ? "is not a folder" : "does not exist");
  if (fs::is_directory(path, ec))
    return "the screenshot path \"" + EchoText(pPath) + "\" is a folder";
  return "";
}

}  // namespace app
