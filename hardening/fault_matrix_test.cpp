// The fault matrix: what the commands leave behind when the file system or the generator
// misbehaves. Every row runs the command the window runs, through the fakes of the
// window, and checks the files afterwards: an existing picture byte for byte, no
// temporary file, earlier maps untouched, and the cause the trap reported.
//
// Faults that need a process of their own (a file-size limit, a read-only or full file
// system, root without its permission override) run in a forked child; see
// child_process.h.

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "hardening/child_process.h"
#include "platform/posix_process_starter.h"
#include "testing/temp_dir.h"
#include "ui/commands.h"
#include "ui/tests/fakes.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;
using ::corvane::testing::CannotSetUp;
using ::corvane::testing::ChildResult;
using ::corvane::testing::FakeHost;
using ::corvane::testing::ReadBytes;
using ::corvane::testing::RunInChild;
using ::corvane::testing::TempDir;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// The names in a folder, sorted and joined: "a.bmp,b.txt"; "(none)" without the folder.
std::string Entries(const fs::path& folder) {
  std::error_code error;
  if (!fs::is_directory(folder, error)) return "(none)";
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  std::string joined;
  for (const auto& name : names) joined += (joined.empty() ? "" : ",") + name;
  return joined;
}

void WriteFile(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string Joined(const std::vector<std::string>& items) {
  std::string joined;
  for (const auto& item : items) joined += (joined.empty() ? "" : "|") + item;
  return joined;
}

// Whether root is held back by a read-only mount (EROFS) or anyone by permissions (EACCES).
std::string ReadOnlyCause() { return std::strerror(::geteuid() == 0 ? EROFS : EACCES); }

// A map of a maze of width x height cells with every wall standing.
std::string ClosedMaze(int width, int height) {
  std::string text;
  for (int row = 0; row <= 2 * height; ++row) {
    for (int col = 0; col <= 2 * width; ++col) {
      const bool even_row = row % 2 == 0, even_col = col % 2 == 0;
      text += even_row && even_col ? '+' : even_row ? '-' : even_col ? '|' : ' ';
    }
    text += "\r\n";
  }
  return text;
}

// ---------------------------------------------------------------------------------------
// Saving: a picture that cannot be written leaves the folder exactly as it was.

const std::string kOldPicture = [] {
  std::string bytes = "BM an earlier picture ";
  while (bytes.size() < 10000) bytes += bytes;
  return bytes;
}();

struct SaveFault {
  const char* name;
  bool folder_exists;  // the target's folder
  bool existing_target;
  // Sets the fault up inside the child, given the target's folder; writes the existing
  // target itself (write_old) at the right moment.
  std::function<void(const fs::path& folder, const std::function<void()>& write_old)> set_up;
  std::function<std::string()> cause;
};
void PrintTo(const SaveFault& c, std::ostream* os) { *os << c.name; }

class SaveFaultTest : public ::testing::TestWithParam<SaveFault> {
 protected:
  ~SaveFaultTest() override {
    std::error_code ignored;  // a child may have taken the write permission away
    fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add, ignored);
  }

  TempDir dir_;
  fs::path folder_ = dir_ / "pictures";
};

// In the child: SaveMazeBitmap of a 400 x 400 picture (160 KB), then a report of the
// cause, the command's log, the target and the folder's entries.
std::string SaveAndDescribe(const SaveFault& c, const fs::path& folder) {
  const fs::path target = folder / "maze.bmp";
  const auto write_old = [&] {
    if (c.existing_target) WriteFile(target, kOldPicture);
  };
  c.set_up(folder, write_old);
  FakeHost f;
  f.surface.SetWidth(400);
  f.surface.SetHeight(400);
  f.surface.DrawLine(0, 200, 399, 200, kRed);
  f.dialog.file_answers = {target.string()};
  SaveMazeBitmap(f.state, f.host);
  const std::string now = fs::exists(target) ? ReadBytes(target) : "";
  const std::string left = !fs::exists(target) ? "missing" : now == kOldPicture ? "unchanged" : "changed";
  return "cause: " + Joined(f.failures) + "\nlog: " + Joined(f.log) + "\ntarget: " + left +
         "\nfolder: " + Entries(folder);
}

