/*
 * Runs the handle-based library on one process-wide Library object that holds the open files, the
 * decoder's work memory and the progress callback. LZOpenFile puts an opened file in the handle
 * table, CopyLZFile looks up both handles and passes their files to TransferFile, and LZClose or
 * LZCloseFile takes the entry out again. LZStart and LZDone only count nested use and keep the
 * work memory between copies. GetExpandedName uses none of this state: it opens the named file
 * itself and reads the start of its header.
 */
#include "lz/LzExpand.h"

#include "base/HandleTable.h"
#include "dos/File.h"
#include "dos/Module.h"
#include "lz/ExpandedName.h"
#include "lz/LzTesting.h"
#include "lz/SzddDecoder.h"
#include "lz/SzddFormat.h"
#include "lz/Transfer.h"

#include <cerrno>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <string>

namespace {

using winlite::lz::DecoderBuffers;

// The two flags record the access granted at opening, so that CopyLZFile can refuse a handle used
// in the wrong direction before any data moves.
struct LzFile {
    CFile file;
    bool readable = false;
    bool writable = false;
};

struct Library {
    winlite::HandleTable<std::unique_ptr<LzFile>> handles;
    int startDepth = 0;
    std::unique_ptr<DecoderBuffers> buffers;  // while started
    bool startFails = false;
    LZProgressCallback progress;
};

// Built on the first call, so it is ready even for a caller that runs during static
// initialization.
Library& TheLibrary()
{
    static Library library;
    return library;
}

WORD DosErrorCode(int errnoValue)
{
    switch (errnoValue) {
    case ENOENT: return 2;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return 3;
    case EMFILE:
    case ENFILE: return 4;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS: return 5;
    default: return 31;  // general failure
    }
}

// Copies text into a fixed field, cut so that its terminator always fits.
void CopyCut(char* field, std::size_t fieldSize, const char* text)
{
    const std::size_t length = strnlen(text, fieldSize - 1);
    std::memcpy(field, text, length);
    field[length] = '\0';
}

bool HasDirectory(const char* name)
{
    // The test for an empty name keeps name[1] from being read past the terminator. "C:A.EX_"
    // counts as having a directory, "SUB\A.EX_" does not.
    return name[0] == '\\' || name[0] == '/' || (name[0] != '\0' && name[1] == ':');
}

// The DOS path where a name is looked up: a name without a drive or a leading backslash lies in
// the running program's folder. Empty when that folder's path is too long to be had.
std::string LookupPath(const char* name)
{
    if (HasDirectory(name))
        return name;
    char program[1024];
    const DWORD length = GetModuleFileNameA(nullptr, program, sizeof program);
    // A result as large as the buffer means that the path was cut, and a cut path would name the
    // wrong folder.
    if (length == 0 || length >= sizeof program)
        return {};
    std::string path(program, length);
    // "C:\APP\RUN.EXE" has its last backslash at 6, so erasing from 7 leaves "C:\APP\". Without a
    // backslash, npos + 1 wraps to 0.
    path.erase(path.rfind('\\') + 1);  // keeps the backslash; everything when there is none
    return path + name;
}

// The character that a compressed file's header recorded; nothing for any other file.
std::optional<char> RecordedCharacter(const std::string& dosPath)
{
    CFile file;
    if (dosPath.empty() || !file.Open(dosPath.c_str(), CFile::modeRead))
        return std::nullopt;
    std::uint8_t head[10];
    std::size_t got = 0;
    try {
        // A read may give fewer bytes than asked for, so only a read of 0 counts as the end.
        while (got < sizeof head) {
            const UINT read = file.Read(head + got, static_cast<UINT>(sizeof head - got));
            if (read == 0)
                break;
            got += read;
        }
    } catch (const CFileException&) {
        return std::nullopt;
    }
    if (got < sizeof head || !winlite::lz::StartsWithSzddMagic(head, got))
        return std::nullopt;
    // A recorded 0 is still a value here, so the caller applies the naming rule to it too.
    return static_cast<char>(head[9]);
}

}  // namespace

int LZStart()
{
    Library& library = TheLibrary();
    // A failed start leaves the depth alone, so its caller must not call LZDone: that would undo
    // an outer caller's start.
    if (library.startFails)
        return 0;
    if (library.startDepth == 0) {
        try {
            library.buffers = std::make_unique<DecoderBuffers>();
        } catch (const std::bad_alloc&) {
            return 0;
        }
    }
    ++library.startDepth;
    return 1;
}

void LZDone()
{
    Library& library = TheLibrary();
    if (library.startDepth == 0)
        return;
    if (--library.startDepth == 0)
        library.buffers.reset();
}

