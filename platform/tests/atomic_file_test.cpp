/*
 * Writes real files in a scratch folder through WriteFileAtomically and SaveImageAsBmp and checks
 * what is left on disk. A producer hands the bytes to a sink, and the tests read the target back
 * and compare its content, its mode and the names in the folder, since a leftover temporary file
 * shows up only in that list. Failed writes are judged by the text FailureOf returns and by the
 * old file being intact. Umask, working folder and file-size limit belong to the whole process, so
 * the tests restore the first two and lower the third only in a child process.
 */
#include "platform/atomic_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/bmp_file.h"
#include "platform/failure.h"
#include "platform/raster.h"
#include "platform/tests/test_support.h"

namespace corvane {
namespace {

using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;

// The content is captured by value, so the returned function may outlive the argument. The step is
// rounded up past size / pieces, which gives at most that many sink calls: "new" has step 3 / 3 +
// 1 = 2 and goes out as "ne", "w". Empty content makes no call at all.
std::function<void(const ByteSink&)> Produce(const std::string& content, std::size_t pieces = 3) {
  return [content, pieces](const ByteSink& sink) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(content.data());
    const std::size_t step = content.size() / pieces + 1;
    for (std::size_t at = 0; at < content.size(); at += step) {
      sink({bytes + at, std::min(step, content.size() - at)});
    }
  };
}

// The mask drops the file-type bits and keeps the permissions with setuid, setgid and sticky.
// stat() follows links, so a link reports its target's mode. If stat() fails, the expectation is
// recorded and the zeroed struct yields mode 0.
mode_t ModeOf(const std::filesystem::path& file) {
  struct stat info {};
  EXPECT_EQ(::stat(file.c_str(), &info), 0) << file;
  return info.st_mode & 07777;
}

// The failure's text, or "" when there was none.
std::string FailureOf(const std::function<void()>& action) {
  // Only Failure becomes text; any other exception passes through and fails the test in gtest.
  try {
    action();
  } catch (const Failure& failure) {
    return failure.what();
  }
  return "";
}

class AtomicFileTest : public ::testing::Test {
 protected:
  void TearDown() override { ::umask(saved_umask_); }

  // umask() returns the previous mask, so one call both saves it and sets 022. gtest builds a new
  // fixture for each test, so all of them start from this mask whatever an earlier one set.
  const mode_t saved_umask_ = ::umask(022);
  TempDir dir_;
};

TEST_F(AtomicFileTest, ANewFileGetsTheContentAndTheUmasksMode) {
  // Expected modes are 0644, 0600, 0666 and 0640. A temporary file created with private
  // permissions and merely renamed would fail for three of the four masks.
  for (const mode_t mask : {mode_t{022}, mode_t{077}, mode_t{0}, mode_t{027}}) {
    ::umask(mask);
    // The mask goes into the name in decimal (022 gives new18.bmp), so every round creates a new
    // file instead of replacing the last one.
    const auto file = dir_ / ("new" + std::to_string(mask) + ".bmp");
    WriteFileAtomically(file, Produce("content of " + file.string()));
    EXPECT_EQ(ReadFile(file), "content of " + file.string());
    EXPECT_EQ(ModeOf(file), 0666 & ~mask) << std::oct << mask;
  }
  EXPECT_EQ(dir_.Names().size(), 4u) << "a temporary file remains";
}

TEST_F(AtomicFileTest, AReplacedFileKeepsItsMode) {
  const auto file = dir_ / "old.bmp";
  WriteFile(file, "old content that is longer than the new one");
  // 0604 differs from the 0644 that umask 022 gives a new file, so this mode can only have come
  // from the old one.
  ASSERT_EQ(::chmod(file.c_str(), 0604), 0);
  WriteFileAtomically(file, Produce("new"));
  EXPECT_EQ(ReadFile(file), "new");
  EXPECT_EQ(ModeOf(file), 0604u);
  EXPECT_EQ(dir_.Names(), std::set<std::string>{"old.bmp"});
}

TEST_F(AtomicFileTest, ABareNameIsWrittenInTheWorkingFolder) {
  const auto saved = std::filesystem::current_path();
  // The name has no folder part, so its parent path is empty and the temporary file's place has to
  // come from the working folder.
  std::filesystem::current_path(dir_.path());
  WriteFileAtomically("here.bmp", Produce("here"));
  std::filesystem::current_path(saved);
  EXPECT_EQ(ReadFile(dir_ / "here.bmp"), "here");
}

// A link to the picture stays a link; the file it leads to gets the new content.
TEST_F(AtomicFileTest, ASymbolicLinkIsFollowed) {
  std::filesystem::create_directory(dir_ / "real");
  WriteFile(dir_ / "real" / "pic.bmp", "old");
  // A relative link is resolved from the folder that holds it, here dir_, not from the working
  // folder.
  std::filesystem::create_symlink("real/pic.bmp", dir_ / "link.bmp");
  WriteFileAtomically(dir_ / "link.bmp", Produce("new"));
  EXPECT_TRUE(std::filesystem::is_symlink(dir_ / "link.bmp"));
  EXPECT_EQ(ReadFile(dir_ / "real" / "pic.bmp"), "new");
  // A rename onto the link itself would replace it with a plain file and leave real/pic.bmp old.
  // Both folders are checked, as a temporary file could remain in either.
  EXPECT_EQ(dir_.Names(), (std::set<std::string>{"link.bmp", "real"}));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_ / "real"), {}), 1)
      << "a temporary file remains";
}

