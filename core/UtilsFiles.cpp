// Utils: the directories below a save path.
#include <filesystem>
#include <sstream>
#include <system_error>

#include "core/Utils.h"
#include "platform/engine/Log.h"

void Utils::CheckDirectory(const std::string& tRootPath, const std::string& tSubPath) {
  std::vector<std::string> pieces;
  std::stringstream ss(tSubPath);
  for (std::string piece; std::getline(ss, piece, '/');) pieces.push_back(piece);
  if (!tSubPath.empty() && tSubPath.back() == '/') pieces.push_back("");
  if (pieces.size() < 2) return;
  std::filesystem::path path(tRootPath);
  for (size_t i = 0; i + 1 < pieces.size(); ++i) {
    path /= pieces[i];
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
      std::filesystem::create_directory(path, ec);
      if (ec)
        mf::Log::Error("CheckDirectory: cannot create " + path.string() + ": " + ec.message());
    }
  }
}
