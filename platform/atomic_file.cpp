#include "platform/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <string>
#include <system_error>

#include "platform/failure.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;

std::string ErrorText(int error) { return std::generic_category().message(error); }

// Thrown by our own steps; it already names the file, so it passes through unwrapped.
class SaveFailure : public Failure {
 public:
  SaveFailure(const fs::path& target, const std::string& cause)
      : Failure("cannot write '" + target.string() + "': " + cause) {}
};

[[noreturn]] void Fail(const fs::path& target, int error) {
  throw SaveFailure(target, ErrorText(error));
}

mode_t CurrentUmask() {
#ifdef __linux__
  // Reading it leaves it alone, unlike umask(), which must set it to learn it.
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    unsigned mask = 0;
    if (std::sscanf(line.c_str(), "Umask: %o", &mask) == 1) return static_cast<mode_t>(mask);
  }
#endif
  const mode_t mask = ::umask(022);
  ::umask(mask);
  return mask;
}

// What the save replaces: the file a name finally refers to (a symbolic link stays a
// link) and the mode the new content gets.
struct Destination {
  fs::path file;
  mode_t mode;
};

Destination Examine(const fs::path& target) {
  if (target.empty()) throw Failure("cannot write a file with an empty name");
  std::error_code error;
  fs::path file = target;
  if (fs::is_symlink(target, error)) {
    file = fs::canonical(target, error);
    if (error) throw SaveFailure(target, error.message());
  }
  struct stat info {};
  if (::stat(file.c_str(), &info) == 0) {
    if (S_ISDIR(info.st_mode)) Fail(target, EISDIR);
    // Renaming over a device or a pipe would remove it instead of writing to it.
    if (!S_ISREG(info.st_mode)) throw SaveFailure(target, "not a regular file");
    return {file, static_cast<mode_t>(info.st_mode & 07777)};
  }
  if (errno != ENOENT) Fail(target, errno);
  const fs::path name = file.filename();
  if (name.empty() || name == "." || name == "..") {
    throw SaveFailure(target, "the name ends in a folder, not a file");
  }
  return {file, static_cast<mode_t>(0666 & ~CurrentUmask())};
}

void WriteAll(int fd, std::span<const std::uint8_t> bytes, const fs::path& target) {
  const std::uint8_t* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const ssize_t written = ::write(fd, p, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      Fail(target, errno);
    }
    p += written;
    left -= static_cast<std::size_t>(written);
  }
}

// The temporary file beside the destination; removed again unless it was renamed.
class TempFile {
 public:
  TempFile(const fs::path& destination, const fs::path& target) {
    // A hidden name derived from the destination's, short enough for any file system.
    std::string name(".");
    name.append(destination.filename().string(), 0, 200).append(".XXXXXX");
    const fs::path folder = destination.parent_path();
    std::string path = (folder.empty() ? fs::path(name) : folder / name).string();
    fd_ = ::mkostemp(path.data(), O_CLOEXEC);
    if (fd_ < 0) Fail(target, errno);
    path_ = path;
  }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;
  ~TempFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!path_.empty()) ::unlink(path_.c_str());
  }

  int fd() const { return fd_; }

  void SyncAndClose(const fs::path& target) {
    if (::fsync(fd_) != 0) Fail(target, errno);
    const int closed = ::close(fd_);
    fd_ = -1;
    // EINTR: the descriptor is gone all the same, and fsync has already succeeded.
    if (closed != 0 && errno != EINTR) Fail(target, errno);
  }

  void RenameOver(const fs::path& destination, const fs::path& target) {
    if (::rename(path_.c_str(), destination.c_str()) != 0) Fail(target, errno);
    path_.clear();
  }

 private:
  int fd_ = -1;
  std::string path_;
};

// Makes the rename itself durable.
void SyncFolder(const fs::path& destination, const fs::path& target) {
  const fs::path parent = destination.parent_path();
  const fs::path folder = parent.empty() ? fs::path(".") : parent;
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  int error = fd < 0 ? errno : 0;
  if (fd >= 0) {
    // EINVAL: the file system cannot flush folders; nothing more can be done.
    if (::fsync(fd) != 0 && errno != EINVAL) error = errno;
    ::close(fd);
  }
  if (error != 0) {
    throw Failure("'" + target.string() + "' was written, but its folder could not be flushed " +
                  "to disk: " + ErrorText(error));
  }
}

}  // namespace

void WriteFileAtomically(const fs::path& target,
                         const std::function<void(const ByteSink&)>& produce) {
  const Destination destination = Examine(target);
  TempFile temp(destination.file, target);
  if (::fchmod(temp.fd(), destination.mode) != 0) Fail(target, errno);
  try {
    produce([&](std::span<const std::uint8_t> bytes) { WriteAll(temp.fd(), bytes, target); });
  } catch (const SaveFailure&) {
    throw;
  } catch (const std::exception& e) {
    throw SaveFailure(target, e.what());
  }
  temp.SyncAndClose(target);
  temp.RenameOver(destination.file, target);
  SyncFolder(destination.file, target);
}

}  // namespace corvane
