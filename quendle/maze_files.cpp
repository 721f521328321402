#include "quendle/maze_files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>
#include <system_error>
#include <vector>

#include "quendle/map_text.h"

namespace quendle {
namespace {

namespace fs = std::filesystem;

constexpr int kInterruptions[] = {SIGINT, SIGTERM, SIGHUP};

// The temporary files that exist right now, for the signal handler: plain characters and
// a count, nothing that a handler may not touch.
struct TemporaryFileList {
  static constexpr std::size_t kMaxPath = 4096;
  char paths[2][kMaxPath];
  volatile std::sig_atomic_t count;
};
TemporaryFileList temporary_files;

void RemoveTemporaryFilesAndEnd(int signal_number) {
  for (std::sig_atomic_t i = 0; i < temporary_files.count; ++i) ::unlink(temporary_files.paths[i]);
  // The handler was reset on entry (SA_RESETHAND): this ends the process as the signal would have.
  ::raise(signal_number);
}

void ListTemporaryFile(const std::string& path) {
  // A longer name just is not removed by a signal; everything else still works.
  if (path.size() >= TemporaryFileList::kMaxPath || temporary_files.count >= 2) return;
  std::memcpy(temporary_files.paths[temporary_files.count], path.c_str(), path.size() + 1);
  temporary_files.count = temporary_files.count + 1;
}

// Holds back the interrupting signals while the two renames run, so that a run ends with
// both files replaced or neither.
class InterruptionsHeld {
 public:
  InterruptionsHeld() {
    sigset_t set;
    sigemptyset(&set);
    for (const int s : kInterruptions) sigaddset(&set, s);
    ::sigprocmask(SIG_BLOCK, &set, &previous_);
  }
  ~InterruptionsHeld() { ::sigprocmask(SIG_SETMASK, &previous_, nullptr); }
  InterruptionsHeld(const InterruptionsHeld&) = delete;
  InterruptionsHeld& operator=(const InterruptionsHeld&) = delete;

 private:
  sigset_t previous_;
};

[[noreturn]] void Fail(const std::string& name, int error) {
  throw WriteError("cannot write " + name + ": " + std::generic_category().message(error));
}

mode_t NewFileMode() {
  const mode_t mask = ::umask(022);  // learning the umask means setting it; put it back
  ::umask(mask);
  return static_cast<mode_t>(0666 & ~mask);
}

// One map on its way to disk: a temporary file, removed again unless it was renamed.
class TemporaryMapFile {
 public:
  TemporaryMapFile(const fs::path& folder, std::string name, mode_t mode) : name_(std::move(name)) {
    std::string pattern = (folder / ("." + name_ + ".XXXXXX")).string();
    fd_ = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd_ < 0) Fail(name_, errno);
    path_ = pattern;
    ListTemporaryFile(path_);
    if (::fchmod(fd_, mode) != 0) Fail(name_, errno);  // mkstemp's own is 0600
  }
  ~TemporaryMapFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!path_.empty()) ::unlink(path_.c_str());
  }
  TemporaryMapFile(const TemporaryMapFile&) = delete;
  TemporaryMapFile& operator=(const TemporaryMapFile&) = delete;

  // Room for the next line of line_bytes characters, which then count as written.
  char* NextLine(std::size_t line_bytes) {
    if (buffer_.size() - used_ < line_bytes) Flush();
    if (buffer_.size() < line_bytes) buffer_.resize(line_bytes);
    char* line = buffer_.data() + used_;
    used_ += line_bytes;
    return line;
  }

  void Flush() {
    WriteAll(buffer_.data(), used_);
#ifdef __linux__
    // Have the disk start on what is written while the rest is made, rather than all of
    // it waiting for fsync. Only a hint: its failure changes nothing.
    ::sync_file_range(fd_, static_cast<off_t>(written_), static_cast<off_t>(used_), SYNC_FILE_RANGE_WRITE);
#endif
    written_ += used_;
    used_ = 0;
  }

  void SyncAndClose() {
    if (::fsync(fd_) != 0) Fail(name_, errno);
    const int closed = ::close(fd_);
    fd_ = -1;
    // After EINTR the descriptor is gone all the same, and fsync has already succeeded.
    if (closed != 0 && errno != EINTR) Fail(name_, errno);
  }

  void RenameOverTarget(const fs::path& folder) {
    if (::rename(path_.c_str(), (folder / name_).c_str()) != 0) Fail(name_, errno);
    path_.clear();
  }

 private:
  void WriteAll(const char* bytes, std::size_t count) {
    while (count > 0) {
      const ssize_t written = ::write(fd_, bytes, count);
      if (written < 0) {
        if (errno == EINTR) continue;
        Fail(name_, errno);
      }
      if (written == 0) Fail(name_, ENOSPC);  // a regular file that takes nothing is full
      bytes += written;
      count -= static_cast<std::size_t>(written);
    }
  }

  std::string name_;
  std::string path_;
  int fd_ = -1;
  std::vector<char> buffer_ = std::vector<char>(std::size_t{1} << 20);  // large writes are fast writes
  std::size_t used_ = 0;
  std::size_t written_ = 0;
};

