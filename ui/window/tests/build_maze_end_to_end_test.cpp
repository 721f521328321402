// The whole program on one maze: the window's button, the real generator beside it, and
// the two saved pictures read back by Qt's own BMP decoder.

#include <gtest/gtest.h>

#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <filesystem>

#include "maze_picture/renderer.h"
#include "testing/pixel_grid_surface.h"
#include "testing/temp_dir.h"
#include "ui/tests/fakes.h"
#include "ui/window/main_window.h"

namespace corvane {
namespace {

using testing::EventLog;
using testing::FakeDialog;
using testing::FakeMessages;
using testing::PixelGridSurface;
using testing::TempDir;

// Draws a text map the plain way, on the reference surface, for comparison.
PixelGridSurface Expected(const std::filesystem::path& map_file, const RenderSettings& settings,
                          std::int16_t cols, std::int16_t rows) {
  // The drawing reads the text file the generator left on disk, so the saved picture is checked
  // against the map itself and not against another picture.
  TextMap map;
  PixelGridSurface surface;
  LoadAndDrawMap(map, settings, surface, map_file, true, cols, rows);
  return surface;
}

// Returns -1 when the sizes differ, so a caller expecting 0 fails without any pixel being read
// outside the smaller picture. Only red, green and blue are compared, not alpha.
int CountDifferences(const QImage& image, const PixelGridSurface& expected) {
  if (image.width() != expected.Width() || image.height() != expected.Height()) return -1;
  int differences = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QRgb rgb = image.pixel(x, y);
      const ColorValue c = expected.At(x, y);
      // The || chain gives a bool that adds 0 or 1, so a pixel wrong in all three channels still
      // counts once.
      differences += qRed(rgb) != RedOf(c) || qGreen(rgb) != GreenOf(c) || qBlue(rgb) != BlueOf(c);
    }
  }
  return differences;
}

TEST(BuildMazeEndToEndTest, SavedPicturesAreTheGeneratedMapsDrawn) {
  TempDir dir;
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());

  EventLog log;
  WindowCollaborators collaborators;
  auto dialog = std::make_unique<FakeDialog>(log);
  // Answers are given in order: the first path receives the maze and the second the solution.
  dialog->file_answers = {(dir / "maze.bmp").string(), (dir / "solution.bmp").string()};
  collaborators.dialog = std::move(dialog);
  collaborators.messages = std::make_unique<FakeMessages>(log);
  collaborators.program_dir = CORVANE_GENERATOR_DIR;  // the real quendle
  // Declared before the window, as the log is, so that both outlive the window whose callbacks
  // write to them.
  std::vector<std::string> failures;
  collaborators.report_failure = [&](std::string_view cause) { failures.emplace_back(cause); };
  frmMain window(std::move(collaborators));

  window.findChild<QLineEdit*>("txtDim_0")->setText("12");  // width
  window.findChild<QLineEdit*>("txtDim_1")->setText("8");   // height
  window.findChild<QPushButton*>("cmdMakeMaze")->click();

  // The streamed text is evaluated only when the check fails, so front() is never called on an
  // empty vector.
  EXPECT_TRUE(failures.empty()) << failures.front();
  EXPECT_EQ(log.back(), "message Done =)");
  RenderSettings settings = window.State().settings;
  EXPECT_EQ(settings.GridSize, 5);
  EXPECT_EQ(settings.LineSize, 1);

  const QImage maze(QString::fromStdString((dir / "maze.bmp").string()));
  const QImage solution(QString::fromStdString((dir / "solution.bmp").string()));
  ASSERT_FALSE(maze.isNull());
  ASSERT_FALSE(solution.isNull());
  // A maze 12 wide has 2 * 12 + 1 = 25 columns and one 8 high has 17 rows. With two more cells
  // each way at 5 pixels, the picture is 135 by 95.
  EXPECT_EQ(maze.width(), (25 + 2) * 5);
  EXPECT_EQ(maze.height(), (17 + 2) * 5);
  EXPECT_EQ(CountDifferences(maze, Expected(dir / "maze.txt", settings, 25, 17)), 0);
  EXPECT_EQ(CountDifferences(solution, Expected(dir / "solution.txt", settings, 25, 17)), 0);
  EXPECT_TRUE(maze != solution);  // the solution adds the path

  std::filesystem::current_path(previous);
}

}  // namespace
}  // namespace corvane
