#include "platform/storage/Storage.h"

#include <memory>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/SaveFile.h"

namespace mf {

// Both stores or neither: one place decides whether a run keeps anything on disk.
struct Storage::Slot {
  std::unique_ptr<Preferences> preferences;
  std::unique_ptr<SaveFile> saveFile;
  std::filesystem::path dir;  // empty while the stores are in memory
};

bool Storage::Open(Engine& pEngine, const std::filesystem::path& pDir) {
  Slot& slot = pEngine.Get<Slot>();
  if (slot.preferences) {
    Log::Error("storage: " + pDir.string() + " not opened: this run's stores are already " +
               (slot.dir.empty() ? std::string("in use, in memory only")
                                 : "those of " + slot.dir.string()));
    return false;
  }
  slot.preferences = std::make_unique<Preferences>(pDir);
  slot.preferences->Open();
  slot.saveFile = std::make_unique<SaveFile>(pDir);
  slot.dir = pDir;
  return true;
}

Preferences& Storage::PreferencesOf(Engine& pEngine) { return *Stores(pEngine).preferences; }

SaveFile& Storage::SaveFileOf(Engine& pEngine) { return *Stores(pEngine).saveFile; }

SaveFile* Storage::FindSaveFile(Engine& pEngine) {
  Slot* slot = pEngine.Find<Slot>();
  return slot != nullptr ? slot->saveFile.get() : nullptr;
}

Storage::Slot& Storage::Stores(Engine& pEngine) {
  Slot& slot = pEngine.Get<Slot>();
  if (!slot.preferences) {
    slot.preferences.reset(new Preferences(Preferences::Detached{}));
    slot.saveFile.reset(new SaveFile(SaveFile::Detached{}));
    Log::Error(
        "storage: this run opened no data directory; its preferences and progress live in "
        "memory and will not be kept");
  }
  return slot;
}

}  // namespace mf
