// Encoding and saving a 9125 x 9125 picture (a 181 x 181 maze at grid size 25).

#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/bmp_encoder.h"
#include "platform/bmp_file.h"
#include "platform/raster.h"

namespace corvane {
namespace {

constexpr std::int16_t kSide = 9125;

// A maze-like picture: a wall along every 25th row and column.
IndexedRaster Picture() {
  IndexedRaster raster(kSide, kSide);
  for (std::int16_t at = 12; at < kSide; at = static_cast<std::int16_t>(at + 25)) {
    raster.DrawLine(0, at, kSide - 1, at, kBlack);
    raster.DrawLine(at, 0, at, kSide - 1, kBlack);
  }
  return raster;
}

void SetFileBytes(benchmark::State& state, const ImageView& image) {
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(BmpFileSize(image)));
}

// The encoder's own cost: headers and handing out the rows, no bytes moved.
void BM_EncodeBmpNullSink(benchmark::State& state) {
  const IndexedRaster raster = Picture();
  const ImageView image = raster.GetImage();
  for (auto _ : state) {
    EncodeBmp(image, [](std::span<const std::uint8_t> bytes) { benchmark::DoNotOptimize(bytes); });
  }
  SetFileBytes(state, image);
}
BENCHMARK(BM_EncodeBmpNullSink);

// With every byte copied once, as write() copies it into the page cache.
void BM_EncodeBmpCopySink(benchmark::State& state) {
  const IndexedRaster raster = Picture();
  const ImageView image = raster.GetImage();
  std::vector<std::uint8_t> buffer(std::size_t{8} << 20);
  for (auto _ : state) {
    EncodeBmp(image, [&](std::span<const std::uint8_t> bytes) {
      std::memcpy(buffer.data(), bytes.data(), bytes.size());
      benchmark::ClobberMemory();
    });
  }
  SetFileBytes(state, image);
}
BENCHMARK(BM_EncodeBmpCopySink)->Unit(benchmark::kMillisecond);

// The whole durable save (temporary file, fsync, rename, folder fsync) into the working
// folder: depends on the disk, compare with dd bs=1M conv=fsync of the same size.
void BM_SaveImageAsBmp(benchmark::State& state) {
  const IndexedRaster raster = Picture();
  const ImageView image = raster.GetImage();
  const std::filesystem::path file = "corvane-benchmark.bmp";
  for (auto _ : state) SaveImageAsBmp(image, file);
  std::filesystem::remove(file);
  SetFileBytes(state, image);
}
BENCHMARK(BM_SaveImageAsBmp)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace corvane
