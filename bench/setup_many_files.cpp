// The installer's copy stage on many small files: the real setup on the offscreen display,
// driven through its automation socket, installs a distribution of N plain files of 4 KiB
// into a new folder. The time runs from the click on OK in the directory dialog to the first
// message box after the copy (no Program Manager listens, so it is the group stage's), and
// stands beside `cp -r` of the same files, in the same run. The best of a few runs counts.
//
//     setup_many_files [COUNT...] [--runs=N]      (default: 2000 4000, 3 runs)
//
// Prints one line a count: "2000 files of 4 KiB: setup 812.31 ms, cp -r 41.20 ms".

#include "automation/testing/ChildProcess.h"
#include "automation/testing/ProgramDriver.h"
#include "dde/testing/PrivateSession.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using winlite::automation::WindowHandle;
using winlite::automation::testing::DriverError;
using winlite::automation::testing::ProcessOptions;
using winlite::automation::testing::ProgramDriver;

constexpr const char* kCaption = "Many Files Setup";
constexpr int kIdOk = 1;
constexpr int kSetupButton = 1000;
constexpr int kDriveList = 1005;
constexpr std::size_t kFileSize = 4096;

double Milliseconds(Clock::duration duration) { return std::chrono::duration<double, std::milli>(duration).count(); }

std::string FileName(int index)
{
    char name[16];
    std::snprintf(name, sizeof name, "F%04d.DAT", index);
    return name;
}

// The distribution: the program, SETUP.INI listing `count` files, and the files, which are
// also linked into `plain` for cp.
void MakeDistribution(const fs::path& dist, const fs::path& plain, int count)
{
    fs::create_directories(dist);
    fs::create_directories(plain);
    fs::copy_file(SETUP_BINARY, dist / "setup");
    std::string ini = std::string("[Setup]\r\nCaption=") + kCaption +
                      "\r\nMainDialogText=Installs many files.\r\nDefaultDirectory=MANY\r\nRequiredDiskSpace=1\r\n"
                      "[Files]\r\nFiles=" + std::to_string(count) + "\r\n";
    std::string bytes(kFileSize, '\0');
    for (int i = 1; i <= count; ++i) {
        ini += "File" + std::to_string(i) + "=" + FileName(i) + "\r\n";
        for (std::size_t at = 0; at < bytes.size(); ++at)
            bytes[at] = static_cast<char>('a' + (at * 7 + static_cast<std::size_t>(i)) % 26);
        std::ofstream(dist / FileName(i), std::ios::binary) << bytes;
        fs::create_hard_link(dist / FileName(i), plain / FileName(i));
    }
    std::ofstream(dist / "SETUP.INI", std::ios::binary) << ini;
}

template <typename Find>
auto WaitFor(const char* what, Find find, std::chrono::seconds timeout = std::chrono::seconds(300))
{
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        try {
            if (auto found = find())
                return *found;
        } catch (const DriverError&) {
            // not serving yet
        }
        if (Clock::now() > deadline)
            throw DriverError(std::string("no ") + what + " in time");
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

std::optional<WindowHandle> TopWindowOfClass(ProgramDriver& setup, const std::string& className)
{
    for (const auto& window : setup.Windows())
        if (window.className == className)
            return window.handle;
    return std::nullopt;
}

// One run of the installer on a new distribution of `count` files: the copy stage's time.
double TimeSetup(int count)
{
    winlite::testing::PrivateSession session;  // no Program Manager to be found or started
    ProgramDriver setup;
    const fs::path dist = setup.Folder() / "dist";
    MakeDistribution(dist, setup.Folder() / "plain", count);
    fs::create_directories(setup.Folder() / "c");
    fs::create_directories(setup.Folder() / "config/winlite");
    std::ofstream(setup.Folder() / "config/winlite/drives") << "C=" << (setup.Folder() / "c").string() << "\n";
    setup.Start(dist / "setup", {}, {"HOME=" + setup.Folder().string(), "XDG_CONFIG_HOME=" + (setup.Folder() / "config").string()});

    const WindowHandle main = WaitFor("main dialog", [&]() -> std::optional<WindowHandle> {
        for (const auto& window : setup.Windows())
            if (window.className == "dialog" && window.caption == kCaption)
                return window.handle;
        return std::nullopt;
    });
    setup.Click(main, kSetupButton);
    const WindowHandle directory = WaitFor("directory dialog", [&]() -> std::optional<WindowHandle> {
        const auto windows = setup.Windows();
        if (windows.empty() || windows.front().handle == main)
            return std::nullopt;
        for (const auto& control : setup.Controls(windows.front().handle))
            if (control.id == kDriveList)
                return windows.front().handle;
        return std::nullopt;
    });
    setup.Idle();
    const auto started = Clock::now();
    setup.Click(directory, kIdOk);
    WaitFor("message box after the copy", [&] { return TopWindowOfClass(setup, "messagebox"); });
    const auto ended = Clock::now();
    const auto copied = std::distance(fs::directory_iterator(setup.Folder() / "c/MANY"), fs::directory_iterator());
    if (copied != count)
        throw DriverError("setup copied " + std::to_string(copied) + " of " + std::to_string(count) + " files");
    return Milliseconds(ended - started);
}

// One cp -r of the same files into a new folder.
double TimeCopy(int count)
{
    winlite::automation::testing::PrivateFolder folder("many-files-cp");
    const fs::path plain = folder.Path() / "plain";
    MakeDistribution(folder.Path() / "dist", plain, count);
    ProcessOptions cp;
    cp.arguments = {"/bin/cp", "-r", plain.string(), (folder.Path() / "copy").string()};
    const auto started = Clock::now();
    const auto finished = winlite::automation::testing::RunToEnd(cp, std::chrono::seconds(120));
    const auto ended = Clock::now();
    if (finished.status != 0)
        throw DriverError("cp -r failed");
    return Milliseconds(ended - started);
}

}  // namespace

int main(int argc, char** argv)
{
    std::vector<int> counts;
    int runs = 3;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument.rfind("--runs=", 0) == 0)
            runs = std::max(1, std::atoi(argument.c_str() + 7));
        else
            counts.push_back(std::atoi(argument.c_str()));
    }
    if (counts.empty())
        counts = {2000, 4000};
    try {
        for (const int count : counts) {
            double setup = std::numeric_limits<double>::max();
            double cp = std::numeric_limits<double>::max();
            for (int run = 0; run < runs; ++run) {
                setup = std::min(setup, TimeSetup(count));
                cp = std::min(cp, TimeCopy(count));
            }
            std::printf("%d files of 4 KiB: setup %.2f ms, cp -r %.2f ms\n", count, setup, cp);
            std::fflush(stdout);
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "setup_many_files: %s\n", error.what());
        return 1;
    }
    return 0;
}
