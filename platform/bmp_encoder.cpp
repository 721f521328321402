/*
 * Turns an ImageView into the bytes of a BMP file and passes them to a sink. LayoutOf is the
 * single gate: BmpHeader and BmpFileSize both call it, and EncodeBmp reaches it through BmpHeader,
 * so an unsuitable image fails before the sink is called. The sizes it returns fill the header
 * fields, and the pixel rows then go out directly from the image's memory.
 */
#include "platform/bmp_encoder.h"

#include <algorithm>
#include <limits>
#include <string>

#include "platform/failure.h"

namespace corvane {
namespace {

constexpr std::uint32_t kFileHeaderBytes = 14;   // BITMAPFILEHEADER
constexpr std::uint32_t kInfoHeaderBytes = 40;   // BITMAPINFOHEADER
constexpr std::uint32_t kPixelsPerMeter = 2835;  // 72 dots per inch
constexpr std::uint32_t kBiRgb = 0;              // uncompressed

struct Layout {
  std::uint32_t header_bytes;  // headers and palette
  std::uint32_t pixel_bytes;   // stride * height
};

// Checks that the image can be a BMP file of ours; the sizes it will have.
Layout LayoutOf(const ImageView& image) {
  // This comes first because the casts of width and height to unsigned types further down rely on
  // positive values.
  if (image.width < 1 || image.height < 1) {
    throw Failure("cannot encode a picture of " + std::to_string(image.width) + " x " +
                  std::to_string(image.height) + " pixels: it has no pixels");
  }
  if (image.palette.empty() || image.palette.size() > 256) {
    throw Failure("cannot encode a picture with " + std::to_string(image.palette.size()) +
                  " palette colours: an 8-bit picture has 1 to 256");
  }
  // EncodeBmp sends the rows as one unbroken block, so a stride other than the file's own would
  // shift every row after the first.
  if (image.stride != PaddedRowBytes(image.width) || image.bottom_up_rows == nullptr) {
    throw Failure("cannot encode a picture whose rows are not laid out as in a BMP file");
  }
  const std::uint64_t header =
      kFileHeaderBytes + kInfoHeaderBytes + 4 * std::uint64_t{image.palette.size()};
  // Computed in 64 bits so that a product too large for the file's 32-bit size fields is caught
  // below instead of wrapping.
  const std::uint64_t pixels =
      std::uint64_t{image.stride} * static_cast<std::uint64_t>(image.height);
  if (header + pixels > std::numeric_limits<std::uint32_t>::max()) {
    throw Failure("cannot encode a picture of " + std::to_string(image.width) + " x " +
                  std::to_string(image.height) + " pixels: a BMP file holds at most 4 GiB");
  }
  // The sum passed the limit, so each part fits 32 bits too and the casts lose nothing.
  return {static_cast<std::uint32_t>(header), static_cast<std::uint32_t>(pixels)};
}

class LittleEndian {
 public:
  explicit LittleEndian(std::vector<std::uint8_t>& out) : out_(out) {}
  void U16(std::uint32_t v) { Bytes(v, 2); }
  void U32(std::uint32_t v) { Bytes(v, 4); }

 private:
  // Emits the lowest byte first, whatever the machine's byte order: 2835 is 0x0B13, so U32 appends
  // 13 0B 00 00.
  void Bytes(std::uint32_t v, int count) {
    for (int i = 0; i < count; ++i, v >>= 8) out_.push_back(static_cast<std::uint8_t>(v & 0xFF));
  }
  std::vector<std::uint8_t>& out_;
};

}  // namespace

std::vector<std::uint8_t> BmpHeader(const ImageView& image) {
  const Layout layout = LayoutOf(image);
  std::vector<std::uint8_t> header;
  header.reserve(layout.header_bytes);
  LittleEndian put(header);
  // BITMAPFILEHEADER
  header.push_back('B');
  header.push_back('M');
  put.U32(layout.header_bytes + layout.pixel_bytes);  // bfSize
  put.U32(0);                                         // bfReserved1, bfReserved2
  // The pixels start right after the palette; with 2 colours that is 14 + 40 + 2 * 4 = 62.
  put.U32(layout.header_bytes);                       // bfOffBits
  // BITMAPINFOHEADER
  put.U32(kInfoHeaderBytes);
  put.U32(static_cast<std::uint32_t>(image.width));
  put.U32(static_cast<std::uint32_t>(image.height));  // positive: rows bottom-up
  put.U16(1);                                         // biPlanes
  put.U16(8);                                         // biBitCount
  put.U32(kBiRgb);
  put.U32(layout.pixel_bytes);  // biSizeImage
  put.U32(kPixelsPerMeter);
  put.U32(kPixelsPerMeter);
  // Readers take 0 here as a full 256 colours, so a shorter palette must state its size or pixel
  // rows would be read as colours.
  put.U32(static_cast<std::uint32_t>(image.palette.size()));  // biClrUsed
  put.U32(0);                                                 // biClrImportant: all
  // The palette: RGBQUADs, blue first.
  for (const ColorValue color : image.palette) {
    // ColorValue keeps red in its low byte, so the order is reversed here: kRed (0x0000FF) becomes
    // 00 00 FF 00.
    header.push_back(BlueOf(color));
    header.push_back(GreenOf(color));
    header.push_back(RedOf(color));
    header.push_back(0);
  }
  return header;
}

std::uint64_t BmpFileSize(const ImageView& image) {
  const Layout layout = LayoutOf(image);
  return std::uint64_t{layout.header_bytes} + layout.pixel_bytes;
}

void EncodeBmp(const ImageView& image, const ByteSink& sink, std::size_t chunk_bytes) {
  const std::vector<std::uint8_t> header = BmpHeader(image);
  sink(header);
  // The image memory already is the file's pixel array: hand it on as it lies.
  const std::size_t total = image.stride * static_cast<std::size_t>(image.height);
  // A step of 0 would never advance the loop, so 0 is turned into one chunk of the whole array.
  const std::size_t chunk = chunk_bytes == 0 ? total : chunk_bytes;
  // The last chunk is cut to what is left: 20 MiB in steps of 8 MiB goes out as 8, 8 and 4.
  for (std::size_t at = 0; at < total; at += chunk) {
    sink(std::span<const std::uint8_t>(image.bottom_up_rows + at, std::min(chunk, total - at)));
  }
}

}  // namespace corvane
