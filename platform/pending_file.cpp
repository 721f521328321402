#include "platform/pending_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <system_error>

namespace corvane {
namespace {

namespace fs = std::filesystem;

std::string ErrorText(int error) { return std::generic_category().message(error); }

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

}  // namespace

mode_t NewFileMode() { return static_cast<mode_t>(0666 & ~CurrentUmask()); }

PendingFile::PendingFile(const fs::path& destination, mode_t mode, std::string shown_name)
    : shown_name_(std::move(shown_name)) {
  // A hidden name derived from the destination's, short enough for any file system.
  std::string name(".");
  name.append(destination.filename().string(), 0, 200).append(".XXXXXX");
  const fs::path folder = destination.parent_path();
  std::string path = (folder.empty() ? fs::path(name) : folder / name).string();
  fd_ = ::mkostemp(path.data(), O_CLOEXEC);
  if (fd_ < 0) Fail(errno);
  path_ = path;
  if (::fchmod(fd_, mode) != 0) Fail(errno);  // mkstemp's own is 0600
}

PendingFile::~PendingFile() {
  if (fd_ >= 0) ::close(fd_);
  if (!path_.empty()) ::unlink(path_.c_str());
}

void PendingFile::Write(std::span<const std::uint8_t> bytes) {
  const std::uint8_t* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const ssize_t written = ::write(fd_, p, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      Fail(errno);
    }
    if (written == 0) Fail(ENOSPC);  // a regular file that takes nothing is full
    p += written;
    left -= static_cast<std::size_t>(written);
    written_ += static_cast<std::uint64_t>(written);
  }
}

void PendingFile::StartWriteback() {
#ifdef __linux__
  ::sync_file_range(fd_, static_cast<off_t>(handed_to_disk_),
                    static_cast<off_t>(written_ - handed_to_disk_), SYNC_FILE_RANGE_WRITE);
#endif
  handed_to_disk_ = written_;
}

void PendingFile::SyncAndClose() {
  if (::fsync(fd_) != 0) Fail(errno);
  const int closed = ::close(fd_);
  fd_ = -1;
  // EINTR: the descriptor is gone all the same, and fsync has already succeeded.
  if (closed != 0 && errno != EINTR) Fail(errno);
}

void PendingFile::RenameOver(const fs::path& destination) {
  if (::rename(path_.c_str(), destination.c_str()) != 0) Fail(errno);
  path_.clear();
}

void PendingFile::Fail(int error) const { throw FileError(shown_name_, ErrorText(error)); }

void SyncFolder(const fs::path& folder, const std::string& shown_name) {
  const fs::path name = folder.empty() ? fs::path(".") : folder;
  const int fd = ::open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  int error = fd < 0 ? errno : 0;
  if (fd >= 0) {
    // EINVAL: the file system cannot flush folders; nothing more can be done.
    if (::fsync(fd) != 0 && errno != EINVAL) error = errno;
    ::close(fd);
  }
  if (error != 0) {
    throw Failure("wrote " + shown_name + ", but could not flush its folder to disk: " +
                  ErrorText(error));
  }
}

}  // namespace corvane