// One target that cannot be written. The path is made by a function because the folder it lies in
// exists only once the test runs.
struct BadTarget {
  const char* name;
  friend void PrintTo(const BadTarget& c, std::ostream* out) { *out << c.name; }
  std::function<std::filesystem::path(const TempDir&)> make;  // sets up, gives the target
  const char* cause;                                          // in the failure's text
};

class AtomicFileRefuses : public ::testing::TestWithParam<BadTarget> {};

TEST_P(AtomicFileRefuses, ClearlyAndLeavesNothingBehind) {
  TempDir dir;
  // This file is a bystander that must survive, and FolderIsAFile also uses it as the file
  // standing where a folder should be.
  WriteFile(dir / "keep", "kept");
  const std::filesystem::path target = GetParam().make(dir);
  // Taken after make(), so the folder, pipe or link that a case sets up counts as already there.
  const auto before = dir.Names();
  bool produced = false;
  const std::string failure =
      FailureOf([&] { WriteFileAtomically(target, [&](const ByteSink&) { produced = true; }); });
  EXPECT_NE(failure.find(GetParam().cause), std::string::npos) << failure;
  EXPECT_NE(failure.find("'" + target.string() + "'"), std::string::npos) << failure;
  EXPECT_FALSE(produced) << "bytes were made for a file that cannot be written";
  EXPECT_EQ(dir.Names(), before);
  EXPECT_EQ(ReadFile(dir / "keep"), "kept");
}

// Four causes are the system's own error texts, matched word for word in English; "a folder" and
// "not a regular file" are not errno texts.
INSTANTIATE_TEST_SUITE_P(
    AtomicFile, AtomicFileRefuses,
    ::testing::Values(
        BadTarget{"MissingFolder", [](const TempDir& d) { return d / "missing" / "x.bmp"; },
                  "No such file or directory"},
        BadTarget{"TargetIsAFolder",
                  [](const TempDir& d) {
                    std::filesystem::create_directory(d / "folder");
                    return d / "folder";
                  },
                  "Is a directory"},
        BadTarget{"NameEndsInASeparator", [](const TempDir& d) { return d / "new" / ""; },
                  "a folder"},
        BadTarget{"FolderIsAFile", [](const TempDir& d) { return d / "keep" / "x.bmp"; },
                  "Not a directory"},
        BadTarget{"TargetIsAPipe",
                  [](const TempDir& d) {
                    ::mkfifo((d / "pipe").c_str(), 0666);
                    // Opening a pipe for writing normally waits for a reader, so a target like
                    // this has to be recognised by its type or the test would hang.
                    return d / "pipe";
                  },
                  "not a regular file"},
        BadTarget{"DanglingLink",
                  [](const TempDir& d) {
                    // The folder the link leads to is missing too, so following the link gives no
                    // place to create the file.
                    std::filesystem::create_symlink("nowhere/x.bmp", d / "dangling.bmp");
                    return d / "dangling.bmp";
                  },
                  "No such file or directory"}),
    testing::CaseName());

TEST(AtomicFile, AnEmptyNameIsRefused) {
  const std::string failure = FailureOf([] { WriteFileAtomically("", Produce("x")); });
  EXPECT_NE(failure.find("empty name"), std::string::npos) << failure;
}

