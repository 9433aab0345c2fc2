#pragma once
// The game's content: configuration assets, scenes and templates, registered by name and path.
#include <string>
#include <utility>
#include <vector>

namespace content {

constexpr const char* kStartupSceneName = "Startup";

// Registers the board's layer names, every asset loader and every scene builder with the
// current engine. Safe to call more than once. A configuration asset loaded through these
// loaders alone logs its fault and reads as missing.
void RegisterContent();
// Reads and checks every configuration asset before the game starts (the game configuration,
// the texts, the sounds): true when all are sound; otherwise false, and pError names the file,
// the field and what is wrong. From a successful call on, each asset's Instance() (through the
// resources tree, as always) is the asset that was checked, so the game never runs on anything
// the check did not see; and every clip the game can reach has been rendered.
// pSets replaces fields of the game configuration before the check (a what-if run of the
// balance tools): each a top-level field the file has and a JSON value ("1.5", "true", "[...]";
// text that is not JSON counts as a string). A field the file lacks is refused by name; a
// value of the wrong kind or range is refused by the same check as the file's own.
bool LoadConfiguration(std::string& pError,
                       const std::vector<std::pair<std::string, std::string>>& pSets = {});
// The game configuration's field names, as the file has them.
std::vector<std::string> GameConfigFields();
// Where the configuration files live: $MF_CONTENT_DIR, else the source tree's content/.
std::string ContentDir();

}  // namespace content
