/*
 * Runs what the window's menus and its build button ask for: open a text map, save the picture,
 * build a maze with an external generator, pick a colour. The larger commands pass their steps as
 * a body to one trap, which turns an exception into a report and then runs a closing step that
 * restores the cursor and the window. Input rules are checked before the first dialog, so a
 * refused command has nothing to restore. Settings, map, surface and the dialog's properties are
 * shared and outlive each command, so what one leaves behind is where the next begins.
 */
#include "ui/commands.h"

#include <charconv>
#include <exception>
#include <string>

#include "maze_picture/int16.h"
#include "maze_picture/renderer.h"
#include "platform/bmp_file.h"
#include "platform/failure.h"
#include "ui/settings.h"

namespace corvane {
namespace {

// Label before the bar, file pattern after it.
constexpr const char* kBitmapFilter = "Bitmap file (*.bmp)|*.bmp";
constexpr const char* kTextFilter = "Plain text file (*.txt)|*.txt";

// Whether a command's body reached its end (or a failure) and so runs the closing step,
// or ended at once after a broken input rule or a No.
enum class Ending { kClose, kEndNow };

// Runs body under the command's trap: a failure abandons the rest of it, is reported,
// and the closing step runs as it does after success.
template <class Body, class Closing>
void RunTrapped(CommandHost& host, Body body, Closing closing) {
  // Starts as kClose because a throwing body never assigns it, so the closing step still runs
  // after a failure.
  Ending ending = Ending::kClose;
  try {
    ending = body();
  } catch (const std::exception& failure) {
    if (host.report_failure) host.report_failure(failure.what());
  }
  // Outside the try block: an exception from the closing step itself would reach the caller.
  if (ending == Ending::kClose) closing();
}

// Reads GridSize and LineSize into the settings, each stored before either is tested;
// false when a rule is broken (its message has been shown).
bool ReadRenderSizes(WindowState& state, CommandHost& host) {
  // An overflowing text throws here before anything is assigned. A number that is merely out of
  // range stays stored after its message: "25.5" rounds to 26, is kept in GridSize and then
  // refused.
  state.settings.GridSize = ReadSetting(host.controls.Text(TextControl::kGridSize), "grid size");
  state.settings.LineSize = ReadSetting(host.controls.Text(TextControl::kLineSize), "line size");
  if (!IsValidGridSize(state.settings.GridSize)) {
    host.messages.ShowMessage(kInvalidGridSize);
    return false;
  }
  if (!IsValidLineSize(state.settings.LineSize)) {
    host.messages.ShowMessage(kInvalidLineSize);
    return false;
  }
  return true;
}

// Shows the shared dialog as a save dialog for a BMP file and yields the chosen name.
std::string AskSaveName(CommandHost& host, const char* title, const char* preset) {
  // A reference to the one shared property set: ShowSave puts the chosen name in the field that
  // held the preset. The folder is left alone, so callers set initial_dir themselves.
  DialogProperties& dialog = host.dialog.Properties();
  dialog.title = title;
  dialog.filter = kBitmapFilter;
  dialog.file_name = preset;
  dialog.flags = kDialogOverwritePrompt;
  host.dialog.ShowSave();
  return dialog.file_name;
}

void SaveSurface(CommandHost& host, const std::string& file) {
  SaveImageAsBmp(host.surface.GetImage(), std::filesystem::path(file));
}

// Shortest fixed notation, independent of the locale: 9.5 gives "9.5" and 10.0 gives "10". The
// callers' halves of 16-bit numbers fit the buffer easily.
std::string FormatHalf(double value) {
  char text[64];
  const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
  return std::string(text, result.ptr);
}

// Tests exited first, since the exit status describes a normal end and the signal describes the
// other kind.
std::string GeneratorFailure(const std::filesystem::path& program, const ProcessOutcome& end) {
  if (!end.exited) {
    return "the maze generator " + program.string() + " was ended by signal " +
           std::to_string(end.signal);
  }
  return "the maze generator " + program.string() + " failed with exit status " +
         std::to_string(end.exit_status);
}

}  // namespace

std::string MazeSizeText(std::int16_t map_cols, std::int16_t map_rows) {
  // Walls and cells alternate along a map line, so n cells take 2n + 1 characters: 21 columns are
  // 10 cells. An even count such as 20 gives 9.5, hence the division by 2.0.
  const double width = Sub16(map_cols, 1, "map columns - 1") / 2.0;
  const double height = Sub16(map_rows, 1, "map rows - 1") / 2.0;
  return "Maze Size:\r\n" + FormatHalf(width) + " x " + FormatHalf(height);
}

void OpenTextMap(WindowState& state, CommandHost& host) {
  RunTrapped(
      host,
      [&] {
        if (!ReadRenderSizes(state, host)) return Ending::kEndNow;
        // The flags are not set here, so the dialog opens with those of its previous use.
        DialogProperties& dialog = host.dialog.Properties();
        dialog.initial_dir = host.program_dir.string();
        dialog.title = "Open a maze text file";
        dialog.filter = kTextFilter;
        dialog.file_name.clear();
        host.dialog.ShowOpen();
        const std::string map_file = dialog.file_name;

        host.controls.SetBusyCursor(true);
        LoadAndDrawMap(state.map, state.settings, host.surface, map_file, false, 0, 0);
        // Tested after loading, so state.map already holds the undersized map. The cursor is busy
        // by now, which is why this path ends with kClose.
        if (state.map.MapCols < 2 || state.map.MapRows < 2) {
          host.messages.ShowMessage(kErrorReadingFile);
          return Ending::kClose;
        }
        host.controls.SetFileDescription(MazeSizeText(state.map.MapCols, state.map.MapRows));
        // Has a trap of its own: a failed or cancelled save is reported there and does not come
        // back here as an exception. Both closing steps run, so the cursor is reset twice.
        SaveMazeBitmap(state, host);
        return Ending::kClose;
      },
      [&] { host.controls.SetBusyCursor(false); });
}

void SaveMazeBitmap(WindowState& /*state*/, CommandHost& host) {
  RunTrapped(
      host,
      [&] {
        host.dialog.Properties().initial_dir = host.program_dir.string();
        const std::string file = AskSaveName(host, "Save the maze to a bitmap file", "");
        host.controls.SetBusyCursor(true);
        // Writes what the surface holds at this moment; the map is not drawn again.
        SaveSurface(host, file);
        return Ending::kClose;
      },
      [&] { host.controls.SetBusyCursor(false); });
}

void BuildMaze(WindowState& state, CommandHost& host) {
  RunTrapped(
      host,
      [&] {
        const std::int16_t width =
            ReadSetting(host.controls.Text(TextControl::kWidth), "maze width");
        const std::int16_t height =
            ReadSetting(host.controls.Text(TextControl::kHeight), "maze height");
        if (!IsValidDimension(width) || !IsValidDimension(height)) {
          host.messages.ShowMessage(kInvalidDimension);
          // Nothing has been disabled or made busy yet, so the closing step is skipped.
          return Ending::kEndNow;
        }
        if (!ReadRenderSizes(state, host)) return Ending::kEndNow;
        // The product must fit 16 bits: 181 x 181 = 32761 passes, while 182 x 181 = 32942 fails
        // through the trap before the question is asked.
        const std::int16_t cells = Mul16(width, height, "maze cell count");
        if (cells > kLargeMazeCells && !host.messages.AskYesNo(kLargeMazeQuestion)) {
          return Ending::kEndNow;
        }

        // The second dialog keeps the folder the first one was given.
        host.dialog.Properties().initial_dir = host.program_dir.string();
        // Both names are settled before the generator starts, so a cancelled dialog costs no long
        // run.
        const std::string maze_file = AskSaveName(host, "Save the maze as:", "maze.bmp");
        const std::string solution_file =
            AskSaveName(host, "Save the solution as:", "solution.bmp");

        host.controls.SetBusyCursor(true);
        host.controls.SetWindowEnabled(false);
        std::vector<std::string> args = host.generator_options;
        // Height goes before width: a maze 30 wide and 20 high is run with "20 30".
        args.push_back(std::to_string(height));
        args.push_back(std::to_string(width));
        const std::filesystem::path generator = host.program_dir / kGeneratorFileName;
        // A generator that failed may have left the maps of an earlier run: never draw
        // those as if they were this run's.
        const ProcessOutcome end = host.processes.RunAndWait(generator, args);
        if (!end.exited || end.exit_status != 0) throw Failure(GeneratorFailure(generator, end));

        const auto draw_and_save = [&](const char* map_file, const std::string& picture) {
          // A maze of 30 cells needs 2 x 30 + 1 = 61 columns. The expected size is passed on so
          // that a map shorter than requested fails to load.
          const std::int16_t cols = Add16(Mul16(2, width, "map columns"), 1, "map columns");
          const std::int16_t rows = Add16(Mul16(2, height, "map rows"), 1, "map rows");
          LoadAndDrawMap(state.map, state.settings, host.surface, map_file, true, cols, rows);
          SaveSurface(host, picture);
        };
        // The maps are read by bare name from the current directory, not from program_dir. The
        // maze picture is saved before the solution is loaded, so it survives a bad solution map;
        // afterwards state.map and the surface hold the solution.
        draw_and_save("maze.txt", maze_file);
        draw_and_save("solution.txt", solution_file);
        host.messages.ShowMessage(kDone);
        return Ending::kClose;
      },
      [&] {
        // Also runs when a failure came before the window was disabled, so both calls must be
        // harmless on an untouched window.
        host.controls.SetWindowEnabled(true);
        host.controls.SetBusyCursor(false);
      });
}

void FileMenuClick(WindowState& state, CommandHost& host, std::int16_t index) {
  if (index == 0) OpenTextMap(state, host);
  if (index == 1) SaveMazeBitmap(state, host);
}

void ColorMenuClick(WindowState& state, CommandHost& host, std::int16_t index) {
  ColorValue* setting = index == 0   ? &state.settings.BackColor
                        : index == 1 ? &state.settings.WallColor
                        : index == 2 ? &state.settings.PathColor
                                     : nullptr;
  // An unknown index leaves before the trap and opens no dialog.
  if (setting == nullptr) return;
  RunTrapped(
      host,
      [&] {
        DialogProperties& dialog = host.dialog.Properties();
        dialog.color = *setting;
        dialog.flags = kDialogColorPreset;
        host.dialog.ShowColor();
        *setting = dialog.color;  // stored only once the dialog has returned
        // No cursor or window state was changed, hence the empty closing step below.
        return Ending::kClose;
      },
      [] {});
}

}  // namespace corvane