TEST_P(SaveFaultTest, LeavesTheFolderAsItWas) {
  const SaveFault& c = GetParam();
  if (c.folder_exists) fs::create_directory(folder_);
  const ChildResult r = RunInChild([&] { return SaveAndDescribe(c, folder_); });
  if (r.cannot_set_up) GTEST_SKIP() << r.text;
  const std::string cause_line = r.text.substr(0, r.text.find('\n'));
  EXPECT_THAT(cause_line, HasSubstr("cannot write '" + (folder_ / "maze.bmp").string() + "'"));
  EXPECT_THAT(cause_line, HasSubstr(c.cause()));
  EXPECT_THAT(r.text, HasSubstr("\nlog: dialog save Save the maze to a bitmap file|busy|failure|normal\n"));
  EXPECT_THAT(r.text, HasSubstr(c.existing_target ? "\ntarget: unchanged\n" : "\ntarget: missing\n"));
  const std::string folder = !c.folder_exists ? "(none)" : c.existing_target ? "maze.bmp" : "";
  EXPECT_EQ(r.text.substr(r.text.rfind('\n') + 1), "folder: " + folder)
      << "nothing but the earlier picture may be left, no temporary file";
}

INSTANTIATE_TEST_SUITE_P(
    Faults, SaveFaultTest,
    ::testing::Values(
        SaveFault{"MissingFolder", false, false, [](const fs::path&, const auto&) {},
                  [] { return std::string(std::strerror(ENOENT)); }},
        SaveFault{"ReadOnlyFolder", true, true,
                  [](const fs::path& folder, const auto& write_old) {
                    write_old();
                    testing::MakeFolderReadOnly(folder);
                  },
                  ReadOnlyCause},
        SaveFault{"FileSizeLimit", true, true,
                  [](const fs::path&, const auto& write_old) {
                    write_old();
                    testing::LimitFileSize(64 * 1024);
                  },
                  [] { return std::string(std::strerror(EFBIG)); }},
        SaveFault{"FullDisk", true, true,
                  [](const fs::path& folder, const auto& write_old) {
                    testing::MountSmallDisk(folder, 64 * 1024);
                    write_old();
                  },
                  [] { return std::string(std::strerror(ENOSPC)); }}),
    [](const auto& test_case) { return std::string(test_case.param.name); });

// ---------------------------------------------------------------------------------------
// Opening a map: a map that cannot be read ends Open Text Map through its trap, with no
// message, no save dialog and the label as it was.

// A drawing surface that runs a step when LoadAndDrawMap sizes it, between the scan and
// the read pass, and draws on a raster.
class SurfaceBetweenPasses : public DrawingSurface {
 public:
  SurfaceBetweenPasses(IndexedRaster& raster, std::function<void()> between)
      : raster_(raster), between_(std::move(between)) {}
  void SetWidth(std::int16_t pixels) override { raster_.SetWidth(pixels); }
  void SetHeight(std::int16_t pixels) override {
    raster_.SetHeight(pixels);
    between_();
  }
  void SetBackColor(ColorValue color) override { raster_.SetBackColor(color); }
  void Clear() override { raster_.Clear(); }
  void SetPenWidth(std::int16_t pixels) override { raster_.SetPenWidth(pixels); }
  void SetPixel(std::int16_t x, std::int16_t y, ColorValue color) override { raster_.SetPixel(x, y, color); }
  void DrawLine(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
                ColorValue color) override {
    raster_.DrawLine(x1, y1, x2, y2, color);
  }
  ImageView GetImage() const override { return raster_.GetImage(); }

 private:
  IndexedRaster& raster_;
  std::function<void()> between_;
};

