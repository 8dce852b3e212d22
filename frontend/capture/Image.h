#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace frontend {

// A captured frame: RGBA8 rows from the top, as picture files expect.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;

  // Rows read back from OpenGL come bottom first.
  static Image FromBottomUp(int width, int height, const std::vector<uint8_t>& rgba);
  // Writes an opaque PNG (the alpha channel is dropped); false with `error` on failure.
  bool WritePng(const std::filesystem::path& path, std::string& error) const;
};

}  // namespace frontend
