#pragma once

#include <stdexcept>

namespace engine {

// A save the game cannot use at all (an unwritable folder, a database of another program).
// The message is one line, fit to show the player as it is.
class StorageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace engine