class MapFaultTest : public ::testing::Test {
 protected:
  MapFaultTest() {
    f_.controls.file_description = "Maze Size:\r\n3 x 3";  // from an earlier map
    f_.state.map.MapCols = 7;
    f_.state.map.MapRows = 7;
    f_.state.map.MapLines.assign(7, "+-+-+-+");
  }
  // Open Text Map of `map`, whose picture would go to out.bmp.
  void Open(const fs::path& map, std::function<void()> between = [] {}) {
    SurfaceBetweenPasses surface(f_.surface, std::move(between));
    CommandHost with_surface{f_.controls, f_.messages, f_.dialog, surface, f_.processes,
                             f_.host.program_dir, f_.host.report_failure, {}};
    f_.dialog.file_answers = {map.string(), (dir_ / "out.bmp").string()};
    OpenTextMap(f_.state, with_surface);
  }
  void ExpectTrappedBeforeTheSave(const std::string& cause) {
    EXPECT_THAT(f_.log, ElementsAre("dialog open Open a maze text file", "busy", "failure", "normal"));
    EXPECT_THAT(f_.failures, ElementsAre(cause));
    EXPECT_EQ(f_.controls.file_description, "Maze Size:\r\n3 x 3");
    EXPECT_FALSE(fs::exists(dir_ / "out.bmp"));
  }

  TempDir dir_;
  FakeHost f_;
};

TEST_F(MapFaultTest, AFolderFailsTheScan) {
  fs::create_directory(dir_ / "maze.txt");
  Open(dir_ / "maze.txt");
  ExpectTrappedBeforeTheSave("cannot read map '" + (dir_ / "maze.txt").string() + "': " +
                             std::strerror(EISDIR));
  EXPECT_EQ(f_.state.map.MapCols, 7);  // nothing was read
  EXPECT_EQ(f_.state.map.MapRows, 7);
}

TEST_F(MapFaultTest, AnUnreadableFileFailsTheScan) {
  const fs::path map = dir_.Write("maze.txt", ClosedMaze(3, 3));
  fs::permissions(map, fs::perms::none);
  const ChildResult r = RunInChild([&] {
    testing::ObeyFilePermissions();
    Open(map);
    return Joined(f_.failures) + "\n" + Joined(f_.log) + "\n" + f_.controls.file_description;
  });
  if (r.cannot_set_up) GTEST_SKIP() << r.text;
  EXPECT_EQ(r.text, "cannot open map '" + map.string() + "': " + std::strerror(EACCES) +
                        "\ndialog open Open a maze text file|busy|failure|normal\nMaze Size:\r\n3 x 3");
}

// The file goes after the scan: the read pass cannot open it. The scan's size stays,
// the rows are all empty, the picture is sized but blank.
TEST_F(MapFaultTest, AFileThatVanishesBetweenThePassesFailsTheRead) {
  const fs::path map = dir_.Write("maze.txt", ClosedMaze(10, 10));
  Open(map, [&] { fs::remove(map); });
  ExpectTrappedBeforeTheSave("cannot open map '" + map.string() + "': " + std::strerror(ENOENT));
  EXPECT_EQ(f_.state.map.MapCols, 21);
  EXPECT_EQ(f_.state.map.MapRows, 21);
  EXPECT_EQ(f_.state.map.MapLines, std::vector<std::string>(21, ""));
  EXPECT_EQ(f_.surface.Width(), 115);
  EXPECT_EQ(f_.surface.Height(), 115);
}

TEST_F(MapFaultTest, AFileThatShrinksBetweenThePassesFailsAtItsEnd) {
  const fs::path map = dir_.Write("maze.txt", ClosedMaze(10, 10));
  Open(map, [&] { dir_.Write("maze.txt", ClosedMaze(10, 1)); });
  ExpectTrappedBeforeTheSave("map '" + map.string() + "' ends after 3 lines; 21 expected");
  EXPECT_EQ(f_.state.map.MapLines[2], "+-+-+-+-+-+-+-+-+-+-+");
  EXPECT_EQ(f_.state.map.MapLines[3], "");
}

