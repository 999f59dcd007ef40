// Writes the programs' icons, dialwd.ico, setup.ico and question.ico, into the folder given.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "Icons.h"

namespace {

bool WriteIcon(const std::filesystem::path& path, const winlite::paint::IndexedImage& image) {
    const std::vector<std::uint8_t> bytes = winlite::paint::EncodeIco4(image);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (out.flush()) return true;
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT-FOLDER\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder(argv[1]);
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    const bool written = WriteIcon(folder / "dialwd.ico", icons::DrawPhoneIcon()) &&
                         WriteIcon(folder / "setup.ico", icons::DrawSetupIcon()) &&
                         WriteIcon(folder / "question.ico", icons::DrawQuestionIcon());
    return written ? 0 : 1;
}
