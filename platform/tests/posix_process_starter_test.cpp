/*
 * Starts real programs through PosixProcessStarter and checks what they receive, how their end is
 * reported and how a failed start is described. Most of the programs are small shell scripts
 * written into a scratch folder; a script reports back through a file it writes, its exit status
 * or the signal that ends it. A program that ran gives a ProcessOutcome, while one that could not
 * be started gives a Failure naming it and the system's cause. Working folder, environment and
 * signal mask are inherited by a child, so tests change them in this process and put them back
 * right after the run.
 */
#include "platform/posix_process_starter.h"

#include <errno.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/failure.h"
#include "platform/tests/test_support.h"

namespace corvane {
namespace {

using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;

class ProcessStarterTest : public ::testing::Test {
 protected:
  // A shell script file of its own; it runs through its #! line, not through our shell.
  std::filesystem::path Script(const std::string& name, const std::string& body,
                               mode_t mode = 0755) {
    const auto file = dir_ / name;
    // The system starts /bin/sh with this file's path as the script, so $0 inside it is the path
    // that was passed to RunAndWait.
    WriteFile(file, "#!/bin/sh\n" + body + "\n");
    // Set explicitly, so the umask has no say in whether the script can be executed.
    EXPECT_EQ(::chmod(file.c_str(), mode), 0);
    return file;
  }

