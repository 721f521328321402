// The real program: what it writes, prints and exits with, and that a failure leaves the
// earlier files as they were and no temporary file behind.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "quendle/arguments.h"
#include "quendle/generate.h"
#include "quendle/map_text.h"
#include "testing/run_program.h"
#include "testing/temp_dir.h"

namespace quendle {
namespace {

namespace fs = std::filesystem;
using corvane::testing::ProgramResult;
using corvane::testing::ReadBytes;
using corvane::testing::TempDir;

const fs::path kQuendle = QUENDLE_PATH;

// A set, because a directory is listed in no fixed order. Names that start with a dot are listed
// too, so a hidden temporary file would show.
std::set<std::string> Names(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename().string());
  return names;
}

// GoogleTest builds a new fixture for each test, so each has its own dir_ and sees no files of
// another.
class ProgramTest : public ::testing::Test {
 protected:
  ProgramResult Run(const std::vector<std::string>& args) { return corvane::testing::RunProgram(kQuendle, args, dir_.path()); }

  // Earlier output, which a failed run must leave alone.
  void WriteEarlierFiles() {
    dir_.Write("maze.txt", "earlier maze\r\n");
    dir_.Write("solution.txt", "earlier solution\r\n");
  }
  // The contents show that nothing was replaced, the list of names that nothing was left beside
  // them.
  void ExpectEarlierFilesOnly() {
    EXPECT_EQ(ReadBytes(dir_ / "maze.txt"), "earlier maze\r\n");
    EXPECT_EQ(ReadBytes(dir_ / "solution.txt"), "earlier solution\r\n");
    EXPECT_EQ(Names(dir_.path()), (std::set<std::string>{"maze.txt", "solution.txt"}));
  }

  TempDir dir_;
};

TEST_F(ProgramTest, WritesTheTwoMapsPrintsTheSeedAndExits0) {
  WriteEarlierFiles();
  // The child inherits the umask, so a fixed one makes the expected mode certain: 0666 without the
  // bits of 027 is 0640. It is put back before an ASSERT could leave the test.
  const mode_t saved = ::umask(027);
  const ProgramResult result = Run({"--algorithm", "prim", "20", "30", "--seed", "99"});
  ::umask(saved);
  EXPECT_EQ(result.exit_status, 0) << result.err;
  EXPECT_EQ(result.out, "seed 99\n");
  EXPECT_EQ(result.err, "");
  const Maze maze = Generate(Algorithm::kPrim, 20, 30, 99);
  EXPECT_EQ(ReadBytes(dir_ / "maze.txt"), MapText(maze, MapKind::kMaze));
  EXPECT_EQ(ReadBytes(dir_ / "solution.txt"), MapText(maze, MapKind::kSolution));
  EXPECT_EQ(Names(dir_.path()), (std::set<std::string>{"maze.txt", "solution.txt"}));
  for (const char* name : {"maze.txt", "solution.txt"}) {
    struct stat info {};
    ASSERT_EQ(::stat((dir_ / name).c_str(), &info), 0);
    // The mask drops the file type, which st_mode holds as well.
    EXPECT_EQ(info.st_mode & 07777, 0640u) << name;  // 0666 less the umask, not mkstemp's 0600
  }
}

TEST_F(ProgramTest, WithoutASeedItPrintsTheOneThatMakesTheSameMazeAgain) {
  const ProgramResult first = Run({"20", "30"});  // as the window calls it
  ASSERT_EQ(first.exit_status, 0) << first.err;
  ASSERT_EQ(first.out.rfind("seed ", 0), 0u);
  ASSERT_EQ(first.out.find('\n'), first.out.size() - 1) << "one line";
  // Cuts off "seed " in front and the line feed behind, 6 characters together: "seed 99\n" has 8,
  // which leaves the 2 of "99". The assertions above make sure that both are there.
  const std::string seed = first.out.substr(5, first.out.size() - 6);
  // Read now, because the second run writes to the same two names.
  const std::string maze = ReadBytes(dir_ / "maze.txt"), solution = ReadBytes(dir_ / "solution.txt");

  const ProgramResult again = Run({"--seed", seed, "20", "30"});
  ASSERT_EQ(again.exit_status, 0) << again.err;
  EXPECT_EQ(ReadBytes(dir_ / "maze.txt"), maze);
  EXPECT_EQ(ReadBytes(dir_ / "solution.txt"), solution);
}

TEST_F(ProgramTest, WrongArgumentsExit2NameTheFaultAndWriteNothing) {
  WriteEarlierFiles();
  const struct {
    std::vector<std::string> args;
    std::string fault;
  } cases[] = {{{"0", "5"}, "HEIGHT must be at least 1, not 0"},
               {{"5"}, "missing WIDTH"},
               {{"5", "16384"}, "WIDTH must be at most 16383, not 16384"},
               {{"5", "5", "--fast"}, "unknown option '--fast'"},
               {{"--algorithm", "maze", "5", "5"}, "unknown algorithm 'maze' (backtracker, prim, kruskal or wilson)"}};
  for (const auto& c : cases) {
    const ProgramResult result = Run(c.args);
    EXPECT_EQ(result.exit_status, 2) << c.fault;
    EXPECT_EQ(result.out, "") << c.fault;
    // Only the start is compared: the fault, then the first words of the usage text on the next
    // line.
    EXPECT_EQ(result.err.rfind("quendle: " + c.fault + "\nusage: quendle ", 0), 0u) << result.err;
  }
  ExpectEarlierFilesOnly();
}

TEST_F(ProgramTest, HelpAndVersionGoToStandardOutput) {
  const ProgramResult help = Run({"--help"});
  EXPECT_EQ(help.exit_status, 0);
  EXPECT_EQ(help.out, HelpText());
  const ProgramResult version = Run({"--version"});
  EXPECT_EQ(version.exit_status, 0);
  EXPECT_EQ(version.out.rfind("quendle ", 0), 0u);
  // No earlier files were written in this test, so any name at all would be one the program made.
  EXPECT_TRUE(Names(dir_.path()).empty());
}

// Lowers the file size limit for the processes started meanwhile. write() beyond it fails
// with EFBIG, for root too, once the program ignores SIGXFSZ, as quendle does.
class FileSizeLimit {
 public:
  // Only the soft limit goes down. The hard limit stays, so the destructor may raise the soft one
  // again without special rights. Limits pass to child processes through fork and exec, but they
  // bind this process too while the object lives.
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    rlimit lower = saved_;
    lower.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &lower);
  }
  ~FileSizeLimit() { ::setrlimit(RLIMIT_FSIZE, &saved_); }

 private:
  rlimit saved_{};
};

