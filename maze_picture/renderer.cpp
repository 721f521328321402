#include "maze_picture/renderer.h"

#include <vector>

#include "maze_picture/cell_geometry.h"
#include "maze_picture/int16.h"
#include "maze_picture/segment.h"
#include "platform/raster.h"

namespace corvane {
namespace {

// The cell geometry of one axis, computed the first time a cell asks for it. Columns and
// rows share it: the same functions of the same grid size. Computing lazily keeps every
// overflow where it would happen without the memo.
class GeometryMemo {
 public:
  GeometryMemo(std::int16_t grid_size, std::int16_t cells)
      : grid_size_(grid_size),
        count_(static_cast<std::size_t>(cells > 0 ? cells : 0) + 2),
        start_(count_, kUnknown),
        end_(count_, kUnknown),
        center_(count_, kUnknown) {}

  std::int16_t Start(std::int16_t k) { return Get(k, start_, CellStart); }
  std::int16_t End(std::int16_t k) { return Get(k, end_, CellEnd); }
  std::int16_t Center(std::int16_t k) { return Get(k, center_, CellCenter); }

 private:
  static constexpr std::int32_t kUnknown = -1 << 20;

  std::int16_t Get(std::int16_t k, std::vector<std::int32_t>& memo,
                   std::int16_t (*compute)(std::int16_t, std::int16_t)) {
    const auto index = static_cast<std::size_t>(k);
    if (k < 0 || index >= count_) return compute(k, grid_size_);
    std::int32_t& value = memo[index];
    if (value == kUnknown) value = compute(k, grid_size_);
    return static_cast<std::int16_t>(value);
  }

  std::int16_t grid_size_;
  std::size_t count_;
  std::vector<std::int32_t> start_, end_, center_;
};

enum class Edge { kTop, kBottom, kLeft, kRight };

template <class Surface>
class MapPainter {
 public:
  MapPainter(const TextMap& map, const RenderSettings& settings, Surface& surface)
      : map_(map),
        settings_(settings),
        surface_(surface),
        geometry_(settings.GridSize, map.MapCols > map.MapRows ? map.MapCols : map.MapRows) {}

  void Paint() {
    surface_.SetBackColor(settings_.BackColor);
    surface_.Clear();
    surface_.SetPenWidth(1);
    const std::int16_t rows = map_.MapRows;
    for (std::int16_t y = 1; y <= rows; y = Next(y, "row counter")) {
      above_ = RowText(y - 1);
      row_ = RowText(y);
      below_ = y < rows ? RowText(y + 1) : std::string_view();
      const std::int16_t cols = map_.MapCols;
      for (std::int16_t x = 1; x <= cols; x = Next(x, "column counter")) PaintCell(x, y);
    }
  }

 private:
  static constexpr int kNothing = -1;  // the empty text: outside the map or past a short row

  static std::int16_t Next(std::int16_t k, const char* what) { return Add16(k, 1, what); }

  // Row y as MapCharAt sees it: empty outside the map, cut at MapCols.
  std::string_view RowText(int y) const {
    // MapLines may hold fewer rows than MapRows after a load that failed while sizing.
    if (y < 1 || y > map_.MapRows || static_cast<std::size_t>(y) > map_.MapLines.size()) return {};
    const std::string& line = map_.MapLines[static_cast<std::size_t>(y - 1)];
    const auto cols = static_cast<std::size_t>(map_.MapCols > 0 ? map_.MapCols : 0);
    return std::string_view(line).substr(0, cols);
  }
  // MapCharAt of column x within a row, as a byte or kNothing. x >= 0.
  static int At(std::string_view row, int x) {
    return x >= 1 && static_cast<std::size_t>(x) <= row.size()
               ? static_cast<unsigned char>(row[static_cast<std::size_t>(x - 1)])
               : kNothing;
  }
  static bool Horizontal(int c) { return c == '-' || c == '+'; }
  static bool Vertical(int c) { return c == '|' || c == '+'; }

