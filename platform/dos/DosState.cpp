/*
 * Keeps one process-wide record of the current drive and, for each of 26 letters, the names of its
 * current directory. The public functions reach it through State(), whose first call fills it from
 * the host's working folder by way of the drive map. Directory lookups check the letter before it
 * becomes an array index.
 */
#include "dos/DosState.h"

#include "base/Ascii.h"
#include "dos/Drives.h"

#include <unistd.h>

#include <array>
#include <cstdlib>
#include <memory>

namespace winlite::dos {
namespace {

constexpr int kDriveCount = 26;

int IndexOf(char letter) { return AsciiUpper(letter) - 'A'; }
bool IsDrive(char letter) { return IndexOf(letter) >= 0 && IndexOf(letter) < kDriveCount; }

class DosState {
public:
    DosState() { ResetFromHost(); }

    void ResetFromHost()
    {
        // With a null buffer getcwd allocates the result with malloc, so it must be released with
        // free.
        std::unique_ptr<char, void (*)(void*)> cwd(getcwd(nullptr, 0), std::free);
        const std::string dos = cwd ? ToDosPath(cwd.get()) : std::string();
        if (!dos.empty()) {
            Reset(dos[0]);
            // A non-empty DOS path has at least the three characters of "C:\", so substr(3) stays
            // in range: "C:\GAMES\SAVE" leaves "GAMES\SAVE", stored as two names.
            m_directories[IndexOf(dos[0])] = SplitNames(dos.substr(3));
        } else {
            Reset(StartDriveWithoutWorkingFolder());
        }
    }

    void Reset(char letter)
    {
        m_current = AsciiUpper(letter);
        for (auto& names : m_directories)
            names.clear();
    }

    char Current() const { return m_current; }
    void SetCurrent(char letter) { m_current = AsciiUpper(letter); }
    // The letter must already have passed IsDrive; the index is not checked here.
    std::vector<std::string>& DirectoryOf(char letter) { return m_directories[IndexOf(letter)]; }

private:
    static char StartDriveWithoutWorkingFolder()
    {
        const auto map = ReadDriveMap();
        for (const auto& mapping : map) {
            if (mapping.letter == 'C')
                return 'C';
        }
        // The map is sorted by letter, so its front is the lowest mapped drive.
        return map.empty() ? 'C' : map.front().letter;
    }

    static std::vector<std::string> SplitNames(const std::string& rest)
    {
        std::vector<std::string> names;
        std::string name;
        for (const char ch : rest) {
            if (ch == '\\') {
                names.push_back(name);
                name.clear();
            } else {
                name += ch;
            }
        }
        // The last name has no backslash after it. Empty text adds nothing, which stands for the
        // root.
        if (!name.empty())
            names.push_back(name);
        return names;
    }

    char m_current = 'C';
    std::array<std::vector<std::string>, kDriveCount> m_directories;
};

DosState& State()
{
    static DosState state;
    return state;
}

}  // namespace

char CurrentDriveLetter() { return State().Current(); }

bool SelectDrive(char letter)
{
    if (!IsDrive(letter) || !DriveRoot(letter))
        return false;
    State().SetCurrent(letter);
    return true;
}

const std::vector<std::string>& CurrentDirectoryOf(char letter)
{
    static const std::vector<std::string> none;
    return IsDrive(letter) ? State().DirectoryOf(letter) : none;
}

void SetCurrentDirectoryOf(char letter, std::vector<std::string> names)
{
    if (IsDrive(letter))
        State().DirectoryOf(letter) = std::move(names);
}

void ResetDosStateFromHost() { State().ResetFromHost(); }

void ResetDosStateTo(char letter) { State().Reset(letter); }

}  // namespace winlite::dos
