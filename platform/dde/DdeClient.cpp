/*
 * Implements the client calls of DDEML over Unix sockets, with instances, string handles and
 * conversations kept in one process-wide set of maps. A program initializes an instance, makes
 * string handles for service and topic, connects, and then runs synchronous executes, each a frame
 * sent and a frame awaited. Waits can run the program's own window code, which may call back into
 * these functions, so a flag on the instance blocks calls that would remove what a transaction is
 * using. Failures are mostly stored per instance and fetched through DdeGetLastError.
 */
#include "dde/Ddeml.h"

#include "dde/Activation.h"
#include "dde/DdeFaults.h"
#include "dde/DdeServer.h"
#include "dde/Frame.h"
#include "dde/ServiceFolder.h"

#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <strings.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace winlite::dde {
namespace {

// One client registration. The callback is required and stored, but no call here invokes it.
struct Instance {
    PFNCALLBACK callback = nullptr;
    UINT lastError = DMLERR_NO_ERROR;
    // A transaction waits: the windows are pumped meanwhile, and what they do may not pull
    // the conversation away under it.
    bool inTransaction = false;
};

// A name shared by equal requests of one instance; the entry lives until each creation has been
// matched by a free.
struct StringHandle {
    DWORD instance = 0;
    std::string text;
    int references = 0;
};

// One connected socket, owned by the map entry. Whoever erases the entry must close the descriptor
// first, as the struct has no destructor for it.
struct Conversation {
    DWORD instance = 0;
    int fd = -1;
    bool broken = false;  // a transaction timed out or the server left: nothing more goes through
};

// The library's state in the program, as the system keeps one per process.
struct Library {
    // These must stay node-based maps: pointers to an instance and a conversation are held across
    // a wait in which other entries may be added. No lock guards them, so calls must not overlap
    // between threads.
    std::map<DWORD, Instance> instances;
    std::map<std::uintptr_t, StringHandle> strings;
    std::map<std::uintptr_t, Conversation> conversations;
    DWORD nextInstance = 1;
    // Strings and conversations draw from one counter, so a number never serves as both: if the
    // first string gets 1, a conversation made next gets 2. Starting at 1 keeps 0 free for the
    // null handle.
    std::uintptr_t nextHandle = 1;

    static Library& Get()
    {
        static Library library;
        return library;
    }

    Instance* FindInstance(DWORD id)
    {
        auto it = instances.find(id);
        return it == instances.end() ? nullptr : &it->second;
    }

    const StringHandle* FindString(DWORD instance, HSZ handle) const
    {
        auto it = strings.find(reinterpret_cast<std::uintptr_t>(handle));
        // A handle of another instance is treated like an unknown one.
        return it == strings.end() || it->second.instance != instance ? nullptr : &it->second;
    }

