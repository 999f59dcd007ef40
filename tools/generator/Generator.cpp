/*
 * Turns a generator's single argument into an output folder and writes byte buffers to disk. A
 * wrong argument count or a failed write comes back as an empty optional or false, leaving the
 * exit code to the caller.
 */
#include "Generator.h"

#include <cstdio>
#include <fstream>

namespace generator {

std::optional<std::filesystem::path> OutputFolder(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT-FOLDER\n", argv[0]);
        return std::nullopt;
    }
    const std::filesystem::path folder(argv[1]);
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    return folder;
}

bool WriteFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // Flushing first brings out write errors that buffering could hide until the stream closes.
    if (out.flush())
        return true;
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    return false;
}

}  // namespace generator
