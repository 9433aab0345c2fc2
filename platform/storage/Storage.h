#pragma once
// The stores of one run: the preferences and the save file of its data directory.
//
// They live in the engine's home, so each engine has its own (a nested test engine never
// writes into the outer one's files) and they go with the engine's teardown, after the world:
// a manager's Dispose or a component's destruction hook on the way out still saves. The lock
// on the data directory (DataDirLock) is not theirs; the program that opens them holds it.
#include <filesystem>

namespace mf {

class Engine;
class Preferences;
class SaveFile;

class Storage {
 public:
  // Makes the preferences and the save file of the data directory pDir the stores of pEngine,
  // and reads the preferences (a damaged file is set aside; see Preferences::Open). Call it
  // once, right after making the engine. Returns false, with an error line, when pEngine
  // already has its stores (opened before, or kept in memory because something read them
  // first); they stay as they are, so nobody is left holding a store that went away.
  static bool Open(Engine& pEngine, const std::filesystem::path& pDir);

  // The stores of pEngine. An engine whose stores were never opened gets a pair that keeps
  // nothing on disk, and says so once in the log.
  static Preferences& PreferencesOf(Engine& pEngine);
  static SaveFile& SaveFileOf(Engine& pEngine);
  // The save file of pEngine if it has one already; null otherwise, without making the
  // in-memory pair (for those who only listen to it).
  static SaveFile* FindSaveFile(Engine& pEngine);

 private:
  struct Slot;
  static Slot& Stores(Engine& pEngine);
};

}  // namespace mf
