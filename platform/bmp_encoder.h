#pragma once
// Making the bytes of an 8-bit, uncompressed palette BMP file (BITMAPFILEHEADER +
// BITMAPINFOHEADER, palette, bottom-up rows padded to 4 bytes), apart from writing them
// anywhere. The pixel rows go to the sink straight from the image's memory in large
// chunks, so a 1 GiB picture costs no copy.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "platform/image_view.h"

namespace corvane {

// Receives the file's bytes in order; throws to abandon the encoding.
using ByteSink = std::function<void(std::span<const std::uint8_t>)>;

// The headers and palette: everything before the pixel rows. Positive height (rows
// bottom-up), 2835 pixels per metre, biClrUsed = palette size, palette as B, G, R, 0.
// Throws corvane::Failure for an image without pixels, a palette outside 1..256
// colours, rows not laid out as ImageView says (stride != PaddedRowBytes(width)), or a
// file that would exceed 4 GiB.
std::vector<std::uint8_t> BmpHeader(const ImageView& image);

// The file size in bytes the encoding produces.
std::uint64_t BmpFileSize(const ImageView& image);

// The whole file into sink: BmpHeader, then the pixel rows in chunks of at most
// chunk_bytes (0: one chunk), each a span of the image's own memory. Fails as BmpHeader
// does, before the sink sees a byte; whatever the sink throws passes through.
//
//   std::vector<std::uint8_t> bytes;
//   EncodeBmp(raster.GetImage(), [&](auto b) { bytes.insert(bytes.end(), b.begin(), b.end()); });
void EncodeBmp(const ImageView& image, const ByteSink& sink,
               std::size_t chunk_bytes = std::size_t{8} << 20);

}  // namespace corvane
