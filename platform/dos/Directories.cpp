#include "dos/Directories.h"

#include "dos/DosState.h"
#include "dos/Drives.h"
#include "dos/FileFaults.h"
#include "dos/FullPath.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>

namespace winlite::dos {
namespace {

constexpr unsigned kDriveLetters = 26;

int Fail(int dosErrno)
{
    errno = dosErrno;
    return -1;
}

// DOS knows "not there" and "access denied"; every host reason falls into one of them, but
// a full disk.
int DosErrno(int hostErrno)
{
    switch (hostErrno) {
    case EEXIST:
    case ENOTEMPTY:
    case EACCES:
    case EPERM:
    case EROFS:
    case EBUSY:
    case EISDIR:
        return EACCES;
    case ENOSPC:
    case EDQUOT:
        return ENOSPC;
    default:
        return ENOENT;
    }
}

// What DOS says when a directory cannot be made: access denied only when the name is taken
// (the caller takes that for a directory that is there already); a full disk; and "not there"
// for every other reason, a parent the user may not write or a read-only disk among them.
int MkdirErrno(int hostErrno, const std::string& hostPath)
{
    struct stat info {};
    if (hostErrno == EEXIST || lstat(hostPath.c_str(), &info) == 0)
        return EACCES;
    if (hostErrno == ENOSPC || hostErrno == EDQUOT)
        return ENOSPC;
    return ENOENT;
}

// The absolute form of a DOS path (by default the strict one) and its host path; nothing when
// either is missing.
struct Target {
    DosPath dos;
    std::string host;
};

std::optional<Target> Locate(const char* path, PathRules rules = PathRules::strict)
{
    if (!path)
        return std::nullopt;
    auto dos = ResolveDosPath(path, rules);
    if (!dos || !HoldsOnlyDosNames(*dos))
        return std::nullopt;
    std::string host = ToHostPath(*dos);
    if (host.empty())
        return std::nullopt;
    return Target{std::move(*dos), std::move(host)};
}

bool SameFile(const struct stat& a, const std::string& hostPath)
{
    struct stat b {};
    return stat(hostPath.c_str(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether a folder is the root or the current directory of some drive.
bool IsRootOrCurrent(const struct stat& folder)
{
    for (const auto& mapping : ReadDriveMap()) {
        DosPath current;
        current.drive = mapping.letter;
        current.names = CurrentDirectoryOf(mapping.letter);
        if (SameFile(folder, mapping.root) || SameFile(folder, ToHostPath(current)))
            return true;
    }
    return false;
}

}  // namespace
}  // namespace winlite::dos

namespace winlite::crt {

using dos::DosErrno;
using dos::Fail;
using dos::Locate;
using dos::MkdirErrno;

void _dos_getdrive(unsigned* drive)
{
    if (drive)
        *drive = static_cast<unsigned>(dos::CurrentDriveLetter() - 'A' + 1);
}

void _dos_setdrive(unsigned drive, unsigned* lastDrive)
{
    if (drive >= 1 && drive <= dos::kDriveLetters)
        dos::SelectDrive(static_cast<char>('A' + drive - 1));
    if (lastDrive)
        *lastDrive = dos::kDriveLetters;
}

int chdir(const char* path)
{
    auto target = Locate(path);
    struct stat info {};
    if (!target || stat(target->host.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return Fail(ENOENT);
    dos::SetCurrentDirectoryOf(target->dos.drive, std::move(target->dos.names));
    return 0;
}

int mkdir(const char* path)
{
    const auto target = Locate(path);
    if (!target)
        return Fail(ENOENT);
    if (target->dos.names.empty())
        return Fail(EACCES);  // the root is always there
    return ::mkdir(target->host.c_str(), 0777) == 0 ? 0 : Fail(MkdirErrno(errno, target->host));
}

int rmdir(const char* path)
{
    const auto target = Locate(path);
    struct stat info {};
    if (!target || lstat(target->host.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return Fail(ENOENT);
    if (target->dos.names.empty() || dos::IsRootOrCurrent(info))
        return Fail(EACCES);
    return ::rmdir(target->host.c_str()) == 0 ? 0 : Fail(DosErrno(errno));
}

int remove(const char* path)
{
    // A file is found by the same rules that opened it: "C:\\GAME.DAT", which a directory
    // and a name joined at a drive's root give, is C:\GAME.DAT.
    const auto target = Locate(path, dos::PathRules::lenient);
    struct stat info {};
    if (!target || lstat(target->host.c_str(), &info) != 0)
        return Fail(ENOENT);
    if (S_ISDIR(info.st_mode))
        return Fail(EACCES);
    if (const int fault = dos::InjectedFileFault(dos::FileOperation::remove, target->host))
        return Fail(DosErrno(fault));
    return ::unlink(target->host.c_str()) == 0 ? 0 : Fail(DosErrno(errno));
}

}  // namespace winlite::crt

namespace winlite::dos {

void ResetDosStateForTesting() { ResetDosStateFromHost(); }

void ResetDosStateForTesting(char letter) { ResetDosStateTo(letter); }

}  // namespace winlite::dos