// Both maps in one pass: each solution line is its maze line with the path marked.
void WriteMaps(const Maze& maze, TemporaryMapFile& maze_file, TemporaryMapFile& solution_file) {
  const std::size_t line_bytes = MapLineBytes(maze.width());
  for (std::uint32_t row = 0; row < MapLineCount(maze.height()); ++row) {
    char* maze_line = maze_file.NextLine(line_bytes);
    WriteMapLine(maze, row, maze_line);
    char* solution_line = solution_file.NextLine(line_bytes);
    std::memcpy(solution_line, maze_line, line_bytes);
    MarkPathOnLine(maze, row, solution_line);
  }
  maze_file.Flush();
  solution_file.Flush();
}

// A folder standing where a file is to go would make its rename fail, perhaps after
// the other file had already been replaced: find it before anything is written.
void CheckTarget(const fs::path& folder, const std::string& name) {
  struct stat info {};
  if (::lstat((folder / name).c_str(), &info) == 0 && S_ISDIR(info.st_mode)) Fail(name, EISDIR);
}

void SyncFolder(const fs::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  int error = fd < 0 ? errno : 0;
  if (fd >= 0) {
    // EINVAL: a file system that cannot flush folders; there is nothing more to do.
    if (::fsync(fd) != 0 && errno != EINVAL) error = errno;
    ::close(fd);
  }
  if (error != 0) {
    throw WriteError("maze.txt and solution.txt were written, but the folder could not be flushed to disk: " +
                     std::generic_category().message(error));
  }
}

}  // namespace

void WriteMazeFiles(const Maze& maze, const fs::path& folder) {
  const std::string maze_name = "maze.txt", solution_name = "solution.txt";
  CheckTarget(folder, maze_name);
  CheckTarget(folder, solution_name);
  const mode_t mode = NewFileMode();
  {
    struct ForgetListed {  // runs after the files' own cleanup, on failure too
      ~ForgetListed() { temporary_files.count = 0; }
    } forget_listed;
    TemporaryMapFile maze_file(folder, maze_name, mode);
    TemporaryMapFile solution_file(folder, solution_name, mode);
    WriteMaps(maze, maze_file, solution_file);
    maze_file.SyncAndClose();
    solution_file.SyncAndClose();
    const InterruptionsHeld held;
    maze_file.RenameOverTarget(folder);
    solution_file.RenameOverTarget(folder);
    temporary_files.count = 0;  // renamed: nothing left for a signal to remove
  }
  SyncFolder(folder);
}

void RemoveTemporaryFilesOnSignals() {
  for (const int s : kInterruptions) {
    struct sigaction action {};
    if (::sigaction(s, nullptr, &action) != 0 || action.sa_handler == SIG_IGN) continue;
    action = {};
    action.sa_handler = RemoveTemporaryFilesAndEnd;
    sigemptyset(&action.sa_mask);
    action.sa_flags = static_cast<int>(SA_RESETHAND);  // a flag of the top bit
    ::sigaction(s, &action, nullptr);
  }
}

}  // namespace quendle
