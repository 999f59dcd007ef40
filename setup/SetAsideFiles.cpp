#include "SetAsideFiles.h"

#include "dos/Directories.h"
#include "dos/Drives.h"
#include "dos/FileFaults.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string_view>

namespace {

// The mark after the name of a file set aside. A colon keeps it apart from every DOS name that an
// installer writes; a file system that refuses colons (vfat, as on a USB stick) takes the second,
// which no 8.3 name can be either.
constexpr std::string_view kAsideMarks[] = {":setup-aside", ".setup-aside"};
// A host name is at most 255 bytes: a longer name is set aside under the mark alone.
constexpr std::size_t kLongestKeptName = 200;

// The name in the folder that the attempt'th try sets a file aside under.
std::string AsideName(const std::string& hostName, std::string_view mark, int attempt)
{
    const std::size_t slash = hostName.rfind('/');
    const std::string folder = hostName.substr(0, slash + 1);
    std::string base = hostName.substr(slash + 1);
    if (base.size() > kLongestKeptName)
        base.clear();
    std::string name = folder + base + std::string(mark);
    if (attempt > 0)
        name += "-" + std::to_string(attempt);
    return name;
}

// Renames without ever replacing what is at the new name (a link included); errno EEXIST when
// something is there.
bool RenameIfFree(const std::string& from, const std::string& to)
{
    if (const int fault = winlite::dos::InjectedFileFault(winlite::dos::FileOperation::rename, to)) {
        errno = fault;
        return false;
    }
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system without the no-replace rename: a new link and the old name's removal do the
    // same (link never follows a symbolic link, it links the link itself).
    if (::link(from.c_str(), to.c_str()) != 0)
        return false;
    ::unlink(from.c_str());
    return true;
}

}  // namespace

CSetAsideFiles::~CSetAsideFiles() { GiveBackAll(); }

std::vector<CSetAsideFiles::Entry>::iterator CSetAsideFiles::Find(const CString& strDest)
{
    return std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& entry) { return entry.strDest == strDest; });
}

BOOL CSetAsideFiles::SetAside(const CString& strDest)
{
    const std::string hostName = winlite::dos::ToHostPath(strDest);
    struct stat info {};
    if (hostName.empty() || ::lstat(hostName.c_str(), &info) != 0 || S_ISDIR(info.st_mode))
        return FALSE;
    for (const std::string_view mark : kAsideMarks) {
        for (int attempt = 0; attempt < 100; ++attempt) {
            const std::string aside = AsideName(hostName, mark, attempt);
            if (RenameIfFree(hostName, aside)) {
                m_entries.push_back({strDest, hostName, aside});
                return TRUE;
            }
            if (errno != EEXIST)
                break;  // not a name this folder takes: the next mark
        }
    }
    return FALSE;
}

BOOL CSetAsideFiles::IsSetAside(const CString& strDest) const
{
    return std::any_of(m_entries.begin(), m_entries.end(), [&](const Entry& entry) { return entry.strDest == strDest; });
}

void CSetAsideFiles::Forget(const CString& strDest)
{
    if (m_strWriting == strDest)
        m_strWriting.Empty();
}

void CSetAsideFiles::LetGo(const CString& strDest)
{
    Forget(strDest);
    // The installer's copy may have a name of another case than the earlier file's.
    winlite::crt::remove(strDest);
    const auto it = Find(strDest);
    if (it == m_entries.end())
        return;
    std::rename(it->hostAside.c_str(), it->hostName.c_str());
    m_entries.erase(it);
}

void CSetAsideFiles::Keep(const CString& strDest)
{
    Forget(strDest);
    const auto it = Find(strDest);
    if (it == m_entries.end())
        return;
    ::unlink(it->hostAside.c_str());
    m_entries.erase(it);
}

void CSetAsideFiles::KeepAll()
{
    while (!m_entries.empty())
        Keep(m_entries.back().strDest);
}

void CSetAsideFiles::GiveBackAll()
{
    if (!m_strWriting.IsEmpty())
        winlite::crt::remove(m_strWriting);
    m_strWriting.Empty();
    while (!m_entries.empty())
        LetGo(m_entries.back().strDest);
}
