#pragma once
// The game's content: configuration assets, scenes and templates, registered by name and path.
#include <string>

namespace content {

constexpr const char* kStartupSceneName = "Startup";

// Registers every asset loader and scene builder. Safe to call more than once.
void RegisterContent();
// Where the configuration files live: $MF_CONTENT_DIR, else the source tree's content/.
std::string ContentDir();
// Why the last configuration asset failed to load ("" when none failed).
const std::string& LastConfigError();

}  // namespace content
