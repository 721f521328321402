#include "platform/posix_process_starter.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "platform/failure.h"

extern char** environ;

namespace corvane {
namespace {

std::string ErrorText(int error) { return std::generic_category().message(error); }

[[noreturn]] void CannotStart(const std::filesystem::path& program, const std::string& cause) {
  throw Failure("cannot start '" + program.string() + "': " + cause);
}

// Start attributes: the child begins with no signal blocked, whatever this thread blocks.
class SpawnAttributes {
 public:
  SpawnAttributes() {
    if (posix_spawnattr_init(&attributes_) != 0) throw Failure("cannot set up a program start");
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes_, &none);
    posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGMASK);
  }
  SpawnAttributes(const SpawnAttributes&) = delete;
  SpawnAttributes& operator=(const SpawnAttributes&) = delete;
  ~SpawnAttributes() { posix_spawnattr_destroy(&attributes_); }
  const posix_spawnattr_t* get() const { return &attributes_; }

 private:
  posix_spawnattr_t attributes_;
};

}  // namespace

ProcessOutcome PosixProcessStarter::RunAndWait(const std::filesystem::path& program,
                                               const std::vector<std::string>& args) {
  // argv[0] is the program itself; every argument reaches it as one word, untouched.
  std::vector<std::string> words;
  words.reserve(args.size() + 1);
  words.push_back(program.string());
  words.insert(words.end(), args.begin(), args.end());
  for (const std::string& word : words) {
    // A C string would end early there and the program would see something else.
    if (word.find('\0') != std::string::npos) CannotStart(program, "an argument holds a NUL byte");
  }
  std::vector<char*> argv;
  argv.reserve(words.size() + 1);
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  const SpawnAttributes attributes;
  pid_t pid = 0;
  // posix_spawn, not posix_spawnp: the program is a path, never looked up in PATH. glibc
  // reports a failed exec (missing, not executable, bad format) as the result.
  const int spawned =
      posix_spawn(&pid, words.front().c_str(), nullptr, attributes.get(), argv.data(), environ);
  if (spawned != 0) CannotStart(program, ErrorText(spawned));

  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) {
      throw Failure("cannot wait for '" + program.string() + "' to end: " + ErrorText(errno));
    }
  }
  ProcessOutcome outcome;
  if (WIFEXITED(status)) {
    outcome.exited = true;
    outcome.exit_status = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    outcome.signal = WTERMSIG(status);
  }
  return outcome;
}

}  // namespace corvane
