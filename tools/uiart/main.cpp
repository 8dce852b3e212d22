// Writes every HUD picture into <assets>/Canvas as PNG, with a .sprite.json beside those that
// have nine-slice borders or a pivot of their own.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "Pictures.h"

namespace {

// Builds one JSON object by hand. The comma goes in only when both parts are there, so a picture
// with just a border gives {"border": [4, 4, 4, 4]}, which still parses.
void WriteSettings(const uiart::Picture& picture, const std::filesystem::path& file) {
  std::ofstream out(file);
  out << "{";
  if (picture.pivot) out << "\"pivot\": [" << picture.pivot->x << ", " << picture.pivot->y << "]";
  if (picture.pivot && picture.border) out << ", ";
  if (picture.border) {
    const auto& b = *picture.border;
    out << "\"border\": [" << b[0] << ", " << b[1] << ", " << b[2] << ", " << b[3] << "]";
  }
  out << "}\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: ui-art ASSETS_FOLDER\n");
    return 2;
  }
  std::filesystem::path folder = std::filesystem::path(argv[1]) / "Canvas";
  // Makes missing parent folders too and accepts a folder that is already there, so a second run
  // works.
  std::filesystem::create_directories(folder);
  for (const uiart::Picture& picture : uiart::AllPictures()) {
    std::filesystem::path png = folder / (picture.name + ".png");
    // The first picture that fails ends the run with exit code 1; those written before it stay on
    // disk.
    if (!picture.raster.WritePng(png.string())) {
      std::fprintf(stderr, "ui-art: cannot write %s\n", png.c_str());
      return 1;
    }
    if (picture.border || picture.pivot) WriteSettings(picture, folder / (picture.name + ".sprite.json"));
    std::printf("%s %dx%d\n", png.c_str(), picture.raster.width(), picture.raster.height());
  }
  return 0;
}