// Longer lines after the scan: each row keeps only the scanned width, and the map is
// drawn and saved as usual.
TEST_F(MapFaultTest, AFileThatGrowsBetweenThePassesIsCutToTheScannedSize) {
  const fs::path map = dir_.Write("maze.txt", ClosedMaze(10, 10));
  Open(map, [&] { dir_.Write("maze.txt", ClosedMaze(5000, 20)); });
  EXPECT_THAT(f_.failures, IsEmpty());
  ASSERT_EQ(f_.state.map.MapLines.size(), 21u);
  for (const auto& row : f_.state.map.MapLines) EXPECT_EQ(row.size(), 21u);
  EXPECT_TRUE(fs::exists(dir_ / "out.bmp"));
}

// ---------------------------------------------------------------------------------------
// Build Maze with a generator that misbehaves: a real process start of a fake generator
// program. A failed generator is never followed by drawing maps, stale or not.

struct GeneratorFault {
  const char* name;
  std::optional<std::string> script;  // nullopt: no generator at all
  bool executable;
  bool earlier_maps;  // "maze.txt" and "solution.txt" of an earlier run lie in the folder
  std::string cause;  // with <generator> for its path
  bool maze_picture;  // written before the fault stopped the command
};
void PrintTo(const GeneratorFault& c, std::ostream* os) { *os << c.name; }

