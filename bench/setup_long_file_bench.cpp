// The longest time the installer's window leaves a request unanswered while one long file
// expands: the real setup copies one compressed file of 768 MiB expanded, and automation
// requests go to it back to back meanwhile. Prints the longest wait for an answer, the time
// the file took (which is what a window pumped only between files would leave unanswered) and
// how many requests were answered during it.
//
// The file is spaces in matches of 18 bytes, the decoder's largest output per block read.

#include "automation/testing/ProgramDriver.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using winlite::automation::testing::ProgramDriver;

constexpr std::uint64_t kExpandedBytes = std::uint64_t{768} << 20;
constexpr const char* kCaption = "Long File Setup";

void WriteText(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

void WriteLongSzdd(const fs::path& path)
{
    const std::uint64_t groups = kExpandedBytes / 144;
    std::string header = "SZDD\x88\xF0\x27\x33";
    header += "AT";
    for (int i = 0; i < 4; ++i)
        header += static_cast<char>((groups * 144) >> (8 * i));
    std::string group(1, '\0');
    for (int i = 0; i < 8; ++i)
        group += std::string("\x00\x0F", 2);
    std::string block;
    for (int i = 0; i < 4096; ++i)
        block += group;
    std::ofstream file(path, std::ios::binary);
    file << header;
    for (std::uint64_t left = groups; left > 0;) {
        const std::uint64_t now = std::min<std::uint64_t>(left, 4096);
        file.write(block.data(), static_cast<std::streamsize>(now * group.size()));
        left -= now;
    }
}

bool IsCopying(const std::vector<winlite::automation::WindowInfo>& windows)
{
    return !windows.empty() && windows.front().className == "dialog" && windows.front().caption == kCaption &&
           windows.size() > 1;
}

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

}  // namespace

int main()
{
    ProgramDriver driver;
    const fs::path dist = driver.Folder() / "dist";
    fs::create_directories(dist);
    fs::copy_file(SETUP_BINARY, dist / "setup");
    WriteText(dist / "SETUP.INI", std::string("[Setup]\r\nCaption=") + kCaption +
                                      "\r\nDefaultDirectory=LONG\r\n[Files]\r\nFiles=1\r\nFile1=DATA.DA_\r\n");
    WriteLongSzdd(dist / "DATA.DA_");
    fs::create_directories(driver.Folder() / "c");
    WriteText(driver.Folder() / "config/winlite/drives", "C=" + (driver.Folder() / "c").string() + "\n");
    driver.Start(dist / "setup", {},
                 {"HOME=" + driver.Folder().string(), "XDG_CONFIG_HOME=" + (driver.Folder() / "config").string()});

    const auto main = driver.WaitForWindow(kCaption);
    driver.Idle();
    driver.Click(main.handle, 1000);
    const auto directory = driver.WaitForWindowOfClass("dialog");
    driver.Idle();
    driver.Click(driver.Windows().front().handle, 1);
    (void)directory;
    const auto warning = driver.WaitForMessageBox();  // no RequiredDiskSpace
    driver.Click(warning.window.handle, 1);

    // Requests back to back until the first message box after the copy.
    double longest = 0;
    int answered = 0;
    Clock::time_point copyStart{};
    Clock::time_point copyEnd{};
    for (;;) {
        const auto asked = Clock::now();
        const auto windows = driver.Windows();
        const auto now = Clock::now();
        if (!windows.empty() && windows.front().className == "messagebox" && windows.front().handle != warning.window.handle) {
            copyEnd = now;
            break;
        }
        if (IsCopying(windows)) {
            if (copyStart == Clock::time_point{})
                copyStart = asked;
            longest = std::max(longest, Ms(now - asked));
            ++answered;
        }
    }
    std::printf("one file of %llu MiB expanded: longest unanswered %.1f ms, the file %.1f ms, %d requests answered\n",
                static_cast<unsigned long long>(kExpandedBytes >> 20), longest, Ms(copyEnd - copyStart), answered);
    return answered > 0 ? 0 : 1;
}
