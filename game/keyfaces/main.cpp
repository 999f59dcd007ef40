// Writes the 36 key-face bitmaps IDB_0U.bmp ... IDB_8X.bmp into the folder given.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "KeyFaces.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT-FOLDER\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder(argv[1]);
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    for (const keyfaces::NamedFace& face : keyfaces::AllKeyFaces()) {
        const std::vector<std::uint8_t> bytes = winlite::paint::EncodeBmp4(face.image);
        const std::filesystem::path path = folder / (face.name + ".bmp");
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        if (!out.flush()) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
