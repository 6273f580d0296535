/*
 * Reads whole files and replaces them through a temporary file, using POSIX calls directly. Write
 * hands the text to WriteAndSync, then moves names around with link and rename, so the target's
 * own bytes are not modified. Its system-call failures end in Fail, which logs them and keeps the
 * errno for LastWriteError on the same thread, while Read logs nothing and reports only through
 * its result. The two test hooks are shared by the whole process.
 */
#include "game/persistence/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace pizzeria {
namespace {

AtomicFile::FaultHook& Hook() {
  static AtomicFile::FaultHook hook;
  return hook;
}

AtomicFile::ErrorHook& ErrorSeam() {
  static AtomicFile::ErrorHook hook;
  return hook;
}

// Per thread, so a write on a background thread leaves the caller's value alone; ask on the thread
// that wrote.
thread_local int lastWriteError = 0;

bool Continue(AtomicFile::WriteStep step) { return !Hook() || Hook()(step); }

// Call it before anything else that may change errno, such as a close or unlink.
std::string ErrnoText() { return std::strerror(errno); }

// errno still holds the cause when this is called.
bool Fail(const std::filesystem::path& path, const std::string& what, int code) {
  lastWriteError = code;
  engine::Log::Error("Could not write " + path.string() + ": " + what);
  return false;
}

// Writes all of text to a new file and flushes it to the disk.
bool WriteAndSync(const std::filesystem::path& path, const std::string& text, std::string& error, int& code) {
  // An injected error returns before open, and errno is set so that ErrnoText describes it.
  if (ErrorSeam()) {
    if (const int injected = ErrorSeam()()) {
      errno = injected;
      code = injected;
      error = "cannot write " + path.string() + " (" + ErrnoText() + ")";
      return false;
    }
  }
  // O_TRUNC empties a temporary file left by an interrupted write; without it, the tail of a
  // longer old text would survive.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    code = errno;
    error = "cannot create " + path.string() + " (" + ErrnoText() + ")";
    return false;
  }
  const char* data = text.data();
  std::size_t left = text.size();
  // write may take less than asked: of 10000 bytes it might take 4096, so data moves on by 4096
  // and 5904 are left. Empty text skips the loop and gives an empty file.
  while (left > 0) {
    const ssize_t written = ::write(fd, data, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      code = errno;
      error = "cannot write " + path.string() + " (" + ErrnoText() + ")";
      ::close(fd);
      return false;
    }
    data += written;
    left -= static_cast<std::size_t>(written);
  }
  // The flush must come before Write's rename, or a power cut could leave the target's name on a
  // file whose contents never reached the disk.
  if (::fsync(fd) != 0) {
    code = errno;
    error = "cannot flush " + path.string() + " (" + ErrnoText() + ")";
    ::close(fd);
    return false;
  }
  if (::close(fd) != 0) {
    code = errno;
    error = "cannot close " + path.string() + " (" + ErrnoText() + ")";
    return false;
  }
  return true;
}

// A rename survives a power cut only once its folder is flushed. Errors are ignored because the
// new text is already in place. A bare file name has an empty parent path, hence ".".
void SyncFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

// Staying in the target's folder keeps both names on one file system, which rename needs.
std::filesystem::path AtomicFile::TemporaryPathFor(const std::filesystem::path& path) {
  return std::filesystem::path(path.string() + ".tmp");
}

void AtomicFile::SetFaultHook(FaultHook hook) { Hook() = std::move(hook); }

void AtomicFile::SetErrorHook(ErrorHook hook) { ErrorSeam() = std::move(hook); }

int AtomicFile::LastWriteError() { return lastWriteError; }

AtomicFile::ReadResult AtomicFile::Read(const std::filesystem::path& path) {
  ReadResult result;
  struct stat entry {};
  // lstat looks at a link itself, so a dangling link is told apart from a missing file, which
  // keeps the default status Missing.
  if (::lstat(path.c_str(), &entry) != 0) {
    if (errno != ENOENT) {
      result.status = ReadStatus::Failed;
      result.error = "cannot look at " + path.string() + " (" + ErrnoText() + ")";
    }
    return result;
  }
  auto notRegular = [&](const std::string& what) {
    result.status = ReadStatus::NotRegular;
    result.error = path.string() + " is " + what + ", not a regular file";
    return result;
  };
  // For a link, stat overwrites entry with what it points to, so the checks below judge the
  // target.
  if (S_ISLNK(entry.st_mode) && ::stat(path.c_str(), &entry) != 0) return notRegular("a link to nothing");
  if (S_ISDIR(entry.st_mode)) return notRegular("a folder");
  if (!S_ISREG(entry.st_mode)) return notRegular("a special file");
  // Without blocking: a pipe put in the file's place between the look and the open
  // must not stop the boot.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    result.status = ReadStatus::Failed;
    result.error = "cannot open " + path.string() + " (" + ErrnoText() + ")";
    return result;
  }
  // Checks the file actually opened, as the path may have changed since the first look.
  if (::fstat(fd, &entry) != 0 || !S_ISREG(entry.st_mode)) {
    ::close(fd);
    return notRegular("a special file");
  }
  std::string text;
  char buffer[1 << 14];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      result.status = ReadStatus::Failed;
      result.error = "cannot read " + path.string() + " (" + ErrnoText() + ")";
      ::close(fd);
      return result;
    }
    text.append(buffer, static_cast<size_t>(got));
  }
  ::close(fd);
  // Text is handed over only after the end was reached; a failed read returns none of its part.
  result.status = ReadStatus::Ok;
  result.text = std::move(text);
  return result;
}

bool AtomicFile::Write(const std::filesystem::path& path, const std::string& text,
                       const std::optional<std::filesystem::path>& backup) {
  const auto temporary = TemporaryPathFor(path);
  lastWriteError = 0;
  std::string error;
  int code = 0;
  if (!WriteAndSync(temporary, text, error, code)) {
    ::unlink(temporary.c_str());
    return Fail(path, error, code);
  }
  if (!Continue(WriteStep::TemporaryWritten)) return false;

  if (backup) {
    // The hard link makes the current file the backup without copying it; the
    // rename replaces the old backup in one step.
    const auto link = std::filesystem::path(backup->string() + ".new");
    ::unlink(link.c_str());
    // Linking adds a second name, so the target never disappears. ENOENT means there is no current
    // file to keep, as on a first write, and the write goes on.
    if (::link(path.c_str(), link.c_str()) == 0) {
      if (::rename(link.c_str(), backup->c_str()) != 0) {
        // Saved first, since the unlinks below may change errno.
        const int failed = errno;
        const std::string why = ErrnoText();
        ::unlink(link.c_str());
        ::unlink(temporary.c_str());
        return Fail(path, "cannot keep the backup " + backup->string() + " (" + why + ")", failed);
      }
    } else if (errno != ENOENT) {
      const int failed = errno;
      const std::string why = ErrnoText();
      ::unlink(temporary.c_str());
      return Fail(path, "cannot keep the backup " + backup->string() + " (" + why + ")", failed);
    }
  }
  if (!Continue(WriteStep::BackupKept)) return false;

  // Gives the target's name to the new file, while the backup's name stays on the old one. If this
  // fails after a backup was kept, target and backup both hold the current text.
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    const int failed = errno;
    const std::string why = ErrnoText();
    ::unlink(temporary.c_str());
    return Fail(path, "cannot replace it (" + why + ")", failed);
  }
  if (!Continue(WriteStep::Renamed)) return false;
  SyncFolder(path.parent_path());
  return true;
}

}  // namespace pizzeria
