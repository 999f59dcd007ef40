/*
 * Mounts size-limited disks over folders, hands files and programs to an unprivileged user when
 * the process is root, and turns folder trees into text that can be compared. Both disk
 * constructors take the same path: make the folder, detach the mount namespace, mount, and set
 * m_mounted last, so an early return leaves a reason and a destructor that unmounts nothing.
 * Failed mounts are reported through that reason, while failures to change user, change owner or
 * write a file throw.
 */
#include "FaultEnvironment.h"

#include <sched.h>
#include <sys/mount.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <system_error>

namespace winlite::faults {
namespace {

namespace fs = std::filesystem;

constexpr uid_t kOtherUser = 65534;  // nobody
constexpr gid_t kOtherGroup = 65534;
// The limit itself still counts as small: 65536 bytes are quoted whole, 65537 become "(65537
// bytes)".
constexpr std::uintmax_t kDescribedContent = 64 * 1024;  // larger files (the programs) by their size

// Reads errno when called, so it belongs directly after the system call that failed.
std::string LastError(const std::string& what)
{
    return what + ": " + std::strerror(errno);
}

// Mounts made from here on are this process's and its children's alone.
std::string MakeMountsPrivate()
{
    // Runs once per process and keeps its result, a failure included, so a second disk joins the
    // same namespace. An empty string means success.
    static const std::string error = [] {
        if (::unshare(CLONE_NEWNS) != 0)
            return LastError("cannot have mounts of our own");
        // A new namespace inherits shared propagation from the old one, so without this step a
        // mount could still show up outside.
        if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return LastError("cannot keep mounts private");
        return std::string();
    }();
    return error;
}

}  // namespace

SmallDisk::SmallDisk(const fs::path& folder, std::uintmax_t bytes) : m_folder(folder)
{
    fs::create_directories(folder);
    m_reason = MakeMountsPrivate();
    if (!m_reason.empty())
        return;
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
    if (::mount("tmpfs", folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0) {
        m_reason = LastError("cannot mount a tmpfs on " + folder.string());
        return;
    }
    m_mounted = true;
}

SmallDisk::~SmallDisk()
{
    if (m_mounted)
        ::umount2(m_folder.c_str(), MNT_DETACH);
}

VfatDisk::VfatDisk(const fs::path& folder, const fs::path& image, std::uintmax_t bytes) : m_folder(folder)
{
    fs::create_directories(folder);
    m_reason = MakeMountsPrivate();
    if (!m_reason.empty())
        return;
    // resize_file needs an existing file, so an empty one is made first and then stretched to the
    // disk's size.
    std::ofstream(image, std::ios::binary).close();
    fs::resize_file(image, bytes);
    if (std::system(("mkfs.vfat -q '" + image.string() + "' >/dev/null 2>&1").c_str()) != 0) {
        m_reason = "mkfs.vfat (dosfstools) cannot make a vfat image";
        return;
    }
    // The mount command finds the loop device; it mounts in this process's namespace.
    if (std::system(("mount -o loop '" + image.string() + "' '" + folder.string() + "' 2>/dev/null").c_str()) != 0) {
        m_reason = "cannot loop-mount the vfat image on " + folder.string();
        return;
    }
    m_mounted = true;
}

VfatDisk::~VfatDisk()
{
    if (m_mounted)
        ::umount2(m_folder.c_str(), MNT_DETACH);
}

void SmallDisk::FillUp() const
{
    std::FILE* filler = std::fopen((m_folder / "filler").c_str(), "wb");
    if (!filler)
        throw std::runtime_error(LastError("cannot make the filler"));
    // Without a buffer each fwrite reaches the disk, and its count shows the refusal at once
    // rather than at fclose.
    std::setvbuf(filler, nullptr, _IONBF, 0);
    const std::string block(4096, 'x');
    while (std::fwrite(block.data(), 1, block.size(), filler) == block.size()) {
    }
    // Single bytes use up what was too little for a whole block.
    while (std::fwrite("x", 1, 1, filler) == 1) {
    }
    std::fclose(filler);
}

void ProgramUser::Start(automation::testing::ProgramDriver& driver, const fs::path& program,
                        const std::vector<std::string>& environment)
{
    if (!IsOther()) {
        driver.Start(program, {}, environment);
        return;
    }
    // Only the folder itself changes hands, not its contents, and this must precede the start.
    if (::chown(driver.Folder().c_str(), kOtherUser, kOtherGroup) != 0)
        throw std::runtime_error(LastError("cannot give the driver's folder away"));
    // Clearing the supplementary groups matters: root's groups would otherwise still open files to
    // the program.
    driver.Start(WINLITE_SETPRIV,
                 {"--reuid=" + std::to_string(kOtherUser), "--regid=" + std::to_string(kOtherGroup), "--clear-groups",
                  program.string()},
                 environment);
}

void ProgramUser::Give(const fs::path& folder)
{
    if (!IsOther())
        return;
    // lchown changes a link itself, so a link pointing out of the folder gives nothing outside
    // away.
    auto give = [](const fs::path& path) {
        if (::lchown(path.c_str(), kOtherUser, kOtherGroup) != 0)
            throw std::runtime_error(LastError("cannot give " + path.string() + " away"));
    };
    give(folder);
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        give(entry.path());
}

// m_switched is settled before the switch, because IsOther() asks for the effective user and would
// answer false afterwards. Only the effective user changes, which lets the destructor return to
// root.
ActingAsProgramUser::ActingAsProgramUser() : m_switched(ProgramUser::IsOther())
{
    if (m_switched && ::seteuid(kOtherUser) != 0)
        throw std::runtime_error(LastError("cannot act as the program's user"));
}

ActingAsProgramUser::~ActingAsProgramUser()
{
    if (!m_switched)
        return;
    (void)::seteuid(0);
}

std::string DescribeFolder(const fs::path& folder)
{
    // Directory iteration has no fixed order; the map sorts by relative path, so equal trees give
    // equal text.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string name = fs::relative(entry.path(), folder).string();
        // Links are tested first because is_directory and file_size would follow them to their
        // targets.
        if (entry.is_symlink())
            files[name] = "-> " + fs::read_symlink(entry.path()).string();
        else if (entry.is_directory())
            files[name] = "(folder)";
        else if (entry.file_size() > kDescribedContent)
            files[name] = "(" + std::to_string(entry.file_size()) + " bytes)";
        else
            files[name] = ReadFile(entry.path());
    }
    std::string text;
    for (const auto& [name, content] : files)
        text += name + ": " + content + "\n";
    return text;
}

void WriteFile(const fs::path& path, const std::string& bytes)
{
    fs::create_directories(path.parent_path());
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!file)
        throw std::runtime_error("cannot write " + path.string());
}

// A file that cannot be opened reads as an empty string, so callers can poll for one that is not
// there yet.
std::string ReadFile(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

}  // namespace winlite::faults
