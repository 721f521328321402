#include "platform/atomic_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <string>
#include <system_error>

#include "platform/failure.h"
#include "platform/pending_file.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;

std::string ErrorText(int error) { return std::generic_category().message(error); }

std::string Shown(const fs::path& target) {
  std::string text = "'";  // appended, not "'" + ...: GCC 12 warns falsely on that
  text += target.string();
  text += '\'';
  return text;
}

[[noreturn]] void Fail(const fs::path& target, int error) {
  throw FileError(Shown(target), ErrorText(error));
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
    if (error) throw FileError(Shown(target), error.message());
  }
  struct stat info {};
  if (::stat(file.c_str(), &info) == 0) {
    if (S_ISDIR(info.st_mode)) Fail(target, EISDIR);
    // Renaming over a device or a pipe would remove it instead of writing to it.
    if (!S_ISREG(info.st_mode)) throw FileError(Shown(target), "not a regular file");
    return {file, static_cast<mode_t>(info.st_mode & 07777)};
  }
  if (errno != ENOENT) Fail(target, errno);
  const fs::path name = file.filename();
  if (name.empty() || name == "." || name == "..") {
    throw FileError(Shown(target), "the name ends in a folder, not a file");
  }
  return {file, NewFileMode()};
}

}  // namespace

void WriteFileAtomically(const fs::path& target,
                         const std::function<void(const ByteSink&)>& produce) {
  const Destination destination = Examine(target);
  PendingFile file(destination.file, destination.mode, Shown(target));
  try {
    produce([&](std::span<const std::uint8_t> bytes) { file.Write(bytes); });
  } catch (const FileError&) {
    throw;
  } catch (const std::exception& e) {
    throw FileError(Shown(target), e.what());
  }
  file.SyncAndClose();
  file.RenameOver(destination.file);
  SyncFolder(destination.file.parent_path(), Shown(target));
}

}  // namespace corvane
