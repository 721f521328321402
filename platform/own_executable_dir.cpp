/*
 * Finds the folder of the running program by reading the /proc/self/exe link and dropping the last
 * component of its target. A failed read, a target that is not an absolute path, or a system other
 * than Linux throws Failure.
 */
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

#include "platform/failure.h"
#include "platform/process_starter.h"

namespace corvane {

std::filesystem::path OwnExecutableDir() {
#ifdef __linux__
  std::string buffer(256, '\0');
  for (;;) {
    const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (length < 0) {
      throw Failure("cannot find the program's own folder: /proc/self/exe: " +
                    std::generic_category().message(errno));
    }
    // readlink truncates silently; a full buffer may mean a longer name.
    if (static_cast<std::size_t>(length) < buffer.size()) {
      buffer.resize(static_cast<std::size_t>(length));
      break;
    }
    // 256 becomes 512, then 1024: a 300-byte target is read whole on the second pass.
    buffer.resize(buffer.size() * 2);
  }
  const std::filesystem::path executable(buffer);
  if (!executable.is_absolute()) {
    throw Failure("cannot find the program's own folder: /proc/self/exe gives '" + buffer + "'");
  }
  return executable.parent_path();
#else
  throw Failure("cannot find the program's own folder on this system");
#endif
}

}  // namespace corvane