    Conversation* FindConversation(HCONV handle)
    {
        auto it = conversations.find(reinterpret_cast<std::uintptr_t>(handle));
        return it == conversations.end() ? nullptr : &it->second;
    }
};

bool SameText(const std::string& a, const char* b)
{
    // Comparing the lengths first keeps a mere prefix from matching: "PROG" is not "PROGMAN",
    // while "Progman" is.
    return a.size() == std::strlen(b) && ::strncasecmp(a.c_str(), b, a.size()) == 0;
}

IoStatus ToIoStatus(WaitResult result)
{
    switch (result) {
    case WaitResult::Ready: return IoStatus::Done;
    case WaitResult::TimedOut: return IoStatus::TimedOut;
    case WaitResult::Failed: break;
    }
    return IoStatus::Failed;
}

FileWait WaitUntil(WaitClock::time_point deadline)
{
    // The closure holds a fixed point in time, not a duration, so several waits share one
    // time-out: with 2000 ms allowed and 500 ms spent on writing, 1500 ms remain for the answer.
    return [deadline](int fd, short events) { return ToIoStatus(WaitForFile(fd, events, deadline)); };
}

UINT Fail(Instance& instance, UINT error)
{
    instance.lastError = error;
    return error;
}

// Sends one execute and waits for its answer: true when the server carried it out.
bool RunExecute(Conversation& conversation, const BYTE* data, DWORD length, UINT format, DWORD timeoutMs,
                UINT& error)
{
    // Set once for both directions; the time spent sending counts against the wait for the answer.
    const auto deadline = WaitClock::now() + std::chrono::milliseconds(timeoutMs);
    std::vector<char> frame;
    const FrameHeaderBytes header =
        EncodeFrameHeader(FrameHeader{FrameKind::Execute, static_cast<std::uint16_t>(format), length});
    frame.assign(header.begin(), header.end());
    if (length > 0)
        frame.insert(frame.end(), reinterpret_cast<const char*>(data), reinterpret_cast<const char*>(data) + length);
    const FileWait wait = WaitUntil(deadline);
    IoStatus status = WriteAll(conversation.fd, frame.data(), frame.size(), wait);
    FrameHeaderBytes answer{};
    if (status == IoStatus::Done)
        status = ReadExactly(conversation.fd, answer.data(), answer.size(), wait);
    if (status != IoStatus::Done) {
        // Whatever comes later belongs to nothing: the conversation is over.
        conversation.broken = true;
        error = status == IoStatus::TimedOut ? DMLERR_EXECACKTIMEOUT : DMLERR_SERVER_DIED;
        return false;
    }
    const std::optional<FrameHeader> decoded = DecodeFrameHeader(answer);
    // An answer has no payload. One that announces bytes would leave them unread in the stream and
    // be taken for the start of the next answer, so the conversation is given up.
    if (!decoded || decoded->length != 0 ||
        (decoded->kind != FrameKind::Ack && decoded->kind != FrameKind::Nack)) {
        conversation.broken = true;
        error = DMLERR_SERVER_DIED;
        return false;
    }
    // A refusal is a proper answer: request and reply are still in step, so the conversation stays
    // usable for the next execute.
    if (decoded->kind == FrameKind::Nack) {
        error = DMLERR_NOTPROCESSED;
        return false;
    }
    return true;
}

// Releases all that belongs to an instance: sockets are closed as their entries go, and string
// handles are dropped whatever their reference count.
void CloseConversationsOf(DWORD instance)
{
    Library& library = Library::Get();
    std::erase_if(library.conversations, [instance](const auto& entry) {
        if (entry.second.instance != instance)
            return false;
        ::close(entry.second.fd);
        return true;
    });
    std::erase_if(library.strings, [instance](const auto& entry) { return entry.second.instance == instance; });
}

}  // namespace
}  // namespace winlite::dde

using winlite::dde::DdeCall;
using winlite::dde::InjectedDdeFault;
using winlite::dde::Library;

FARPROC MakeProcInstance(FARPROC procedure, HINSTANCE)
{
    // The procedure itself serves as its instance thunk, which is why FreeProcInstance has nothing
    // to release.
    return InjectedDdeFault(DdeCall::MakeProcInstance) ? nullptr : procedure;
}

void FreeProcInstance(FARPROC) {}

// Registers a client and hands back its id. The caller's variable is written only on success;
// errors are returned directly, since no instance exists yet to store them in.
UINT DdeInitialize(DWORD* instance, PFNCALLBACK callback, DWORD commands, DWORD)
{
    if (!instance || !callback)
        return DMLERR_INVALIDPARAMETER;
    // Only clients: nothing here would answer another program's conversation.
    if ((commands & APPCMD_CLIENTONLY) == 0)
        return DMLERR_DLL_USAGE;
    if (InjectedDdeFault(DdeCall::Initialize))
        return DMLERR_SYS_ERROR;
    Library& library = Library::Get();
    const DWORD id = library.nextInstance++;
    library.instances[id] = winlite::dde::Instance{callback};
    *instance = id;
    return DMLERR_NO_ERROR;
}

