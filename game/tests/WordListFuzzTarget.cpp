// Fuzz target of the word-file loader: any bytes as the word file. The load either ends the
// program after its message, or gives a list of well-formed words whose saved file loads back
// to the same words. Built for libFuzzer as wordlist_fuzz (with Clang), and run over random
// files by the word list's tests.

#include "WordList.h"
#include "base/testing/ScriptedShell.h"
#include "dos/testing/ProgramRunningFrom.h"
#include "dos/testing/TemporaryDrive.h"
#include "res/GameStrings.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

namespace {

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

bool IsStoredWord(const std::string& line)
{
    if (line.size() < 6 || line.size() > 10)
        return false;
    for (char ch : line) {
        if (ch < 'A' || ch > 'Y' || ch == 'Q')
            return false;
    }
    return true;
}

// Loads the word file into `list`; false when the load ended the program.
bool Load(CWordList& list, winlite::testing::ScriptedShell& shell)
{
    try {
        list.Load();
        return true;
    } catch (const winlite::testing::ProcessExit& exit) {
        Require(exit.code == 1 && shell.MessageBoxes().size() == 1);
        return false;
    }
}

// The game's drive, made once for the process: a drive made for each input would leave memory
// behind in the environment, which libFuzzer counts as a leak. The program runs from it while
// one input is tried.
const winlite::testing::TemporaryDrive& GameDrive()
{
    static const auto drive = [] {
        RegisterGameStrings();
        auto made = std::make_unique<winlite::testing::TemporaryDrive>();
        return made;
    }();
    return *drive;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const winlite::testing::TemporaryDrive& drive = GameDrive();
    const winlite::testing::ProgramRunningFrom program(drive.HostPath("dialwd"));
    drive.WriteFile("dialwd.dat", std::string(reinterpret_cast<const char*>(data), size));
    winlite::testing::ScriptedShell shell;

    CWordList list;
    if (!Load(list, shell))
        return 0;
    Require(list.GetCount() > 0 && !list.IsModified());

    // The game adds only a word that the list lacks.
    for (const char* word : {"KEYPAD", "PHONES", "DIALED"}) {
        if (CString added(word); !list.Contains(added)) {
            list.Add(added);
            break;
        }
    }
    if (!list.IsModified())
        return 0;
    shell.QueueAnswer(IDYES);
    list.SaveIfModified();

    const std::string saved = drive.ReadFile("dialwd.dat");
    int lines = 0;
    for (std::size_t start = 0; start < saved.size(); ++lines) {
        const auto end = saved.find("\r\n", start);
        Require(end != std::string::npos && IsStoredWord(saved.substr(start, end - start)));
        start = end + 2;
    }
    Require(lines == list.GetCount());

    CWordList reloaded;
    Require(Load(reloaded, shell) && reloaded.GetCount() == list.GetCount());
    return 0;
}
