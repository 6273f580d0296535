#include "game/persistence/AtomicFile.h"

#include <fcntl.h>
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

bool Continue(AtomicFile::WriteStep step) { return !Hook() || Hook()(step); }

std::string ErrnoText() { return std::strerror(errno); }

bool Fail(const std::filesystem::path& path, const std::string& what) {
  engine::Log::Error("Could not write " + path.string() + ": " + what);
  return false;
}

// Writes all of text to a new file and flushes it to the disk.
bool WriteAndSync(const std::filesystem::path& path, const std::string& text, std::string& error) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = "cannot create " + path.string() + " (" + ErrnoText() + ")";
    return false;
  }
  const char* data = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    const ssize_t written = ::write(fd, data, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      error = "cannot write " + path.string() + " (" + ErrnoText() + ")";
      ::close(fd);
      return false;
    }
    data += written;
    left -= static_cast<std::size_t>(written);
  }
  if (::fsync(fd) != 0) {
    error = "cannot flush " + path.string() + " (" + ErrnoText() + ")";
    ::close(fd);
    return false;
  }
  if (::close(fd) != 0) {
    error = "cannot close " + path.string() + " (" + ErrnoText() + ")";
    return false;
  }
  return true;
}

void SyncFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

std::filesystem::path AtomicFile::TemporaryPathFor(const std::filesystem::path& path) {
  return std::filesystem::path(path.string() + ".tmp");
}

void AtomicFile::SetFaultHook(FaultHook hook) { Hook() = std::move(hook); }

AtomicFile::ReadResult AtomicFile::Read(const std::filesystem::path& path) {
  ReadResult result;
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) {
    if (ec) {
      result.status = ReadStatus::Failed;
      result.error = ec.message();
    }
    return result;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    result.status = ReadStatus::Failed;
    result.error = "cannot open " + path.string() + " (" + ErrnoText() + ")";
    return result;
  }
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) {
    result.status = ReadStatus::Failed;
    result.error = "cannot read " + path.string();
    return result;
  }
  result.status = ReadStatus::Ok;
  result.text = std::move(text).str();
  return result;
}

bool AtomicFile::Write(const std::filesystem::path& path, const std::string& text,
                       const std::optional<std::filesystem::path>& backup) {
  const auto temporary = TemporaryPathFor(path);
  std::string error;
  if (!WriteAndSync(temporary, text, error)) {
    ::unlink(temporary.c_str());
    return Fail(path, error);
  }
  if (!Continue(WriteStep::TemporaryWritten)) return false;

  if (backup) {
    // The hard link makes the current file the backup without copying it; the
    // rename replaces the old backup in one step.
    const auto link = std::filesystem::path(backup->string() + ".new");
    ::unlink(link.c_str());
    if (::link(path.c_str(), link.c_str()) == 0) {
      if (::rename(link.c_str(), backup->c_str()) != 0) {
        const std::string why = ErrnoText();
        ::unlink(link.c_str());
        ::unlink(temporary.c_str());
        return Fail(path, "cannot keep the backup " + backup->string() + " (" + why + ")");
      }
    } else if (errno != ENOENT) {
      const std::string why = ErrnoText();
      ::unlink(temporary.c_str());
      return Fail(path, "cannot keep the backup " + backup->string() + " (" + why + ")");
    }
  }
  if (!Continue(WriteStep::BackupKept)) return false;

  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    const std::string why = ErrnoText();
    ::unlink(temporary.c_str());
    return Fail(path, "cannot replace it (" + why + ")");
  }
  if (!Continue(WriteStep::Renamed)) return false;
  SyncFolder(path.parent_path());
  return true;
}

}  // namespace pizzeria
