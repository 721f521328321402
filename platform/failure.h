#pragma once
// The one kind of failure a command's trap catches: anything that goes wrong while a
// command runs (a file that cannot be opened, an overflow, a cancelled dialog, a failed
// save). what() names the cause precisely, for the command line and the window's log.

#include <stdexcept>
#include <string>

namespace corvane {

class Failure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace corvane
