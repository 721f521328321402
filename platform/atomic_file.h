#pragma once
// Replacing a file only when its new content is complete and on disk.
//
// WriteFileAtomically writes into a temporary file in the target's folder, checks every
// write and the close, flushes it to disk (fsync), renames it over the target and
// flushes the folder. On any failure, the temporary file is removed, the target is
// untouched, and corvane::Failure names the file and the cause. A new file gets the
// usual permissions (0666 less the umask); a replaced file keeps its mode.

#include <filesystem>
#include <functional>

#include "platform/bmp_encoder.h"

namespace corvane {

// produce(sink) hands the file's bytes to sink, in order; it may throw to abandon.
void WriteFileAtomically(const std::filesystem::path& target,
                         const std::function<void(const ByteSink&)>& produce);

}  // namespace corvane
