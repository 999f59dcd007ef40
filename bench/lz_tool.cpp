// The programs that bench/lz_vs_peers.sh times and feeds:
//
//     lz_tool make text|words|random|zeros BYTES OUT   writes an input of that kind (LzInputs.h)
//     lz_tool compress IN OUT                    compresses IN to SZDD as mkdist does
//     lz_tool expand IN OUT                      expands (or copies) IN through the LZ library

#include "LzInputs.h"
#include "SzddEncoder.h"
#include "dos/Drives.h"
#include "lz/LzExpand.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Write returns nothing to the encoder, so a failure is kept in `ok` for the caller to check after
// the last write. The sink borrows the FILE and leaves closing it to the caller.
class FileSink : public winlite::lz::ByteSink {
public:
    explicit FileSink(std::FILE* file) : m_file(file) {}
    // `ok` is tested first, so after one short write nothing more is written and the failure
    // sticks.
    void Write(const std::uint8_t* data, std::size_t size) override { ok = ok && std::fwrite(data, 1, size, m_file) == size; }
    bool ok = true;

private:
    std::FILE* m_file;
};

int Compress(const char* in, const char* out)
{
    std::ifstream input(in, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::vector<char> bytes((std::istreambuf_iterator<char>(input)), std::istreambuf_iterator<char>());
    std::FILE* file = std::fopen(out, "wb");
    if (!file)
        return 1;
    FileSink sink(file);
    mkdist::CompressSzdd({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, 'x', sink);
    // fclose comes first so that the file is closed even after a failed write, and because
    // buffered bytes may only fail to reach the disk here.
    return std::fclose(file) == 0 && sink.ok ? 0 : 1;
}

int Expand(const char* in, const char* out)
{
    const std::string source = winlite::dos::ToDosPath(in);
    const std::string destination = winlite::dos::ToDosPath(out);
    if (!LZStart())
        return 1;
    OFSTRUCT ofSource{};
    OFSTRUCT ofDestination{};
    const HFILE hSource = LZOpenFile(source.c_str(), &ofSource, OF_READ);
    const HFILE hDestination = LZOpenFile(destination.c_str(), &ofDestination, OF_CREATE);
    // If either open failed, no copy is tried; -100 is negative like the library's own errors, so
    // the one test below catches both.
    const LONG written = hSource != HFILE_ERROR && hDestination != HFILE_ERROR ? CopyLZFile(hSource, hDestination) : -100;
    LZClose(hSource);
    LZClose(hDestination);
    LZDone();
    if (written < 0)
        std::fprintf(stderr, "lz_tool: expanding %s gave %d\n", in, static_cast<int>(written));
    return written < 0 ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "make" && argc == 5) {
        // The whole input is built in memory; random bytes come from a fixed seed, so the same
        // size gives the same file.
        const std::string bytes = lzbench::MakeInput(argv[2], std::strtoull(argv[3], nullptr, 10));
        std::ofstream(argv[4], std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return 0;
    }
    if (command == "compress" && argc == 4)
        return Compress(argv[2], argv[3]);
    // Both words take the same path: CopyLZFile itself tells from the source whether to expand or
    // copy.
    if ((command == "expand" || command == "copy") && argc == 4)
        return Expand(argv[2], argv[3]);
    std::fputs("usage: lz_tool make text|words|random|zeros BYTES OUT | compress IN OUT | expand IN OUT\n", stderr);
    return 2;
}