BOOL DdeUninitialize(DWORD instance)
{
    Library& library = Library::Get();
    winlite::dde::Instance* found = library.FindInstance(instance);
    // Refused during a transaction, because RunExecute still uses the conversation that this would
    // close and erase.
    if (!found || found->inTransaction)
        return FALSE;
    winlite::dde::CloseConversationsOf(instance);
    library.instances.erase(instance);
    // The hook is asked after the cleanup, so an injected failure returns FALSE although the
    // instance is already gone.
    return InjectedDdeFault(DdeCall::Uninitialize) ? FALSE : TRUE;
}

UINT DdeGetLastError(DWORD instance)
{
    winlite::dde::Instance* found = Library::Get().FindInstance(instance);
    if (!found)
        return DMLERR_INVALIDPARAMETER;
    // Reading clears the error: a second call in a row returns DMLERR_NO_ERROR.
    return std::exchange(found->lastError, DMLERR_NO_ERROR);
}

// Returns a handle for the name, reusing the one this instance already has. An unknown instance
// gives null with no error stored, as there is nowhere to store it.
HSZ DdeCreateStringHandle(DWORD instance, const char* text, int codePage)
{
    Library& library = Library::Get();
    winlite::dde::Instance* found = library.FindInstance(instance);
    if (!found)
        return nullptr;
    if (!text || codePage != CP_WINANSI) {
        winlite::dde::Fail(*found, DMLERR_INVALIDPARAMETER);
        return nullptr;
    }
    if (InjectedDdeFault(DdeCall::CreateStringHandle)) {
        winlite::dde::Fail(*found, DMLERR_SYS_ERROR);
        return nullptr;
    }
    // Equal names share one handle, as the system's atoms do.
    for (auto& [handle, entry] : library.strings) {
        if (entry.instance == instance && winlite::dde::SameText(entry.text, text)) {
            // The first spelling is kept. Creating "Progman" and then "PROGMAN" gives one handle
            // with two references, and it takes two frees to remove it.
            ++entry.references;
            return reinterpret_cast<HSZ>(handle);
        }
    }
    const std::uintptr_t handle = library.nextHandle++;
    library.strings[handle] = winlite::dde::StringHandle{instance, text, 1};
    return reinterpret_cast<HSZ>(handle);
}

BOOL DdeFreeStringHandle(DWORD instance, HSZ handle)
{
    Library& library = Library::Get();
    auto it = library.strings.find(reinterpret_cast<std::uintptr_t>(handle));
    if (it == library.strings.end() || it->second.instance != instance)
        return FALSE;
    // Only the last free erases the entry; until then the handle stays valid for its other users.
    if (--it->second.references == 0)
        library.strings.erase(it);
    return TRUE;
}

// Opens a conversation: checks the handles, reaches the service's socket, starting its program if
// needed, and sends the topic in a Connect frame. No answer to that frame is awaited, so a server
// that dislikes the topic shows it only in a later transaction.
HCONV DdeConnect(DWORD instance, HSZ service, HSZ topic, CONVCONTEXT* context)
{
    using namespace winlite::dde;
    Library& library = Library::Get();
    Instance* found = library.FindInstance(instance);
    if (!found)
        return nullptr;
    const StringHandle* serviceName = library.FindString(instance, service);
    const StringHandle* topicName = topic ? library.FindString(instance, topic) : nullptr;
    // A null topic is allowed and is sent as empty text, but a topic handle that is not found is
    // an error. A conversation context is not supported and must be null.
    if (!serviceName || (topic && !topicName) || context) {
        Fail(*found, DMLERR_INVALIDPARAMETER);
        return nullptr;
    }
    const std::optional<std::string> fileName = ServiceFileName(serviceName->text);
    // Copied before the wait: window code that runs meanwhile may free the string handle, and
    // topicName would then dangle.
    const std::string topicText = topicName ? topicName->text : std::string();
    if (!fileName || InjectedDdeFault(DdeCall::Connect)) {
        Fail(*found, DMLERR_NO_CONV_ESTABLISHED);
        return nullptr;
    }
    // One deadline covers the connection, a possible start of the program and the sending of the
    // topic.
    const auto deadline = winlite::WaitClock::now() + std::chrono::milliseconds(kConnectTimeoutMs);
    const ServiceConnection connection = ConnectToService(*fileName, deadline);
    // The wait pumped the program's windows: look the instance up again.
    found = library.FindInstance(instance);
    // The connection may have succeeded while the instance was uninitialized during the wait; the
    // socket then has no owner and is closed here.
    if (connection.outcome != ConnectOutcome::Connected || !found) {
        if (connection.fd >= 0)
            ::close(connection.fd);
        if (found)
            Fail(*found, DMLERR_NO_CONV_ESTABLISHED);
        return nullptr;
    }
    const FrameHeaderBytes header = EncodeFrameHeader(
        FrameHeader{FrameKind::Connect, 0, static_cast<std::uint32_t>(topicText.size())});
    std::string frame(header.begin(), header.end());
    frame += topicText;
    if (WriteAll(connection.fd, frame.data(), frame.size(), WaitUntil(deadline)) != IoStatus::Done) {
        ::close(connection.fd);
        Fail(*found, DMLERR_NO_CONV_ESTABLISHED);
        return nullptr;
    }
    const std::uintptr_t handle = library.nextHandle++;
    library.conversations[handle] = Conversation{instance, connection.fd};
    return reinterpret_cast<HCONV>(handle);
}