int GetExpandedName(LPCSTR source, LPSTR buffer)
{
    if (!source || !buffer)
        return 0;
    const auto recorded = RecordedCharacter(LookupPath(source));
    const std::string name = recorded ? winlite::lz::ExpandedFileName(source, *recorded) : std::string(source);
    // The terminator needs a byte too, so the longest name that fits has MAX_PATH - 1 characters.
    if (name.size() >= MAX_PATH) {
        buffer[0] = '\0';
        return 0;
    }
    std::memcpy(buffer, name.c_str(), name.size() + 1);
    return 1;
}

HFILE LZOpenFile(LPCSTR fileName, OFSTRUCT* reOpenBuf, WORD style)
{
    const auto report = [&](WORD errorCode) {
        if (!reOpenBuf)
            return;
        reOpenBuf->cBytes = sizeof(OFSTRUCT);
        reOpenBuf->fFixedDisk = 1;
        reOpenBuf->nErrCode = errorCode;
        CopyCut(reOpenBuf->szPathName, sizeof reOpenBuf->szPathName, fileName ? fileName : "");
    };
    constexpr WORD kAccess = OF_WRITE | OF_READWRITE;
    constexpr WORD kShare = 0x0070;
    // Both access bits together (3) name no access mode and are refused, as is a bit outside the
    // masks; 0x0042, read-write with a share mode, passes.
    if (!fileName || (style & ~(kAccess | kShare | OF_CREATE)) != 0 || (style & kAccess) == kAccess) {
        report(1);  // an invalid function
        return HFILE_ERROR;
    }
    const WORD access = style & kAccess;
    const bool create = (style & OF_CREATE) != 0;
    auto entry = std::make_unique<LzFile>();
    // OF_READ is 0, so OF_CREATE alone looks like reading; it is taken as write-only, and only
    // OF_READWRITE makes a created file readable as well.
    entry->readable = access == OF_READWRITE || (access == OF_READ && !create);
    entry->writable = access != OF_READ || create;
    UINT flags = access == OF_READWRITE ? CFile::modeReadWrite : entry->writable ? CFile::modeWrite : CFile::modeRead;
    if (create)
        flags |= CFile::modeCreate;

    CFileException error;
    if (!entry->file.Open(fileName, flags | CFile::typeBinary, &error)) {
        report(DosErrorCode(static_cast<int>(error.m_lOsError)));
        return HFILE_ERROR;
    }
    // The file is added only once it is open, so no handle ever stands for a file that failed to
    // open.
    const winlite::HandleValue handle = TheLibrary().handles.Add(std::move(entry));
    if (handle == winlite::HandleTable<LzFile>::kNoHandle) {
        report(4);
        return HFILE_ERROR;
    }
    report(0);
    return static_cast<HFILE>(handle);
}

namespace {

// The file of a live handle; nullptr for any other number, a negative one included.
LzFile* FindFile(HFILE handle)
{
    if (handle <= 0)
        return nullptr;
    std::unique_ptr<LzFile>* entry = TheLibrary().handles.Find(static_cast<winlite::HandleValue>(handle));
    return entry ? entry->get() : nullptr;
}

}  // namespace

LONG CopyLZFile(HFILE source, HFILE destination)
{
    Library& library = TheLibrary();
    LzFile* from = FindFile(source);
    if (!from || !from->readable)
        return LZERROR_BADINHANDLE;
    LzFile* to = FindFile(destination);
    if (!to || !to->writable)
        return LZERROR_BADOUTHANDLE;
    // Only a handle opened with OF_READWRITE can pass both checks above and reach this one.
    if (from == to)
        return LZERROR_BADVALUE;
    // The buffers are null outside an LZStart and LZDone pair.
    return winlite::lz::TransferFile(from->file, to->file, library.buffers.get(), library.progress);
}

void LZClose(HFILE file)
{
    if (file > 0)
        TheLibrary().handles.Remove(static_cast<winlite::HandleValue>(file));
}

LONG LZCloseFile(HFILE file)
{
    LzFile* entry = FindFile(file);
    if (!entry)
        return LZERROR_BADOUTHANDLE;
    LONG result = 0;
    try {
        // Closing explicitly, before the entry is removed, lets a failure be caught and reported.
        // The handle is gone afterwards even then, so the close cannot be tried again.
        entry->file.Close();
    } catch (const CFileException&) {
        result = LZERROR_WRITE;
    }
    LZClose(file);
    return result;
}

void LZSetProgressCallback(LZProgressCallback callback) { TheLibrary().progress = std::move(callback); }

namespace winlite::lz {

int StartDepthForTesting() { return TheLibrary().startDepth; }
std::size_t OpenHandleCountForTesting() { return TheLibrary().handles.Count(); }
// The setting lasts until it is set back, and leaves buffers already held in place.
void SetStartFailsForTesting(bool fails) { TheLibrary().startFails = fails; }

}  // namespace winlite::lz
