#pragma once
// Whole-file reads and crash-safe whole-file writes for everything the game keeps on disk.
//
// A write goes to a temporary file beside the target, is flushed to the disk, and is then
// renamed over the target; a process killed (or a machine losing power) at any moment leaves
// either the old file or the new one, whole. The temporary files are named
// ".<name>.tmp-<pid>-<n>": a killed writer may leave one behind, and nothing here ever reads
// such a file as data.
//
// None of these functions throw. Where a function takes `pError`, a failure's message goes
// there; when `pError` is null the message is written to the log as an error instead.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace mf {

// Creates `pDir` and any missing parents, each new entry flushed to the disk, so that a file
// written below them right after cannot vanish with its directory on a power loss. On failure
// says which path is wrong in `pError` ("... is a file, not a directory").
bool CreateDirectoriesDurably(const std::filesystem::path& pDir, std::string* pError = nullptr);

// Whether a file name is one of the temporary files WriteFileAtomic creates
// (".<name>.tmp-<pid>-<n>"), so that leftovers of killed writes can be told from everything else.
bool IsTemporaryFileName(std::string_view pName);

// Replaces `pPath` with `pContent`, creating missing parent directories. On failure the old
// file (if any) is left as it was and no temporary file is left behind.
bool WriteFileAtomic(const std::filesystem::path& pPath, std::string_view pContent,
                     std::string* pError = nullptr);

enum class ReadStatus {
  Ok,
  Missing,     // there is no file at that path: not an error, nothing is logged
  Unreadable,  // the path exists but could not be read (permissions, I/O error, a directory)
};

// Every file the game reads is small: a save record, the preferences, a configuration asset,
// a script. Anything larger is not one of ours.
inline constexpr size_t kMaxReadBytes = 16 * 1024 * 1024;

// Reads the whole file into `pOut` (cleared unless the status is Ok). Only a regular file of at
// most `pMaxBytes` bytes is read: a directory, a FIFO, a device (/dev/zero) or a larger file is
// Unreadable, with a message naming the path and what is wrong. Opening never blocks.
ReadStatus ReadWholeFile(const std::filesystem::path& pPath, std::string& pOut,
                         std::string* pError = nullptr, size_t pMaxBytes = kMaxReadBytes);

// Moves a damaged file out of the way so that it is kept for inspection and can never be
// overwritten: renames it to "<name>.damaged-1", or the first of "-2", "-3", ... that is free.
// Logs one warning naming the file, `pReason`, the new path and what the reader does instead
// (`pInstead`: "starting from defaults", or "loading what it holds that can be used"), and
// returns the new path. On failure (including when kMaxSetAsideCopies copies already exist)
// logs an error and returns nullopt; the file is then still where it was.
inline constexpr const char* kFromDefaults = "starting from defaults";
std::optional<std::filesystem::path> SetAside(const std::filesystem::path& pFile,
                                              const std::string& pReason,
                                              const std::string& pInstead = kFromDefaults);

// A file that keeps getting damaged should not fill the disk with copies of itself.
inline constexpr int kMaxSetAsideCopies = 100;

}  // namespace mf
