#include "platform/bmp_file.h"

#include "platform/atomic_file.h"
#include "platform/bmp_encoder.h"

namespace corvane {

void SaveImageAsBmp(const ImageView& image, const std::filesystem::path& file) {
  BmpFileSize(image);  // an image that cannot be encoded fails before the disk is touched
  WriteFileAtomically(file, [&](const ByteSink& sink) { EncodeBmp(image, sink); });
}

}  // namespace corvane
