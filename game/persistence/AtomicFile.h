#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace pizzeria {

// Whole-file reads and crash-safe whole-file writes. A write puts the text in a
// temporary file beside the target, flushes it to the disk, keeps the current
// file as the backup (a hard link renamed over the old backup), renames the
// temporary file over the target and flushes the folder. At every moment the
// target is either the old text or the new one, never a mix.
class AtomicFile {
 public:
  // NotRegular: a folder, a pipe, a device or a link to nothing stands in the
  // file's place; it is never opened in a way that could block.
  enum class ReadStatus { Ok, Missing, Failed, NotRegular };
  struct ReadResult {
    ReadStatus status = ReadStatus::Missing;
    std::string text;   // the file's text when Ok
    std::string error;  // what went wrong when Failed
  };

  // The steps of a write, in order, for the fault seam below.
  enum class WriteStep { TemporaryWritten, BackupKept, Renamed };

  static ReadResult Read(const std::filesystem::path& path);

  // Writes text over path. With a backup path, the file being replaced (if any)
  // becomes the backup. Returns false and logs an error naming the file when a
  // step fails; the target keeps its old text then.
  static bool Write(const std::filesystem::path& path, const std::string& text,
                    const std::optional<std::filesystem::path>& backup);

  // The temporary file a write of path goes through.
  static std::filesystem::path TemporaryPathFor(const std::filesystem::path& path);

  // Fault seam for tests: called after each step; returning false stops the write
  // there, as a crash or a power cut would (nothing is cleaned up). Empty: none.
  using FaultHook = std::function<bool(WriteStep)>;
  static void SetFaultHook(FaultHook hook);
  // Error seam for tests: called before the temporary file is made; a non-zero errno
  // fails the write with it, as a full disk (ENOSPC) or a read-only folder (EROFS)
  // would. Empty: none.
  using ErrorHook = std::function<int()>;
  static void SetErrorHook(ErrorHook hook);
  // The errno of this thread's last failed write (0 when it failed at a fault step).
  static int LastWriteError();
};

}  // namespace pizzeria
