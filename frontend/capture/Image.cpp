/*
 * Flips a frame read back from OpenGL into top-first rows and writes it out as a three-channel
 * PNG.
 */
#include "frontend/capture/Image.h"

#include <stb_image_write.h>

#include <cstring>

namespace frontend {

Image Image::FromBottomUp(int width, int height, const std::vector<uint8_t>& rgba) {
  Image image{width, height, std::vector<uint8_t>(rgba.size())};
  size_t row = static_cast<size_t>(width) * 4;
  // With height 3, row 0 comes from source row 2.
  for (int y = 0; y < height; ++y)
    std::memcpy(&image.rgba[static_cast<size_t>(y) * row], &rgba[static_cast<size_t>(height - 1 - y) * row], row);
  return image;
}

bool Image::WritePng(const std::filesystem::path& path, std::string& error) const {
  std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
  for (size_t i = 0, n = static_cast<size_t>(width) * height; i < n; ++i)
    std::memcpy(&rgb[i * 3], &rgba[i * 4], 3);
  std::error_code ec;
  // The error code goes unread: if the folder cannot be made, the write below fails and reports
  // it.
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  if (!stbi_write_png(path.c_str(), width, height, 3, rgb.data(), width * 3)) {
    error = "cannot write " + path.string();
    return false;
  }
  return true;
}

}  // namespace frontend