TEST_F(AtomicFileTest, AFailingProducerLeavesTheTargetAsItWas) {
  const auto file = dir_ / "pic.bmp";
  WriteFile(file, "the old picture");
  const std::string failure = FailureOf([&] {
    // Four bytes are delivered before the throw, so the failure comes when output has already
    // begun.
    WriteFileAtomically(file, [](const ByteSink& sink) {
      sink(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>("half"), 4));
      throw Failure("a 257th colour");
    });
  });
  // Compared whole: the producer's own text must follow the prefix, and the prefix must appear
  // just once.
  EXPECT_EQ(failure, "cannot write '" + file.string() + "': a 257th colour");
  EXPECT_EQ(ReadFile(file), "the old picture");
  EXPECT_EQ(dir_.Names(), std::set<std::string>{"pic.bmp"});
}

// Whatever the permissions, a write fails for real when the file-size limit is hit: the
// child process lowers its limit, ignores SIGXFSZ and gets EFBIG from write().
TEST_F(AtomicFileTest, AFailingWriteLeavesTheTargetAsItWas) {
  const auto file = dir_ / "pic.bmp";
  const std::string old_content(100000, 'o');
  WriteFile(file, old_content);
  int pipe_fds[2];
  ASSERT_EQ(::pipe(pipe_fds), 0);
  // The limit and the ignored signal would affect every later test, so they are set in a child;
  // its failure text comes back through the pipe.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(pipe_fds[0]);
    ::signal(SIGXFSZ, SIG_IGN);
    // The producer sends 1 MiB in pieces of 1048576 / 16 + 1 = 65537 bytes, so the first piece is
    // already one byte over the limit.
    const rlimit limit{65536, 65536};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    std::string failure =
        FailureOf([&] { WriteFileAtomically(file, Produce(std::string(1 << 20, 'n'), 16)); });
    // Lets the parent tell a write that succeeded from a child that died before reporting, which
    // would send nothing.
    if (failure.empty()) failure = "(no failure)";
    const ssize_t ignored = ::write(pipe_fds[1], failure.data(), failure.size());
    static_cast<void>(ignored);
    ::_exit(0);
  }
  ::close(pipe_fds[1]);
  std::string failure;
  char buffer[512];
  // read() returns 0 only when no write end is open, which is why the parent closes its own first.
  // Reading comes before waitpid(), so the child can never be stuck on a full pipe while the
  // parent waits for it.
  for (ssize_t n; (n = ::read(pipe_fds[0], buffer, sizeof buffer)) > 0;) {
    failure.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(pipe_fds[0]);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(failure, "cannot write '" + file.string() + "': " + std::strerror(EFBIG));
  EXPECT_EQ(ReadFile(file), old_content);
  EXPECT_EQ(ModeOf(file), 0644u);
  EXPECT_EQ(dir_.Names(), std::set<std::string>{"pic.bmp"});
}

TEST_F(AtomicFileTest, AReadOnlyFolderIsRefused) {
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not hold back root";
  // Mode 0555 lets the folder be entered and listed, but no file can be created in it.
  std::filesystem::create_directory(dir_ / "ro");
  ASSERT_EQ(::chmod((dir_ / "ro").c_str(), 0555), 0);
  const std::string failure =
      FailureOf([&] { WriteFileAtomically(dir_ / "ro" / "x", Produce("x")); });
  EXPECT_NE(failure.find(std::strerror(EACCES)), std::string::npos) << failure;
  ::chmod((dir_ / "ro").c_str(), 0755);
}

TEST_F(AtomicFileTest, SaveImageAsBmpWritesTheEncodedPicture) {
  IndexedRaster raster(301, 203);  // many write chunks' worth
  raster.DrawLine(0, 0, 300, 202, kRed);
  const auto file = dir_ / "p.bmp";
  SaveImageAsBmp(raster.GetImage(), file);
  // The encoder run into memory is the reference, so this checks the path to disk and not the
  // format. Rows of 301 pixels are padded to 304, giving 62 + 304 * 203 = 61774 bytes.
  std::vector<std::uint8_t> expected;
  EncodeBmp(raster.GetImage(),
            [&](auto b) { expected.insert(expected.end(), b.begin(), b.end()); });
  EXPECT_EQ(ReadFile(file), std::string(expected.begin(), expected.end()));
  // An image that cannot be encoded fails before anything is created.
  EXPECT_THROW(SaveImageAsBmp(ImageView{}, dir_ / "empty.bmp"), Failure);
  EXPECT_EQ(dir_.Names(), std::set<std::string>{"p.bmp"});
}

}  // namespace
}  // namespace corvane
