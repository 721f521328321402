#pragma once
// PendingFile: the new content of a file on its way to disk. It is written into a hidden
// temporary file beside the destination (".NAME.XXXXXX"), every write checked, then
// flushed to disk and closed, and only then renamed over the destination. Until the
// rename, the destination is untouched; a PendingFile destroyed before it removes its
// temporary file.
//
// Failures throw FileError, "cannot write NAME: CAUSE", NAME being the text the caller
// chose to show for the file (e.g. "'out/maze.bmp'" or "maze.txt").
//
//   PendingFile file("out/maze.bmp", NewFileMode(), "'out/maze.bmp'");
//   file.Write(bytes);
//   file.SyncAndClose();
//   file.RenameOver("out/maze.bmp");
//   SyncFolder("out", "'out/maze.bmp'");
//
// POSIX (mkostemp, fsync, rename).

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "platform/failure.h"

namespace corvane {

class FileError : public Failure {
 public:
  FileError(const std::string& shown_name, const std::string& cause)
      : Failure("cannot write " + shown_name + ": " + cause) {}
};

// Permissions a newly made file gets: 0666 less the umask (which stays as it is).
mode_t NewFileMode();

class PendingFile {
 public:
  PendingFile(const std::filesystem::path& destination, mode_t mode, std::string shown_name);
  PendingFile(const PendingFile&) = delete;
  PendingFile& operator=(const PendingFile&) = delete;
  ~PendingFile();

  // The temporary file's own path, e.g. for a signal handler that must remove it.
  const std::string& TemporaryPath() const { return path_; }

  // Writes all of bytes, however many write calls that takes.
  void Write(std::span<const std::uint8_t> bytes);
  // Asks the disk to start on what has been written since the last call, so that the
  // final flush has less to wait for. Only a hint: it never fails.
  void StartWriteback();
  void SyncAndClose();
  void RenameOver(const std::filesystem::path& destination);

 private:
  [[noreturn]] void Fail(int error) const;

  std::string shown_name_;
  std::string path_;  // empty once renamed
  int fd_ = -1;
  std::uint64_t written_ = 0;
  std::uint64_t handed_to_disk_ = 0;
};

// Flushes a folder, so that a rename into it survives a crash; a failure says that
// shown_name was written all the same. A file system that cannot flush folders is no
// failure.
void SyncFolder(const std::filesystem::path& folder, const std::string& shown_name);

}  // namespace corvane
