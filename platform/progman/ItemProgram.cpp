/*
 * Turns DOS paths into host paths through the drive map and checks on disk that they name what is
 * expected. The quoted and the unquoted form of a command line differ only in how the program is
 * found; what follows it goes through the same argument splitter. The answer holds for the moment
 * of the call, as it depends on the files that exist then.
 */
#include "progman/ItemProgram.h"

#include "base/Ascii.h"
#include "dos/Drives.h"

#include <sys/stat.h>

namespace winlite::progman {
namespace {

bool IsSpace(char ch) { return ch == ' ' || ch == '\t'; }

std::optional<std::string> ExistingFile(std::string_view dosPath)
{
    const std::string host = dos::ToHostPath(std::string(dosPath).c_str());
    struct stat info {};
    if (host.empty() || stat(host.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    return host;
}

// Quotes are dropped and may start inside a word: a"b c"d gives the one argument ab cd. An
// unclosed quote runs to the end of the text.
std::vector<std::string> SplitArguments(std::string_view text)
{
    std::vector<std::string> arguments;
    std::string current;
    bool inQuotes = false;
    bool started = false;
    for (const char ch : text) {
        if (ch == '"') {
            inQuotes = !inQuotes;
            // Marks an argument even if nothing follows, so that "" passes an empty argument
            // instead of vanishing.
            started = true;
        } else if (IsSpace(ch) && !inQuotes) {
            if (started)
                arguments.push_back(std::move(current));
            current.clear();
            started = false;
        } else {
            current += ch;
            started = true;
        }
    }
    if (started)
        arguments.push_back(std::move(current));
    return arguments;
}

}  // namespace

std::optional<HostCommandLine> ResolveCommandLine(std::string_view line)
{
    while (!line.empty() && IsSpace(line.front()))
        line.remove_prefix(1);
    if (line.empty())
        return std::nullopt;

    if (line.front() == '"') {
        const auto close = line.find('"', 1);
        if (close == std::string_view::npos)
            return std::nullopt;
        auto program = ExistingFile(line.substr(1, close - 1));
        if (!program)
            return std::nullopt;
        return HostCommandLine{std::move(*program), SplitArguments(line.substr(close + 1))};
    }
    // A program path with more spaces than this is not worth the look-ups.
    constexpr int kMaxProgramWords = 32;
    std::size_t end = 0;
    // Tries longer and longer prefixes, and the shortest that names a file wins. For C:\MY
    // GAMES\WORD.EXE /S it looks up C:\MY, then C:\MY GAMES\WORD.EXE, which leaves /S as the
    // argument. When no further space is found, the whole line is tried last.
    for (int words = 0; end != std::string_view::npos && words < kMaxProgramWords; ++words) {
        end = line.find_first_of(" \t", end + 1);
        const std::string_view word = line.substr(0, end);
        if (auto program = ExistingFile(word)) {
            const std::string_view rest = end == std::string_view::npos ? std::string_view() : line.substr(end);
            return HostCommandLine{std::move(*program), SplitArguments(rest)};
        }
    }
    return std::nullopt;
}

std::optional<std::string> ResolveFolder(std::string_view dosPath)
{
    const std::string host = dos::ToHostPath(std::string(dosPath).c_str());
    struct stat info {};
    if (host.empty() || stat(host.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return std::nullopt;
    return host;
}

}  // namespace winlite::progman
