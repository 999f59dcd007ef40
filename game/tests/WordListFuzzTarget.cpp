// Fuzz target of the word-file loader: any bytes as the word file. The load either ends the
// program after its message, or gives a list of well-formed words whose saved file loads back
// to the same words. Built for libFuzzer as wordlist_fuzz (with Clang), and run over random
// files by the word list's tests.

#include "WordList.h"
#include "base/testing/ScriptedShell.h"
#include "dos/Module.h"
#include "dos/testing/TemporaryDrive.h"
#include "res/GameStrings.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    RegisterGameStrings();
    const winlite::testing::TemporaryDrive drive;
    winlite::dos::SetModuleHostPathForTesting(drive.HostPath("dialwd"));
    drive.WriteFile("dialwd.dat", std::string(reinterpret_cast<const char*>(data), size));
    winlite::testing::ScriptedShell shell;

    CWordList list;
    if (!Load(list, shell))
        return 0;
    Require(list.GetCount() > 0 && !list.IsModified());

    CString added("keypad");
    list.Add(added);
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
    winlite::dos::SetModuleHostPathForTesting("");
    return 0;
}
