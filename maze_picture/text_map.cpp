#include "maze_picture/text_map.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <string>

#include "platform/failure.h"

namespace corvane {
namespace {

constexpr std::size_t kLongestFirstLine = 32767;  // a length must fit MapCols' 16 bits
constexpr std::size_t kReadChunk = std::size_t{1} << 20;

std::string Quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

// Reads a map file line by line in large chunks. A line ends at CR LF, LF or CR; each
// byte is one character.
class MapFileReader {
 public:
  struct Line {
    std::size_t length = 0;  // up to give_up_after + 1 when overlong
    bool overlong = false;   // longer than give_up_after; the rest was left unread
  };

  explicit MapFileReader(const std::filesystem::path& path)
      : path_(path), buffer_(new char[kReadChunk]) {
    if (path.empty()) throw Failure("cannot open map: the file name is empty");
    file_ = std::fopen(path.c_str(), "rb");
    if (file_ == nullptr) {
      throw Failure("cannot open map " + Quoted(path) + ": " + std::strerror(errno));
    }
  }
  ~MapFileReader() { std::fclose(file_); }
  MapFileReader(const MapFileReader&) = delete;
  MapFileReader& operator=(const MapFileReader&) = delete;

  // The next line, or false when no character is left. Appends at most `keep` of its
  // characters to *kept (when given). Gives up on a line as soon as it passes
  // give_up_after characters, so a hostile line costs no memory and no more reading.
  bool Next(Line& line, std::string* kept, std::size_t keep, std::size_t give_up_after) {
    line = Line{};
    if (!Fill()) return false;
    for (;;) {
      const char* begin = buffer_.get() + pos_;
      const char* end = buffer_.get() + size_;
      const char* stop = begin;
      while (stop != end && *stop != '\n' && *stop != '\r') ++stop;
      const auto run = static_cast<std::size_t>(stop - begin);
      if (kept != nullptr && line.length < keep) {
        kept->append(begin, std::min(run, keep - line.length));
      }
      line.length += run;
      pos_ += run;
      if (line.length > give_up_after) {
        line.overlong = true;
        return true;
      }
      if (stop != end) {  // a terminator
        ++pos_;
        if (*stop == '\r' && Fill() && buffer_[pos_] == '\n') ++pos_;
        return true;
      }
      if (!Fill()) return true;  // the last line ends at the end of the file
    }
  }

 private:
  // True when at least one unread byte is in the buffer.
  bool Fill() {
    if (pos_ < size_) return true;
    pos_ = 0;
    size_ = std::fread(buffer_.get(), 1, kReadChunk, file_);
    if (size_ == 0 && std::ferror(file_)) {
      throw Failure("cannot read map " + Quoted(path_) + ": " + std::strerror(errno));
    }
    return size_ > 0;
  }

  std::filesystem::path path_;
  std::unique_ptr<char[]> buffer_;
  std::FILE* file_ = nullptr;
  std::size_t pos_ = 0;
  std::size_t size_ = 0;
};

}  // namespace

void FindMapSize(TextMap& map, const std::filesystem::path& path, bool size_known,
                 std::int16_t columns, std::int16_t rows) {
  if (size_known) {
    map.MapCols = columns;
    map.MapRows = rows;
    return;
  }
  MapFileReader reader(path);
  MapFileReader::Line line;
  if (!reader.Next(line, nullptr, 0, kLongestFirstLine)) {
    map.MapRows = 0;  // no line at all: MapCols keeps its value
    return;
  }
  if (line.overlong) {
    throw Failure("first line of map " + Quoted(path) + " is longer than 32767 characters");
  }
  map.MapCols = static_cast<std::int16_t>(line.length);
  const auto width = static_cast<std::size_t>(map.MapCols);
  std::int16_t count = 1;
  // The scan ends right after the first line of another length.
  while (reader.Next(line, nullptr, 0, width) && !line.overlong && line.length == width) {
    if (count == std::numeric_limits<std::int16_t>::max()) {
      throw Failure("map " + Quoted(path) + " has more than 32767 rows");
    }
    ++count;
  }
  map.MapRows = count;
}

void ReadMapLines(TextMap& map, const std::filesystem::path& path) {
  const std::int16_t rows = map.MapRows;
  map.MapLines.assign(rows > 0 ? static_cast<std::size_t>(rows) : 0, std::string());
  MapFileReader reader(path);
  const std::size_t keep = map.MapCols > 0 ? static_cast<std::size_t>(map.MapCols) : 0;
  MapFileReader::Line line;
  for (std::int16_t y = 1; y <= rows; ++y) {
    std::string& row = map.MapLines[static_cast<std::size_t>(y - 1)];
    if (!reader.Next(line, &row, keep, std::numeric_limits<std::size_t>::max())) {
      throw Failure("map " + Quoted(path) + " ends after " + std::to_string(y - 1) +
                    " lines; " + std::to_string(rows) + " expected");
    }
    if (y == std::numeric_limits<std::int16_t>::max()) break;  // the counter must not wrap
  }
}

}  // namespace corvane