BOOL DdeDisconnect(HCONV conversation)
{
    Library& library = Library::Get();
    winlite::dde::Conversation* found = library.FindConversation(conversation);
    if (!found)
        return FALSE;
    winlite::dde::Instance* instance = library.FindInstance(found->instance);
    // Checked per instance, so a transaction in one conversation also blocks disconnecting the
    // instance's others.
    if (instance && instance->inTransaction) {
        winlite::dde::Fail(*instance, DMLERR_REENTRANCY);
        return FALSE;
    }
    ::close(found->fd);
    library.conversations.erase(reinterpret_cast<std::uintptr_t>(conversation));
    return TRUE;
}

// Runs one execute to its end and returns non-null only when the server acknowledged it. Otherwise
// the result is null and, if the instance is known, the reason is kept for DdeGetLastError.
HDDEDATA DdeClientTransaction(const BYTE* data, DWORD length, HCONV conversation, HSZ, UINT format, UINT type,
                              DWORD timeoutMs, DWORD* result)
{
    using namespace winlite::dde;
    // Cleared before any check, so each failing path leaves 0 behind.
    if (result)
        *result = 0;
    Library& library = Library::Get();
    Conversation* found = library.FindConversation(conversation);
    if (!found)
        return nullptr;
    const DWORD instanceId = found->instance;
    Instance* instance = library.FindInstance(instanceId);
    if (!instance)
        return nullptr;
    // Window code run by the wait may land here again. A second execute would mix its frames with
    // the one in progress, so it is turned away.
    if (instance->inTransaction) {
        Fail(*instance, DMLERR_REENTRANCY);
        return nullptr;
    }
    // Only synchronous executes; an asynchronous time-out (0xFFFFFFFF) has no meaning here.
    if (type != XTYP_EXECUTE || (!data && length > 0) || length > DdeService::kMaxExecuteBytes ||
        timeoutMs == 0xFFFFFFFF || format > 0xFFFF) {
        Fail(*instance, DMLERR_INVALIDPARAMETER);
        return nullptr;
    }
    // A late answer to an earlier execute could be mistaken for this one's, so a broken
    // conversation is never used again; the program has to disconnect and connect anew.
    if (found->broken) {
        Fail(*instance, DMLERR_SERVER_DIED);
        return nullptr;
    }
    instance->inTransaction = true;
    UINT error = DMLERR_NO_ERROR;
    const bool accepted = RunExecute(*found, data, length, format, timeoutMs, error);
    // The maps do not move their entries, and nothing could remove these two meanwhile.
    instance->inTransaction = false;
    if (!accepted) {
        Fail(*instance, error);
        return nullptr;
    }
    if (result)
        *result = DDE_FACK;
    // Only a non-null mark of success; there is no data behind it to read or free.
    return reinterpret_cast<HDDEDATA>(std::uintptr_t{1});
}