TEST_F(ProgramTest, AFailedWriteLeavesTheEarlierFilesAndExits1) {
  WriteEarlierFiles();
  // Declared outside the block, so that the limit is lifted before the results are checked.
  ProgramResult result;
  {
    const FileSizeLimit limit(64 * 1024);  // the maps of 300 x 400 cells are 482 kB each
    result = Run({"300", "400"});
  }
  EXPECT_EQ(result.exit_status, 1);
  EXPECT_EQ(result.err, "quendle: cannot write maze.txt: File too large\n");
  ExpectEarlierFilesOnly();
}

TEST_F(ProgramTest, AFolderInTheWayFailsBeforeAnythingIsReplaced) {
  dir_.Write("maze.txt", "earlier maze\r\n");
  // A file cannot be renamed over a folder. Noticed only at that step, the obstacle could come too
  // late for a maze.txt already replaced, so the test asks that the old one is still there.
  fs::create_directory(dir_ / "solution.txt");
  const ProgramResult result = Run({"20", "30"});
  EXPECT_EQ(result.exit_status, 1);
  EXPECT_EQ(result.err, "quendle: cannot write solution.txt: Is a directory\n");
  EXPECT_EQ(ReadBytes(dir_ / "maze.txt"), "earlier maze\r\n");
  EXPECT_EQ(Names(dir_.path()), (std::set<std::string>{"maze.txt", "solution.txt"}));
}

// Started without waiting, so that the test can interrupt it.
pid_t Start(const std::vector<std::string>& args, const fs::path& dir) {
  // argv points into these strings, so words must not change once the pointers are taken. The list
  // is built before fork, which leaves the child nothing to allocate, and execv needs the null
  // pointer at its end.
  std::vector<std::string> words{kQuendle.string()};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    // _exit and not exit: the child is a copy of the test process and must not run its exit
    // handlers or flush its buffered output a second time.
    if (::chdir(dir.c_str()) != 0) ::_exit(126);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  // The parent gets the child's id, or -1 when fork failed; the caller has to check for that and
  // to wait for the child.
  return pid;
}

TEST_F(ProgramTest, AnInterruptedRunRemovesItsTemporaryFiles) {
  WriteEarlierFiles();
  const pid_t pid = Start({"--seed", "3", "4000", "4000"}, dir_.path());  // two maps of 64 MB
  ASSERT_GT(pid, 0);
  // Wait until it writes, then stop it as Ctrl+C or a shutdown would.
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  // Four names are the two earlier files and two temporary ones. The pause is short so as not to
  // miss the time in which they exist, and the deadline keeps a run that never makes them from
  // hanging the test.
  while (Names(dir_.path()).size() < 4 && std::chrono::steady_clock::now() < give_up) {
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  ::kill(pid, SIGTERM);
  int status = 0;
  // Waiting first means that the process is gone, and its cleaning up with it, before the folder
  // is looked at.
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  // The program must die of the signal itself; one that cleaned up and then exited with a status
  // would fail here, as would a run that had already finished.
  ASSERT_TRUE(WIFSIGNALED(status)) << "the run was over before the signal came";
  EXPECT_EQ(WTERMSIG(status), SIGTERM);
  ExpectEarlierFilesOnly();
}

}  // namespace
}  // namespace quendle
