#include "content/Content.h"

#include <cstdlib>

#include "content/Scenes.h"
#include "core/GameConfig.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/storage/AtomicFile.h"

namespace content {

namespace {
std::string gLastConfigError;

// Every configuration file is read through here: a directory, a FIFO, a device or an
// oversized file where an asset should be is refused with the path and the reason, never
// waited on or read without end.
bool ReadText(const std::string& pPath, std::string& pOut, std::string& pError) {
  std::string why;
  switch (mf::ReadWholeFile(pPath, pOut, &why)) {
    case mf::ReadStatus::Ok: return true;
    case mf::ReadStatus::Missing: pError = pPath + ": there is no such file"; return false;
    case mf::ReadStatus::Unreadable: pError = why; return false;
  }
  return false;
}

std::shared_ptr<mf::Asset> LoadGameConfig() {
  std::string file = ContentDir() + "/Config/GameConfig.json";
  std::string text;
  if (!ReadText(file, text, gLastConfigError)) {
    mf::Log::Error("configuration: " + gLastConfigError);
    return nullptr;
  }
  std::string error;
  auto cfg = GameConfig::Parse(text, file, error);
  if (!cfg) {
    gLastConfigError = error;
    mf::Log::Error("configuration: " + error);
    return nullptr;
  }
#ifdef MF_DEBUG_BUILD
  // Debug builds always carry the developer tools.
  cfg->IsDebug = true;
#endif
  return cfg;
}
}  // namespace

std::string ContentDir() {
  if (const char* env = std::getenv("MF_CONTENT_DIR"); env && *env) return env;
  return MF_CONTENT_DIR;
}

const std::string& LastConfigError() { return gLastConfigError; }

void RegisterContent() {
  mf::Resources::Register("Config/GameConfig", &LoadGameConfig);
  RegisterScenes();
}

}  // namespace content
