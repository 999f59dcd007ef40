// Fuzz target of the SETUP.INI reader: any bytes as the SETUP.INI beside the installer, read
// for every key the installer asks for. Each value is the profile reader's value of the text,
// cut to 1024 characters and at a zero byte: one line, trimmed; and the counts and the
// required space convert as the installer converts them. Built for libFuzzer as
// setup_ini_fuzz, and replayed over its seed corpus and random files by the shell tests.

#include "SetupIni.h"
#include "base/Number.h"
#include "dos/Profile.h"
#include "dos/testing/ProgramRunningFrom.h"
#include "dos/testing/TemporaryDrive.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

namespace {

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

// What the reader should answer for a key: the profile value, cut as the shared buffer cuts it.
std::string Expected(std::string_view text, const char* section, const char* key)
{
    const auto value = winlite::dos::FindProfileValue(text, section, key);
    if (!value)
        return {};
    const std::string_view cut = value->substr(0, 1024);
    return std::string(cut.substr(0, std::min(cut.size(), cut.find('\0'))));
}

CString Read(std::string_view text, const char* section, const char* key)
{
    const CString value = GetSetupIniString(section, key);
    Require(value.GetLength() <= 1024);
    Require(std::string_view(value.GetString(), static_cast<std::size_t>(value.GetLength())) == Expected(text, section, key));
    return value;
}

// A count as the stages read it: atoi of the value, 0 when empty; the keys it numbers are read.
void ReadNumbered(std::string_view text, const char* section, const char* countKey, const char* const* formats)
{
    const CString count = Read(text, section, countKey);
    const int n = count.IsEmpty() ? 0 : winlite::crt::atoi(count);
    for (int i = 1; i <= std::min(n, 12); ++i) {
        for (const char* const* format = formats; *format; ++format) {
            char key[32];
            std::snprintf(key, sizeof key, *format, i);
            Read(text, section, key);
        }
    }
}

// The installer's drive, made once for the process: a drive made for each input would leave
// memory behind in the environment, which libFuzzer counts as a leak. The program runs from it
// while one input is tried.
const winlite::testing::TemporaryDrive& SetupDrive()
{
    static const auto drive = [] {
        auto made = std::make_unique<winlite::testing::TemporaryDrive>();
        made->MakeFolder("DISK1");
        return made;
    }();
    return *drive;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    SetupDrive().WriteFile("DISK1/SETUP.INI", std::string(text));
    const winlite::testing::ProgramRunningFrom program(SetupDrive().HostPath("DISK1/setup"));
    Require(GetSetupDirectory() == "C:\\DISK1\\");

    for (const char* key : {"Caption", "MainDialogText", "Description", "Requirements", "DefaultDirectory", "DirectoryPrompt"})
        Read(text, "Setup", key);
    const CString space = Read(text, "Setup", "RequiredDiskSpace");
    if (!space.IsEmpty())
        winlite::crt::atol(space);
    const char* const fileKeys[] = {"File%d", nullptr};
    ReadNumbered(text, "Files", "Files", fileKeys);
    Read(text, "Group", "Name");
    Read(text, "Group", "Path");
    const char* const itemKeys[] = {"CmdLine%d", "Name%d", nullptr};
    ReadNumbered(text, "Items", "Items", itemKeys);
    return 0;
}