  TempDir dir_;
  PosixProcessStarter starter_;
};

TEST_F(ProcessStarterTest, PassesEveryArgumentAsOneWordInTheWorkingFolder) {
  const auto record = dir_ / "record";
  // The script gets the record's full path because it runs in another folder. The first printf
  // creates the file and the rest append, one argument per line in brackets, so that empty and
  // split words can be seen.
  const auto program = Script("generator", "out='" + record.string() + R"sh('
printf '0=%s\n' "$0" > "$out"
for a in "$@"; do printf '[%s]\n' "$a" >> "$out"; done
printf 'pwd=%s\n' "$(pwd -P)" >> "$out"
printf 'env=%s\n' "$CORVANE_TEST_VALUE" >> "$out")sh");
  std::filesystem::create_directory(dir_ / "work");
  const auto saved = std::filesystem::current_path();
  std::filesystem::current_path(dir_ / "work");
  ::setenv("CORVANE_TEST_VALUE", "passed on", 1);
  // Each of the last five arguments would change if a shell read the command line: "a b" would
  // split, $(touch pwned) would run, * would become file names, "" would vanish and "; exit 3"
  // would end with status 3.
  const ProcessOutcome outcome =
      starter_.RunAndWait(program, {"20", "30", "a b", "$(touch pwned)", "*", "", "; exit 3"});
  ::unsetenv("CORVANE_TEST_VALUE");
  std::filesystem::current_path(saved);

  EXPECT_TRUE(outcome.exited);
  EXPECT_EQ(outcome.exit_status, 0);
  // pwd -P prints the folder with links resolved, hence canonical() on the expected side; the
  // scratch folder may itself be reached through a link.
  EXPECT_EQ(ReadFile(record), "0=" + program.string() +
                                  "\n[20]\n[30]\n[a b]\n[$(touch pwned)]\n[*]\n[]\n[; exit 3]\n"
                                  "pwd=" +
                                  std::filesystem::canonical(dir_ / "work").string() +
                                  "\nenv=passed on\n");
  // An executed substitution would have created the file here, in the child's working folder.
  EXPECT_FALSE(std::filesystem::exists(dir_ / "work" / "pwned"));
}

// A script and the outcome it must give. An exit leaves signal at 0, and a death by signal leaves
// exit_status at 0.
struct Ending {
  const char* name;
  friend void PrintTo(const Ending& c, std::ostream* out) { *out << c.name; }
  const char* body;
  bool exited;
  int exit_status;
  int signal;
};

// The fixture is already a gtest Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class ProcessEnding : public ProcessStarterTest, public ::testing::WithParamInterface<Ending> {};

TEST_P(ProcessEnding, IsReported) {
  const ProcessOutcome outcome = starter_.RunAndWait(Script("p", GetParam().body), {});
  EXPECT_EQ(outcome.exited, GetParam().exited);
  EXPECT_EQ(outcome.exit_status, GetParam().exit_status);
  EXPECT_EQ(outcome.signal, GetParam().signal);
}

// $$ is the shell's own process id, so the started program itself dies of the signal. 255 is the
// largest status an exit can report, and the sleeping case fails if RunAndWait returns before the
// program has ended.
INSTANTIATE_TEST_SUITE_P(ProcessStarter, ProcessEnding,
                         ::testing::Values(Ending{"ExitZero", "exit 0", true, 0, 0},
                                           Ending{"ExitOne", "exit 1", true, 1, 0},
                                           Ending{"Exit255", "exit 255", true, 255, 0},
                                           Ending{"Killed", "kill -KILL $$", false, 0, SIGKILL},
                                           Ending{"Terminated", "kill -TERM $$", false, 0, SIGTERM},
                                           Ending{"WaitsForTheEnd", "sleep 1; exit 4", true, 4, 0}),
                         testing::CaseName());

// A signal this thread blocks is not blocked in the program it starts.
TEST_F(ProcessStarterTest, TheProgramStartsWithNoSignalBlocked) {
  // A blocked signal stays blocked across fork and exec. If the mask were passed on, SIGTERM would
  // stay pending in the script, which would then go on to exit 0 and be reported as a normal exit.
  sigset_t term, saved;
  sigemptyset(&term);
  sigaddset(&term, SIGTERM);
  ASSERT_EQ(pthread_sigmask(SIG_BLOCK, &term, &saved), 0);
  const ProcessOutcome outcome = starter_.RunAndWait(Script("p", "kill -TERM $$; exit 0"), {});
  pthread_sigmask(SIG_SETMASK, &saved, nullptr);
  EXPECT_FALSE(outcome.exited);
  EXPECT_EQ(outcome.signal, SIGTERM);
}

// A program that cannot be started, with the errno whose text must end the message.
struct Unstartable {
  const char* name;
  friend void PrintTo(const Unstartable& c, std::ostream* out) { *out << c.name; }
  std::function<std::filesystem::path(const TempDir&)> make;
  int error;
};

class ProcessStarterRefuses : public ProcessStarterTest,
                              public ::testing::WithParamInterface<Unstartable> {};

TEST_P(ProcessStarterRefuses, NamingTheProgramAndTheCause) {
  const auto program = GetParam().make(dir_);
  // FAIL() is reached only if the start raised nothing. The message is compared whole, so both the
  // path and the cause have to be exact.
  try {
    starter_.RunAndWait(program, {"1", "2"});
    FAIL() << "started";
  } catch (const Failure& failure) {
    EXPECT_EQ(std::string(failure.what()),
              "cannot start '" + program.string() + "': " + std::strerror(GetParam().error));
  }
}

// A free function, because the make functions below are given only the folder. The name is fixed,
// so it serves one program per folder.
std::filesystem::path FileWithMode(const TempDir& dir, const std::string& content, mode_t mode) {
  const auto file = dir / "program";
  WriteFile(file, content);
  ::chmod(file.c_str(), mode);
  return file;
}

// A folder gives EACCES even though its execute bits are set. With a missing interpreter the
// script itself exists, yet the system reports ENOENT, and the message still names the script.
INSTANTIATE_TEST_SUITE_P(
    ProcessStarter, ProcessStarterRefuses,
    ::testing::Values(
        Unstartable{"Missing", [](const TempDir& d) { return d / "quendle"; }, ENOENT},
        Unstartable{"NotExecutable",
                    [](const TempDir& d) { return FileWithMode(d, "#!/bin/sh\nexit 0\n", 0644); },
                    EACCES},
        Unstartable{"AFolder", [](const TempDir& d) { return d.path(); }, EACCES},
        Unstartable{"NotAProgram",
                    [](const TempDir& d) {
                      // The literal is split because a hex escape takes in every hex digit after
                      // it, and E is one. The file has the ELF mark but no valid header; a starter
                      // that fell back to running it with a shell would hide ENOEXEC.
                      return FileWithMode(d,
                                          "\x7f"
                                          "ELF nonsense",
                                          0755);
                    },
                    ENOEXEC},
        Unstartable{
            "MissingInterpreter",
            [](const TempDir& d) { return FileWithMode(d, "#!/nonexistent/sh\nexit 0\n", 0755); },
            ENOENT},
        Unstartable{"EmptyName", [](const TempDir&) { return std::filesystem::path(); }, ENOENT}),
    testing::CaseName());

TEST_F(ProcessStarterTest, AnArgumentWithANulByteIsRefused) {
  const auto program = Script("p", "exit 0");
  // The length is given because the string would otherwise end at the NUL. The program would see
  // such an argument cut to "1", so it is refused instead of being passed on shortened.
  EXPECT_THROW(starter_.RunAndWait(program, {std::string("1\0; rm x", 8)}), Failure);
}

TEST(OwnExecutableDir, IsTheFolderOfTheRunningProgram) {
  const std::filesystem::path dir = OwnExecutableDir();
  EXPECT_TRUE(dir.is_absolute()) << dir;
  // program_invocation_short_name is glibc's name for the last part of argv[0], so a file of that
  // name must lie in the folder.
  EXPECT_TRUE(std::filesystem::is_regular_file(dir / program_invocation_short_name)) << dir;
}

}  // namespace
}  // namespace corvane
