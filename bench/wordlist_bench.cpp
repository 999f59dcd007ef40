// Benchmarks of the word list on a word file of one million lines.
//
//     wordlist_bench [--words=PATH] [benchmark options]
//                                          Google Benchmark runs on PATH or a generated file
//     wordlist_bench --make-words=PATH     writes the generated file and ends
//     wordlist_bench --load=PATH           loads PATH once as the game would, prints the count
//
// The generated file is like a saved word file: words of 6 to 10 keypad letters with CR LF,
// with one line in twenty that the load skips.

#include "WordList.h"
#include "base/Random.h"
#include "base/testing/ScriptedShell.h"
#include "dos/Module.h"
#include "dos/testing/TemporaryDrive.h"
#include "res/GameStrings.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kLineCount = 1'000'000;
constexpr char kKeypadLetters[] = "ABCDEFGHIJKLMNOPRSTUVWXY";

std::string GeneratedWordFile()
{
    std::mt19937 random(20240601);
    std::uniform_int_distribution<int> length(6, 10);
    std::uniform_int_distribution<int> letter(0, 23);
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(kLineCount) * 11);
    for (int i = 0; i < kLineCount; ++i) {
        if (i % 20 == 19) {
            bytes += "don't\r\n";  // skipped: too short and not letters
            continue;
        }
        const int n = length(random);
        for (int k = 0; k < n; ++k)
            bytes += kKeypadLetters[letter(random)];
        bytes += "\r\n";
    }
    return bytes;
}

// A program folder on a temporary drive holding the word file, and a quiet shell.
class WordFileFixture {
public:
    explicit WordFileFixture(const std::string& bytes)
    {
        RegisterGameStrings();
        m_drive.WriteFile("dialwd.dat", bytes);
        winlite::dos::SetModuleHostPathForTesting(m_drive.HostPath("dialwd"));
    }
    ~WordFileFixture() { winlite::dos::SetModuleHostPathForTesting(""); }

private:
    winlite::testing::TemporaryDrive m_drive;
    winlite::testing::ScriptedShell m_shell;
};

std::string& WordFileOption()
{
    static std::string path;  // --words=PATH
    return path;
}

std::string WordFileBytes()
{
    if (WordFileOption().empty())
        return GeneratedWordFile();
    std::ifstream file(WordFileOption(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

WordFileFixture& SharedFixture()
{
    static WordFileFixture fixture(WordFileBytes());
    return fixture;
}

const CWordList& LoadedList()
{
    SharedFixture();
    static CWordList list = [] {
        CWordList loaded;
        loaded.Load();
        return loaded;
    }();
    return list;
}

void BM_LoadWordFile(benchmark::State& state)
{
    SharedFixture();
    for (auto _ : state) {
        auto list = std::make_unique<CWordList>();
        list->Load();
        benchmark::DoNotOptimize(list->GetCount());
        state.PauseTiming();  // freeing the list is not part of the load
        list.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kLineCount);  // lines of the generated file
}
BENCHMARK(BM_LoadWordFile)->Unit(benchmark::kMillisecond);

void BM_Contains(benchmark::State& state)
{
    const CWordList& list = LoadedList();
    // Half of the guesses are stored words, half are well-formed words that are not.
    std::vector<CString> guesses;
    winlite::crt::srand(7);
    for (int i = 0; i < 1000; ++i) {
        CString word;
        list.GetRandomWord(word);
        if (i % 2)
            word.SetAt(0, 'Q');  // never stored, same length and nearly the same bucket
        guesses.push_back(word);
    }
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(list.Contains(guesses[next]));
        next = (next + 1) % guesses.size();
    }
}
BENCHMARK(BM_Contains);

void BM_GetRandomWord(benchmark::State& state)
{
    const CWordList& list = LoadedList();
    CString word;
    for (auto _ : state) {
        list.GetRandomWord(word);
        benchmark::DoNotOptimize(word.GetString());
    }
}
BENCHMARK(BM_GetRandomWord);

int LoadOnce(const std::string& hostPath)
{
    RegisterGameStrings();
    // The program seems to run from a temporary drive whose dialwd.dat is the given file.
    winlite::testing::TemporaryDrive drive;
    std::filesystem::create_symlink(std::filesystem::absolute(hostPath), drive.HostPath("dialwd.dat"));
    winlite::dos::SetModuleHostPathForTesting(drive.HostPath("dialwd"));
    winlite::testing::ScriptedShell shell;
    CWordList list;
    try {
        list.Load();
    } catch (const winlite::testing::ProcessExit&) {
        std::fprintf(stderr, "%s\n", shell.MessageBoxes().back().text.GetString());
        return 1;
    }
    std::printf("%d words\n", list.GetCount());
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--words=", 8) == 0)
            WordFileOption() = argv[i] + 8;
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--make-words=", 13) == 0) {
            std::ofstream(argv[i] + 13, std::ios::binary) << GeneratedWordFile();
            return 0;
        }
        if (std::strncmp(argv[i], "--load=", 7) == 0)
            return LoadOnce(argv[i] + 7);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
