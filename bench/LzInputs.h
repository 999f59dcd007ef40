#pragma once
// The inputs that the SZDD benchmarks expand, made the same way by lz_tool and lz_bench:
//
//   text    English prose: the licence texts that every Debian system has, one after the
//           other, over and over. One text repeated would not do: its items come back in the
//           same order every few thousand, and the processor's branch predictor learns them,
//           which no real file allows.
//   words   a word list: Debian's American English words, one a line, over and over.
//   random  random bytes; zeros: zeros.

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

namespace lzbench {

inline std::string ReadWhole(const char* path)
{
    std::ifstream file(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (text.empty()) {
        std::fprintf(stderr, "no %s for the benchmark's input\n", path);
        std::exit(1);
    }
    return text;
}

inline std::string Pattern(const std::string& kind)
{
    if (kind == "words")
        return ReadWhole("/usr/share/dict/words");
    static const char* const kLicences[] = {"Apache-2.0", "Artistic", "BSD",    "CC0-1.0", "GFDL-1.2", "GFDL-1.3", "GPL-1",  "GPL-2",
                                            "GPL-3",      "LGPL-2",   "LGPL-2.1", "LGPL-3", "MPL-1.1",  "MPL-2.0"};
    std::string text;
    for (const char* name : kLicences)
        text += ReadWhole(("/usr/share/common-licenses/" + std::string(name)).c_str());
    return text;
}

// `size` bytes of the kind named (text, words, random or zeros).
inline std::string MakeInput(const std::string& kind, std::size_t size)
{
    std::string bytes;
    if (kind == "zeros") {
        bytes.assign(size, '\0');
    } else if (kind == "random") {
        std::mt19937 random(1);
        bytes.reserve(size);
        while (bytes.size() < size)
            bytes += static_cast<char>(random());
    } else {
        const std::string pattern = Pattern(kind);
        bytes.reserve(size + pattern.size());
        while (bytes.size() < size)
            bytes += pattern;
        bytes.resize(size);
    }
    return bytes;
}

}  // namespace lzbench