// Runs each row in a working folder of its own, since the generator's maps are read by
// their bare names.
class GeneratorFaultTest : public ::testing::TestWithParam<GeneratorFault> {
 protected:
  GeneratorFaultTest() : previous_(fs::current_path()) { fs::current_path(work_.path()); }
  ~GeneratorFaultTest() override {
    fs::current_path(previous_);
    std::error_code ignored;
    fs::permissions(work_.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
  }

  void WriteEarlierMaps() {
    work_.Write("maze.txt", kEarlierMaze);
    work_.Write("solution.txt", kEarlierSolution);
  }
  // Build Maze 10 x 10 with the generator in `program_dir`, pictures into pictures_.
  void Build(const fs::path& program_dir, const char* width = "10", const char* height = "10") {
    f_.controls.texts[TextControl::kWidth] = width;
    f_.controls.texts[TextControl::kHeight] = height;
    PosixProcessStarter starter;
    CommandHost host{f_.controls, f_.messages, f_.dialog, f_.surface, starter, program_dir,
                     f_.host.report_failure, {}};
    f_.dialog.file_answers = {(pictures_ / "maze.bmp").string(), (pictures_ / "solution.bmp").string()};
    BuildMaze(f_.state, host);
  }
  bool EarlierMapsUntouched() const {
    return ReadBytes(work_ / "maze.txt") == kEarlierMaze &&
           ReadBytes(work_ / "solution.txt") == kEarlierSolution;
  }

  const std::string kEarlierMaze = ClosedMaze(10, 10);
  const std::string kEarlierSolution = [] {
    std::string map = ClosedMaze(10, 10);
    map[1] = '#';
    return map;
  }();
  const std::vector<std::string> kTrappedLog = {
      "dialog save Save the maze as:", "dialog save Save the solution as:", "busy", "disable",
      "failure", "enable", "normal"};
  TempDir programs_, work_, pictures_;
  fs::path previous_;
  FakeHost f_;
};

TEST_P(GeneratorFaultTest, EndsThroughTheTrapAndDrawsNothingStale) {
  const GeneratorFault& c = GetParam();
  const fs::path generator = programs_ / kGeneratorFileName;
  if (c.script) {
    programs_.Write(kGeneratorFileName, "#!/bin/sh\n" + *c.script + "\n");
    fs::permissions(generator, c.executable ? fs::perms(0755) : fs::perms(0644));
    programs_.Write("maze.src", ClosedMaze(10, 10));
    programs_.Write("solution.src", kEarlierSolution);
    programs_.Write("short.src", ClosedMaze(10, 2));
  }
  if (c.earlier_maps) WriteEarlierMaps();
  Build(programs_.path());

  EXPECT_EQ(f_.log, kTrappedLog);
  std::string cause = c.cause;
  if (const auto at = cause.find("<generator>"); at != std::string::npos) {
    cause.replace(at, 11, generator.string());
  }
  EXPECT_THAT(f_.failures, ElementsAre(cause));
  EXPECT_EQ(Entries(pictures_.path()), c.maze_picture ? "maze.bmp" : "");
  if (c.earlier_maps) {
    EXPECT_TRUE(EarlierMapsUntouched());
  }
}

const std::string kNoSuchFile = std::strerror(ENOENT);

INSTANTIATE_TEST_SUITE_P(
    Faults, GeneratorFaultTest,
    ::testing::Values(
        GeneratorFault{"Missing", std::nullopt, false, true,
                       "cannot start '<generator>': " + kNoSuchFile, false},
        GeneratorFault{"NotExecutable", "exit 0", false, true,
                       "cannot start '<generator>': " + std::string(std::strerror(EACCES)), false},
        GeneratorFault{"ExitsOne", "exit 1", true, true,
                       "the maze generator <generator> failed with exit status 1", false},
        GeneratorFault{"DiesByASignal", "kill -KILL $$", true, true,
                       "the maze generator <generator> was ended by signal 9", false},
        // Half the work done, then killed: the new maze must not be drawn either.
        GeneratorFault{"KilledAfterWritingOneMap", "cp \"$(dirname \"$0\")/maze.src\" maze.txt\nkill -TERM $$",
                       true, false, "the maze generator <generator> was ended by signal 15", false},
        GeneratorFault{"WritesNothing", "exit 0", true, false,
                       "cannot open map 'maze.txt': " + kNoSuchFile, false},
        GeneratorFault{"WritesShortMaps",
                       "cp \"$(dirname \"$0\")/short.src\" maze.txt\n"
                       "cp \"$(dirname \"$0\")/short.src\" solution.txt",
                       true, false, "map 'maze.txt' ends after 5 lines; 21 expected", false},
        GeneratorFault{"WritesAShortSolution",
                       "cp \"$(dirname \"$0\")/maze.src\" maze.txt\n"
                       "cp \"$(dirname \"$0\")/short.src\" solution.txt",
                       true, false, "map 'solution.txt' ends after 5 lines; 21 expected", true}),
    [](const auto& test_case) { return std::string(test_case.param.name); });

// The real generator in a working folder it cannot write: it fails (exit status 1), the
// earlier maps stay as they were, nothing is drawn, no temporary file is left.
#ifdef CORVANE_QUENDLE_PATH
const fs::path kQuendle = CORVANE_QUENDLE_PATH;

class RealGeneratorFaultTest : public GeneratorFaultTest {
 protected:
  void SetUp() override {
    if (!fs::exists(kQuendle)) GTEST_SKIP() << "no generator built at " << kQuendle;
  }
  // In a child: sets the fault up, builds a 30 x 20 maze, and reports what is left.
  ChildResult BuildWith(const std::function<void()>& fault) {
    WriteEarlierMaps();
    return RunInChild([&] {
      fault();
      Build(kQuendle.parent_path(), "30", "20");
      return Joined(f_.failures) + "\n" + Joined(f_.log) + "\n" + Entries(work_.path()) + "\n" +
             Entries(pictures_.path()) + "\n" + (EarlierMapsUntouched() ? "untouched" : "changed");
    });
  }
  void ExpectNothingChanged(const ChildResult& r) {
    EXPECT_EQ(r.text, "the maze generator " + (kQuendle.parent_path() / kGeneratorFileName).string() +
                          " failed with exit status 1\n" + Joined(kTrappedLog) +
                          "\nmaze.txt,solution.txt\n\nuntouched");
  }
};

TEST_F(RealGeneratorFaultTest, AReadOnlyWorkingFolder) {
  const ChildResult r = BuildWith([&] { testing::MakeFolderReadOnly(work_.path()); });
  if (r.cannot_set_up) GTEST_SKIP() << r.text;
  ExpectNothingChanged(r);
}

TEST_F(RealGeneratorFaultTest, AFileSizeLimitBelowTheMaps) {
  const ChildResult r = BuildWith([] { testing::LimitFileSize(1000); });  // each map is 2583 bytes
  if (r.cannot_set_up) GTEST_SKIP() << r.text;
  ExpectNothingChanged(r);
}
#endif

}  // namespace
}  // namespace corvane
