#include "quendle/maze_files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "platform/pending_file.h"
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

// One map on its way to disk, line by line through a large buffer.
class TemporaryMapFile {
 public:
  TemporaryMapFile(const fs::path& folder, const std::string& name, mode_t mode)
      : name_(name), file_(CreateListed(folder / name, mode, name)) {}

  // Room for the next line of line_bytes characters, which then count as written.
  char* NextLine(std::size_t line_bytes) {
    if (buffer_.size() - used_ < line_bytes) Flush();
    if (buffer_.size() < line_bytes) buffer_.resize(line_bytes);
    char* line = buffer_.data() + used_;
    used_ += line_bytes;
    return line;
  }

  void Flush() {
    file_->Write({reinterpret_cast<const std::uint8_t*>(buffer_.data()), used_});
    // The disk starts on what is written while the rest is made, rather than all of it
    // waiting for the final flush.
    file_->StartWriteback();
    used_ = 0;
  }

  void SyncAndClose() { file_->SyncAndClose(); }
  void RenameOverTarget(const fs::path& folder) { file_->RenameOver(folder / name_); }

 private:
  // A signal between making the file and listing it would leave the file behind.
  static std::unique_ptr<corvane::PendingFile> CreateListed(const fs::path& target, mode_t mode,
                                                            const std::string& name) {
    const InterruptionsHeld held;
    auto file = std::make_unique<corvane::PendingFile>(target, mode, name);
    ListTemporaryFile(file->TemporaryPath());
    return file;
  }

  std::string name_;
  std::unique_ptr<corvane::PendingFile> file_;
  std::vector<char> buffer_ = std::vector<char>(std::size_t{1} << 20);  // large writes are fast writes
  std::size_t used_ = 0;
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
  if (::lstat((folder / name).c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
    throw corvane::FileError(name, std::generic_category().message(EISDIR));
  }
}

}  // namespace

void WriteMazeFiles(const Maze& maze, const fs::path& folder) {
  const std::string maze_name = "maze.txt", solution_name = "solution.txt";
  CheckTarget(folder, maze_name);
  CheckTarget(folder, solution_name);
  const mode_t mode = corvane::NewFileMode();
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
  corvane::SyncFolder(folder, "maze.txt and solution.txt");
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
