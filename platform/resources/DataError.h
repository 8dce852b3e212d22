#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// A data file that cannot be used as it is: bad JSON, an unknown component or field, a value of
// the wrong type, a reference that leads nowhere. The message names the file, then the thing.
class DataError : public std::runtime_error {
 public:
  DataError(std::string file, std::string detail);

  const std::string& file() const { return file_; }
  const std::string& detail() const { return detail_; }

 private:
  std::string file_;
  std::string detail_;
};

}  // namespace engine
