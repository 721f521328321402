#pragma once
// Saving a picture as a BMP file, replacing an existing file only on success.

#include <filesystem>

#include "platform/image_view.h"

namespace corvane {

// Throws corvane::Failure naming the file and the cause (an empty name, a missing
// folder, no permission, a full disk); the target is then as it was.
void SaveImageAsBmp(const ImageView& image, const std::filesystem::path& file);

}  // namespace corvane
