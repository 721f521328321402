// The drawing surface's hot path on a picture of a 181 x 181 maze at grid size 25
// (9125 x 9125 pixels): clearing it, and covering it with spans the way the map
// renderer's segments do (a cell's length at a time, row by row of cells).

#include <benchmark/benchmark.h>

#include "platform/raster.h"

namespace corvane {
namespace {

constexpr std::int16_t kSide = 9125;

void SetPixelsProcessed(benchmark::State& state, const IndexedRaster& raster) {
  state.SetItemsProcessed(state.iterations() * raster.Width() * raster.Height());
}

void BM_RasterClear(benchmark::State& state) {
  IndexedRaster raster(kSide, kSide);
  for (auto _ : state) {
    raster.SetPixel(0, 0, kRed);  // so there is something to clear
    raster.Clear();
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() *
                          static_cast<std::int64_t>(PaddedRowBytes(kSide) * kSide));
}
BENCHMARK(BM_RasterClear)->Unit(benchmark::kMillisecond);

// Every pixel by a horizontal line of state.range(0) pixels.
void BM_RasterHorizontalSpans(benchmark::State& state) {
  const auto length = static_cast<std::int16_t>(state.range(0));
  IndexedRaster raster(kSide, kSide);
  for (auto _ : state) {
    for (std::int16_t y = 0; y < kSide; ++y) {
      for (std::int16_t x = 0; x < kSide; x = static_cast<std::int16_t>(x + length)) {
        raster.DrawLine(x, y, static_cast<std::int16_t>(x + length - 1), y, kRed);
      }
    }
    benchmark::ClobberMemory();
  }
  SetPixelsProcessed(state, raster);
}
BENCHMARK(BM_RasterHorizontalSpans)->Arg(3)->Arg(25)->Arg(kSide)->Unit(benchmark::kMillisecond);

// Every pixel by a vertical line of state.range(0) pixels, a band of cells at a time.
void BM_RasterVerticalSpans(benchmark::State& state) {
  const auto length = static_cast<std::int16_t>(state.range(0));
  IndexedRaster raster(kSide, kSide);
  for (auto _ : state) {
    for (std::int16_t y = 0; y < kSide; y = static_cast<std::int16_t>(y + length)) {
      for (std::int16_t x = 0; x < kSide; ++x) {
        raster.DrawLine(x, y, x, static_cast<std::int16_t>(y + length - 1), kRed);
      }
    }
    benchmark::ClobberMemory();
  }
  SetPixelsProcessed(state, raster);
}
BENCHMARK(BM_RasterVerticalSpans)->Arg(3)->Arg(25)->Arg(kSide)->Unit(benchmark::kMillisecond);

// Every pixel on its own, alternating two colours as walls and path do.
void BM_RasterSetPixel(benchmark::State& state) {
  IndexedRaster raster(kSide, kSide);
  for (auto _ : state) {
    for (std::int16_t y = 0; y < kSide; ++y) {
      const ColorValue color = (y & 1) != 0 ? kRed : kBlack;
      for (std::int16_t x = 0; x < kSide; ++x) raster.SetPixel(x, y, color);
    }
    benchmark::ClobberMemory();
  }
  SetPixelsProcessed(state, raster);
}
BENCHMARK(BM_RasterSetPixel)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace corvane