  // The four neighbours, each read only when a test asks for it, since reading the one
  // beyond column or row 32767 overflows.
  int Above(std::int16_t x, std::int16_t) const { return At(above_, x); }
  int Below(std::int16_t x, std::int16_t y) const {
    Next(y, "row below");
    return At(below_, x);
  }
  int Left(std::int16_t x, std::int16_t) const { return At(row_, x - 1); }
  int Right(std::int16_t x, std::int16_t) const { return At(row_, Next(x, "column to the right")); }

  void PaintCell(std::int16_t x, std::int16_t y) {
    const int cell = At(row_, x);
    const ColorValue wall = settings_.WallColor;
    switch (cell) {
      case '+':
        if (Vertical(Above(x, y))) Half<Edge::kTop>(x, y, wall);
        if (Vertical(Below(x, y))) Half<Edge::kBottom>(x, y, wall);
        if (Horizontal(Left(x, y))) Half<Edge::kLeft>(x, y, wall);
        if (Horizontal(Right(x, y))) Half<Edge::kRight>(x, y, wall);
        break;
      case '-':
        if (Horizontal(Left(x, y))) Half<Edge::kLeft>(x, y, wall);
        if (Horizontal(Right(x, y))) Half<Edge::kRight>(x, y, wall);
        break;
      case '|':
        if (Vertical(Above(x, y))) Half<Edge::kTop>(x, y, wall);
        if (Vertical(Below(x, y))) Half<Edge::kBottom>(x, y, wall);
        break;
      case '#': {
        // The neighbour is read also in the border, where it lies outside the map.
        const ColorValue path = settings_.PathColor;
        const bool top = Above(x, y) == '#';
        if (y == 1 || top) Half<Edge::kTop>(x, y, path);
        const bool bottom = Below(x, y) == '#';
        if (y == map_.MapRows || bottom) Half<Edge::kBottom>(x, y, path);
        const bool left = Left(x, y) == '#';
        if (x == 1 || left) Half<Edge::kLeft>(x, y, path);
        const bool right = Right(x, y) == '#';
        if (x == map_.MapCols || right) Half<Edge::kRight>(x, y, path);
        break;
      }
      default:
        break;
    }
  }

  // From the cell's edge point to its centre.
  template <Edge edge>
  void Half(std::int16_t x, std::int16_t y, ColorValue color) {
    std::int16_t ex = 0, ey = 0;
    if constexpr (edge == Edge::kTop) {
      ex = geometry_.Center(x);
      ey = geometry_.Start(y);
    } else if constexpr (edge == Edge::kBottom) {
      ex = geometry_.Center(x);
      ey = geometry_.End(y);
    } else if constexpr (edge == Edge::kLeft) {
      ex = geometry_.Start(x);
      ey = geometry_.Center(y);
    } else {
      ex = geometry_.End(x);
      ey = geometry_.Center(y);
    }
    const std::int16_t cx = geometry_.Center(x);
    const std::int16_t cy = geometry_.Center(y);
    DrawSegmentOn(surface_, settings_.LineSize, ex, ey, cx, cy, color);
  }

  const TextMap& map_;
  const RenderSettings& settings_;
  Surface& surface_;
  GeometryMemo geometry_;
  std::string_view above_, row_, below_;
};

}  // namespace

void RenderMap(const TextMap& map, const RenderSettings& settings, DrawingSurface& surface) {
  if (auto* raster = dynamic_cast<IndexedRaster*>(&surface)) {
    MapPainter<IndexedRaster>(map, settings, *raster).Paint();
  } else {
    MapPainter<DrawingSurface>(map, settings, surface).Paint();
  }
}

void LoadAndDrawMap(TextMap& map, const RenderSettings& settings, DrawingSurface& surface,
                    const std::filesystem::path& path, bool size_known, std::int16_t columns,
                    std::int16_t rows) {
  FindMapSize(map, path, size_known, columns, rows);
  const std::int16_t grid = settings.GridSize;
  surface.SetWidth(Mul16(Add16(map.MapCols, 2, "picture width in cells"), grid,
                         "picture width in pixels"));
  surface.SetHeight(Mul16(Add16(map.MapRows, 2, "picture height in cells"), grid,
                          "picture height in pixels"));
  ReadMapLines(map, path);
  RenderMap(map, settings, surface);
}

}  // namespace corvane
