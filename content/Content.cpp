#include "content/Content.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "content/Scenes.h"
#include "core/GameConfig.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

namespace content {

namespace {
std::string gLastConfigError;

bool ReadText(const std::string& pPath, std::string& pOut) {
  std::ifstream in(pPath, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  pOut = ss.str();
  return static_cast<bool>(in) || in.eof();
}

std::shared_ptr<mf::Asset> LoadGameConfig() {
  std::string file = ContentDir() + "/Config/GameConfig.json";
  std::string text;
  if (!ReadText(file, text)) {
    gLastConfigError = file + ": cannot be read";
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
