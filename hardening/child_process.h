#pragma once
// RunInChild: runs a step in a forked child process, so that it can lower its own limits,
// drop privileges or mount file systems in a mount namespace of its own without touching
// the test process or the machine. The step's text comes back through a pipe.
//
// A step that cannot set up its fault (no permission to mount, say) throws
// CannotSetUp; the test then skips with that reason. Any other exception comes back as
// "exception: <what>".
//
//   const ChildResult r = RunInChild([&] {
//     LimitFileSize(4096);
//     return SaveAndDescribe(...);
//   });
//   if (r.cannot_set_up) GTEST_SKIP() << r.text;
//   EXPECT_EQ(r.text, "...");

#include <fcntl.h>
#include <linux/capability.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>

namespace corvane::testing {

class CannotSetUp : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct ChildResult {
  bool cannot_set_up = false;
  std::string text;  // what the step returned, or why it could not run
};

inline ChildResult RunInChild(const std::function<std::string()>& step) {
  constexpr int kCannotSetUpStatus = 77, kExceptionStatus = 3;
  int fds[2];
  if (::pipe(fds) != 0) throw std::runtime_error("pipe failed");
  const pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    ::close(fds[0]);
    std::string text;
    int status = 0;
    try {
      text = step();
    } catch (const CannotSetUp& reason) {
      text = reason.what();
      status = kCannotSetUpStatus;
    } catch (const std::exception& e) {
      text = std::string("exception: ") + e.what();
      status = kExceptionStatus;
    }
    for (std::size_t done = 0; done < text.size();) {
      const ssize_t n = ::write(fds[1], text.data() + done, text.size() - done);
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    ::_exit(status);  // no atexit handlers, no test framework teardown in the child
  }
  ::close(fds[1]);
  ChildResult result;
  char buffer[4096];
  for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) {
    result.text.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fds[0]);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == kCannotSetUpStatus) {
    result.cannot_set_up = true;
  } else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    result.text = "child ended with status " + std::to_string(status) + ": " + result.text;
  }
  return result;
}

// --- Faults a child can set up for itself.

// Writes past `bytes` fail with EFBIG instead of killing the process.
inline void LimitFileSize(rlim_t bytes) {
  ::signal(SIGXFSZ, SIG_IGN);
  const rlimit limit{bytes, bytes};
  if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) throw CannotSetUp("setrlimit failed");
}

// From here on this process's mounts are its own and vanish with it.
inline void PrivateMounts() {
  if (::unshare(CLONE_NEWNS) != 0) {
    throw CannotSetUp(std::string("no mount namespace: ") + std::strerror(errno));
  }
  if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
    throw CannotSetUp(std::string("cannot make the mounts private: ") + std::strerror(errno));
  }
}

// The folder becomes a read-only file system for this process: root cannot write
// there either. Without root, taking the write permission away does the same.
inline void MakeFolderReadOnly(const std::filesystem::path& folder) {
  if (::geteuid() != 0) {
    std::filesystem::permissions(folder, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);
    return;
  }
  PrivateMounts();
  if (::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
      ::mount(nullptr, folder.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) != 0) {
    throw CannotSetUp(std::string("cannot mount the folder read-only: ") + std::strerror(errno));
  }
  // A working folder entered before still lies on the old, writable mount.
  std::error_code error;
  if (std::filesystem::equivalent(std::filesystem::current_path(), folder, error)) {
    std::filesystem::current_path(folder);
  }
}

// A tmpfs of `bytes` over the folder, for this process only: a disk that fills up.
inline void MountSmallDisk(const std::filesystem::path& folder, std::size_t bytes) {
  PrivateMounts();
  const std::string options = "size=" + std::to_string(bytes);
  if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) != 0) {
    throw CannotSetUp(std::string("cannot mount a tmpfs: ") + std::strerror(errno));
  }
}

// Root without the capabilities that override file permissions: mode bits hold for it
// as for anyone else. Does nothing for other users, whom they hold anyway.
inline void ObeyFilePermissions() {
  if (::geteuid() != 0) return;
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct data[2]{};
  if (::syscall(SYS_capget, &header, data) != 0) throw CannotSetUp("capget failed");
  for (const int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER}) {
    const unsigned bit = 1u << (capability % 32);
    data[capability / 32].effective &= ~bit;
    data[capability / 32].permitted &= ~bit;
  }
  if (::syscall(SYS_capset, &header, data) != 0) {
    throw CannotSetUp(std::string("cannot drop capabilities: ") + std::strerror(errno));
  }
}

}  // namespace corvane::testing
