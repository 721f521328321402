// Fuzz target: any bytes as a map file, loaded and drawn as the commands do it, by scan
// or with the size given, at any grid and line size, then encoded as a BMP file.
//
// The input: byte 0 picks the mode and how each size is read; then the grid size, the
// line size and, with the size given, the columns and rows; the rest is the map file.
// Inputs whose picture would exceed kPixelBudget are skipped (the raster would simply
// allocate it), the size being worked out in 64 bits before anything is loaded.
//
// A finding is any exception other than corvane::Failure, a sanitizer report, or one of
// these not holding:
// - the scan finds the size that a plain line splitter finds in the bytes, and a load
//   fails exactly when its file, its size or its picture rules it out;
// - the rows are the file's lines cut to MapCols; after a scan each has MapCols chars;
// - MapCharAt yields at most one character, the file's own at that place;
// - small pictures on the raster equal those on the plain reference surface;
// - the BMP encoding hands over exactly BmpFileSize bytes.

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_input.h"
#include "maze_picture/renderer.h"
#include "maze_picture/text_map.h"
#include "platform/bmp_encoder.h"
#include "platform/failure.h"
#include "platform/raster.h"
#include "testing/pixel_grid_surface.h"

namespace corvane::fuzz {
namespace {

constexpr std::int64_t kPixelBudget = std::int64_t{1} << 20;
constexpr std::int64_t kReferencePixels = std::int64_t{16} << 10;  // the slow surface's share
constexpr std::int16_t kColsBefore = 7, kRowsBefore = 9;           // an earlier load's map

[[noreturn]] void Finding(const char* what, const std::string& detail = "") {
  std::fprintf(stderr, "FINDING: %s %s\n", what, detail.c_str());
  std::abort();
}
#define FUZZ_CHECK(condition, detail) \
  do {                                 \
    if (!(condition)) Finding(#condition, detail); \
  } while (false)

std::string Place(int x, int y) {
  std::string text(1, '(');
  text.append(std::to_string(x)).append(1, ',').append(std::to_string(y)).append(1, ')');
  return text;
}

// One file per process, rewritten for every input.
const std::string& MapFile() {
  static const std::string path = [] {
    const char* dir = std::getenv("TMPDIR");
    std::string pattern = std::string(dir != nullptr && *dir != '\0' ? dir : "/tmp") +
                          "/corvane-fuzz-map-XXXXXX";
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) Finding("cannot make the map file");
    ::close(fd);
    static std::string remove_at_exit;
    remove_at_exit = pattern;
    std::atexit([] { ::unlink(remove_at_exit.c_str()); });
    return pattern;
  }();
  return path;
}

void WriteMapFile(std::string_view bytes) {
  const int fd = ::open(MapFile().c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  if (fd < 0) Finding("cannot open the map file");
  for (std::size_t done = 0; done < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) Finding("cannot write the map file");
    done += static_cast<std::size_t>(n);
  }
  ::close(fd);
}

// The file's lines as the format defines them, written plainly: a line ends at CR LF, LF
// or CR, and a terminator at the very end begins no further line.
std::vector<std::string_view> SplitLines(std::string_view bytes) {
  std::vector<std::string_view> lines;
  std::size_t start = 0, i = 0;
  while (i < bytes.size()) {
    if (bytes[i] != '\n' && bytes[i] != '\r') {
      ++i;
      continue;
    }
    lines.push_back(bytes.substr(start, i - start));
    const bool crlf = bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n';
    i += crlf ? 2u : 1u;
    start = i;
  }
  if (start < bytes.size()) lines.push_back(bytes.substr(start));
  return lines;
}

// What the scan must find. fails: the first line is too long or the run of rows too long.
struct Expected {
  bool fails = false;
  std::int64_t cols = kColsBefore, rows = kRowsBefore;
};

Expected ExpectedScan(const std::vector<std::string_view>& lines) {
  Expected e;
  if (lines.empty()) {
    e.rows = 0;
    return e;
  }
  if (lines[0].size() > 32767) {
    e.fails = true;
    return e;
  }
  e.cols = static_cast<std::int64_t>(lines[0].size());
  std::int64_t run = 0;
  while (static_cast<std::size_t>(run) < lines.size() &&
         lines[static_cast<std::size_t>(run)].size() == lines[0].size()) {
    ++run;
  }
  if (run > 32767) {
    e.fails = true;  // MapCols is set by then, MapRows not
    return e;
  }
  e.rows = run;
  return e;
}

// A picture side as LoadAndDrawMap works it out, or 0 when it fails there.
std::int64_t PictureSide(std::int64_t cells, std::int64_t grid) {
  const std::int64_t framed = cells + 2;
  const std::int64_t side = framed * grid;
  return framed <= 32767 && side >= 1 && side <= 32767 ? side : 0;
}

struct Outcome {
  bool ok = false;
  std::string failure;
};

template <class Surface>
Outcome Load(TextMap& map, const RenderSettings& settings, Surface& surface, bool scan,
             std::int16_t cols, std::int16_t rows) {
  Outcome outcome;
  try {
    LoadAndDrawMap(map, settings, surface, MapFile(), !scan, cols, rows);
    outcome.ok = true;
  } catch (const Failure& failure) {
    outcome.failure = failure.what();
    FUZZ_CHECK(!outcome.failure.empty(), "a failure must name its cause");
  } catch (const std::exception& other) {
    Finding("an exception other than corvane::Failure", other.what());
  } catch (...) {
    Finding("a non-standard exception");
  }
  return outcome;
}

TextMap MapLeftByAnEarlierLoad() {
  TextMap map;
  map.MapCols = kColsBefore;
  map.MapRows = kRowsBefore;
  map.MapLines.assign(kRowsBefore, "+-+ +-+");
  return map;
}

void CheckRows(const TextMap& map, const std::vector<std::string_view>& lines, bool scan,
               bool loaded) {
  const auto rows = static_cast<std::size_t>(map.MapRows > 0 ? map.MapRows : 0);
  const auto keep = static_cast<std::size_t>(map.MapCols > 0 ? map.MapCols : 0);
  FUZZ_CHECK(map.MapLines.size() == rows, std::to_string(map.MapLines.size()));
  for (std::size_t y = 0; y < rows; ++y) {
    const std::string& row = map.MapLines[y];
    if (y >= lines.size()) {
      FUZZ_CHECK(!loaded && row.empty(), "a row past the file's end must stay empty");
      continue;
    }
    FUZZ_CHECK(row == lines[y].substr(0, keep), "row " + std::to_string(y + 1));
    if (scan) FUZZ_CHECK(row.size() == keep, "after a scan every row has MapCols characters");
  }
}

// lines: the file's lines, when the rows were read from it; null when they are still the
// rows of an earlier load.
void CheckMapCharAt(const TextMap& map, const std::vector<std::string_view>* lines) {
  const int cols = map.MapCols, rows = map.MapRows;
  if ((static_cast<std::int64_t>(cols) + 4) * (static_cast<std::int64_t>(rows) + 4) > 200000) return;
  std::vector<int> xs = {-32768, -1, 32767}, ys = {-32768, -1, 32767};
  for (int x = 0; x <= cols + 1 && x <= 32767; ++x) xs.push_back(x);
  for (int y = 0; y <= rows + 1 && y <= 32767; ++y) ys.push_back(y);
  for (int y : ys) {
    for (int x : xs) {
      const std::string_view c = map.MapCharAt(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
      FUZZ_CHECK(c.size() <= 1, Place(x, y));
      if (lines == nullptr) continue;
      const auto row = static_cast<std::size_t>(y - 1), col = static_cast<std::size_t>(x - 1);
      const bool inside = x >= 1 && x <= cols && y >= 1 && y <= rows && row < lines->size() &&
                          col < (*lines)[row].size();
      if (inside) {
        FUZZ_CHECK(c.size() == 1 && c[0] == (*lines)[row][col], Place(x, y) + " is the file's character");
      } else {
        FUZZ_CHECK(c.empty(), Place(x, y) + " lies outside the map or beyond its row");
      }
    }
  }
}

void CheckEncoding(const IndexedRaster& raster) {
  try {
    const ImageView image = raster.GetImage();
    std::uint64_t bytes = 0;
    EncodeBmp(image, [&](std::span<const std::uint8_t> chunk) { bytes += chunk.size(); },
              std::size_t{64} << 10);
    FUZZ_CHECK(bytes == BmpFileSize(image), std::to_string(bytes));
  } catch (const std::exception& failure) {
    Finding("a drawn picture must encode", failure.what());
  }
}

void CheckAgainstReference(const IndexedRaster& raster, const Outcome& outcome,
                           const RenderSettings& settings, bool scan, std::int16_t cols,
                           std::int16_t rows) {
  TextMap map = MapLeftByAnEarlierLoad();
  testing::PixelGridSurface reference;
  const Outcome expected = Load(map, settings, reference, scan, cols, rows);
  FUZZ_CHECK(expected.ok == outcome.ok, outcome.failure + " / " + expected.failure);
  if (!outcome.ok) return;
  FUZZ_CHECK(reference.Width() == raster.Width() && reference.Height() == raster.Height(), "");
  const ImageView image = raster.GetImage();
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      FUZZ_CHECK(image.At(x, y) == reference.At(x, y),
                 "pixel " + Place(x, y));
    }
  }
}

int FuzzOneMap(const std::uint8_t* data, std::size_t size) {
  FuzzInput in(data, size);
  const std::uint8_t mode = in.Byte();
  const bool scan = (mode & 1) != 0;
  // Small values most of the time, any 16-bit value when the mode asks for it.
  const auto small = [&](int low, int span) { return static_cast<std::int16_t>(low + in.Byte() % span); };
  RenderSettings settings;
  settings.GridSize = (mode & 2) != 0 ? in.Int16() : small(-2, 30);
  settings.LineSize = (mode & 4) != 0 ? in.Int16() : small(-1, 8);
  std::int16_t cols = 0, rows = 0;
  if (!scan) {
    cols = (mode & 8) != 0 ? in.Int16() : small(-3, 64);
    rows = (mode & 16) != 0 ? in.Int16() : small(-3, 64);
  }
  const std::string_view file = in.Rest();
  const std::vector<std::string_view> lines = SplitLines(file);

  Expected e;
  if (scan) {
    e = ExpectedScan(lines);
  } else {
    e.cols = cols;
    e.rows = rows;
  }
  const std::int64_t width = e.fails ? 0 : PictureSide(e.cols, settings.GridSize);
  const std::int64_t height = width == 0 ? 0 : PictureSide(e.rows, settings.GridSize);
  if (width * height > kPixelBudget) return -1;

  WriteMapFile(file);
  TextMap map = MapLeftByAnEarlierLoad();
  IndexedRaster raster(1, 1);
  const Outcome outcome = Load(map, settings, raster, scan, cols, rows);

  // Whether it had to succeed: the size found or given, the picture, the file's lines.
  // A line size of -32768 fails only once a segment is drawn.
  const bool enough_lines = e.rows <= 0 || static_cast<std::size_t>(e.rows) <= lines.size();
  if (e.fails || height == 0 || !enough_lines) {
    FUZZ_CHECK(!outcome.ok, "this load must fail");
  } else if (settings.LineSize != -32768) {
    FUZZ_CHECK(outcome.ok, outcome.failure);
  }
  FUZZ_CHECK(map.MapCols == e.cols, std::to_string(map.MapCols) + " columns");
  FUZZ_CHECK(map.MapRows == e.rows, std::to_string(map.MapRows) + " rows");
  if (height == 0) {  // failed before the read pass: the rows are still the earlier load's
    FUZZ_CHECK(map.MapLines == MapLeftByAnEarlierLoad().MapLines, "rows changed");
    CheckMapCharAt(map, nullptr);
  } else {
    CheckRows(map, lines, scan, outcome.ok);
    CheckMapCharAt(map, &lines);
  }

  if (outcome.ok) {
    FUZZ_CHECK(raster.Width() == width && raster.Height() == height, "picture size");
    CheckEncoding(raster);
  }
  const bool small_strokes = settings.LineSize >= -8 && settings.LineSize <= 8;
  if (small_strokes && width * height <= kReferencePixels) {
    CheckAgainstReference(raster, outcome, settings, scan, cols, rows);
  }
  return 0;
}

}  // namespace
}  // namespace corvane::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return corvane::fuzz::FuzzOneMap(data, size);
}
