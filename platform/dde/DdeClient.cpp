/*
 * Implements the client side of the DDEML calls over Unix sockets. A program initializes an
 * instance, makes string handles for the service and topic, connects, and sends execute commands
 * that each wait for an Ack or Nack. Instances, strings and conversations live in the one Library
 * object, and the handles given out are looked up there on each use. Waits may run the program's
 * window code, which can call back into these functions; the inTransaction flag and repeated
 * lookups guard against that. There is no locking, so the calls belong on one thread.
 */
#include "dde/Ddeml.h"

#include "base/HandleTable.h"
#include "base/UniqueFd.h"
#include "dde/Activation.h"
#include "dde/DdeClock.h"
#include "dde/DdeFaults.h"
#include "dde/DdeServer.h"
#include "dde/Frame.h"
#include "dde/ServiceFolder.h"

#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <strings.h>
#include <utility>
#include <vector>

namespace winlite::dde {
namespace {

struct Instance {
    PFNCALLBACK callback = nullptr;
    // Holds the latest failure until DdeGetLastError reads it, which also clears it; a later
    // success does not reset it.
    UINT lastError = DMLERR_NO_ERROR;
    // A transaction waits: the windows are pumped meanwhile, and what they do may not pull
    // the conversation away under it.
    bool inTransaction = false;
};

struct StringHandle {
    DWORD instance = 0;
    std::string text;
    // Counts the DdeCreateStringHandle calls that returned this handle; the entry goes when as
    // many frees have come in.
    int references = 0;
};

struct Conversation {
    DWORD instance = 0;
    UniqueFd fd;
    bool broken = false;  // a transaction timed out or the server left: nothing more goes through
};

// The library's state in the program, as the system keeps one per process. String and
// conversation handles come from generation-checked tables: a handle that was freed, or a
// value that never was one, finds nothing, also once its slot holds another.
struct Library {
    std::map<DWORD, Instance> instances;
    HandleTable<StringHandle> strings;
    // Held by pointer: a transaction's conversation stays where it is while the windows that
    // are pumped meanwhile open others.
    HandleTable<std::unique_ptr<Conversation>> conversations;
    // Ids start at 1, so the 0 that new entries default to is not the first instance's id.
    DWORD nextInstance = 1;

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

    // A live handle that belongs to another instance is treated like an unknown one. The pointer
    // is into the table, so it should not be kept across a wait or a change to the table.
    StringHandle* FindString(DWORD instance, HSZ handle)
    {
        StringHandle* found = strings.Find(FromOpaqueHandle(handle));
        return found && found->instance == instance ? found : nullptr;
    }

    Conversation* FindConversation(HCONV handle)
    {
        std::unique_ptr<Conversation>* found = conversations.Find(FromOpaqueHandle(handle));
        return found ? found->get() : nullptr;
    }
};

// Compares without regard to case. The lengths must match first, as strncasecmp looks at only
// a.size() characters: without that check "Calc" would equal "Calculator".
bool SameText(const std::string& a, const char* b)
{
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

// The deadline is a fixed point in time, captured by value, so successive waits share it. With a
// time-out of 1000 ms, a write that takes 300 ms leaves 700 ms for the answer.
FileWait WaitUntil(WaitClock::time_point deadline)
{
    return [deadline](int fd, short events) { return ToIoStatus(CurrentDdeClock().WaitForFile(fd, events, deadline)); };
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
    const auto deadline = CurrentDdeClock().Now() + std::chrono::milliseconds(timeoutMs);
    std::vector<char> frame;
    const FrameHeaderBytes header =
        EncodeFrameHeader(FrameHeader{FrameKind::Execute, static_cast<std::uint16_t>(format), length});
    frame.assign(header.begin(), header.end());
    // An empty command may come with a null pointer, so the data is touched only when there is
    // some.
    if (length > 0)
        frame.insert(frame.end(), reinterpret_cast<const char*>(data), reinterpret_cast<const char*>(data) + length);
    const FileWait wait = WaitUntil(deadline);
    IoStatus status = WriteAll(conversation.fd.Get(), frame.data(), frame.size(), wait);
    FrameHeaderBytes answer{};
    if (status == IoStatus::Done)
        status = ReadExactly(conversation.fd.Get(), answer.data(), answer.size(), wait);
    if (status != IoStatus::Done) {
        // Whatever comes later belongs to nothing: the conversation is over.
        conversation.broken = true;
        // A time-out while sending is reported in the same way as one while waiting for the
        // answer; any other input or output failure counts as the server having gone.
        error = status == IoStatus::TimedOut ? DMLERR_EXECACKTIMEOUT : DMLERR_SERVER_DIED;
        return false;
    }
    const std::optional<FrameHeader> decoded = DecodeFrameHeader(answer);
    // Only an Ack or Nack without a body is a valid answer. After anything else the position in
    // the stream can no longer be relied on, so the conversation is given up.
    if (!decoded || decoded->length != 0 ||
        (decoded->kind != FrameKind::Ack && decoded->kind != FrameKind::Nack)) {
        conversation.broken = true;
        error = DMLERR_SERVER_DIED;
        return false;
    }
    // A Nack is a complete answer: the command was turned down, but the conversation stays usable
    // for the next one.
    if (decoded->kind == FrameKind::Nack) {
        error = DMLERR_NOTPROCESSED;
        return false;
    }
    return true;
}

// Takes every entry of the instance out of the table (the conversations' sockets close).
template <typename Value, typename InstanceOf>
void RemoveEntriesOf(HandleTable<Value>& table, DWORD instance, InstanceOf instanceOf)
{
    // The handles are collected first and removed afterwards, so the table does not change while
    // ForEach walks it.
    std::vector<HandleValue> handles;
    table.ForEach([&](HandleValue handle, const Value& value) {
        if (instanceOf(value) == instance)
            handles.push_back(handle);
    });
    for (const HandleValue handle : handles)
        table.Remove(handle);
}

// Drops the instance's string handles as well as its conversations. The Instance entry itself
// stays for the caller to erase.
void CloseConversationsOf(DWORD instance)
{
    Library& library = Library::Get();
    RemoveEntriesOf(library.conversations, instance, [](const auto& conversation) { return conversation->instance; });
    RemoveEntriesOf(library.strings, instance, [](const StringHandle& string) { return string.instance; });
}

}  // namespace
}  // namespace winlite::dde

using winlite::dde::DdeCall;
using winlite::dde::InjectedDdeFault;
using winlite::dde::Library;

// The procedure serves as its own instance thunk, which is why FreeProcInstance has nothing to
// release.
FARPROC MakeProcInstance(FARPROC procedure, HINSTANCE)
{
    return InjectedDdeFault(DdeCall::MakeProcInstance) ? nullptr : procedure;
}

void FreeProcInstance(FARPROC) {}

UINT DdeInitialize(DWORD* instance, PFNCALLBACK callback, DWORD commands, DWORD)
{
    // Errors here are returned directly, because there is no instance yet whose lastError could
    // hold them.
    if (!instance || !callback)
        return DMLERR_INVALIDPARAMETER;
    // Only clients: nothing here would answer another program's conversation.
    if ((commands & APPCMD_CLIENTONLY) == 0)
        return DMLERR_DLL_USAGE;
    if (InjectedDdeFault(DdeCall::Initialize))
        return DMLERR_SYS_ERROR;
    Library& library = Library::Get();
    // Each successful call makes a new instance; the value that *instance holds on entry is not
    // read.
    const DWORD id = library.nextInstance++;
    library.instances[id] = winlite::dde::Instance{callback};
    *instance = id;
    return DMLERR_NO_ERROR;
}

BOOL DdeUninitialize(DWORD instance)
{
    Library& library = Library::Get();
    winlite::dde::Instance* found = library.FindInstance(instance);
    // Refused during a transaction, whose RunExecute still holds a reference to the conversation
    // that would be destroyed here.
    if (!found || found->inTransaction)
        return FALSE;
    winlite::dde::CloseConversationsOf(instance);
    library.instances.erase(instance);
    // The injected fault changes only the answer: the instance and its handles are gone by then.
    return InjectedDdeFault(DdeCall::Uninitialize) ? FALSE : TRUE;
}

UINT DdeGetLastError(DWORD instance)
{
    winlite::dde::Instance* found = Library::Get().FindInstance(instance);
    if (!found)
        return DMLERR_INVALIDPARAMETER;
    // Reading resets the error, so a second call in a row answers DMLERR_NO_ERROR.
    return std::exchange(found->lastError, DMLERR_NO_ERROR);
}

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
    winlite::HandleValue shared = winlite::HandleTable<int>::kNoHandle;
    // Names are shared only within one instance. The first spelling stays: asking for "CALC" after
    // "Calc" gives the same handle, whose text remains "Calc".
    library.strings.ForEach([&](winlite::HandleValue handle, const winlite::dde::StringHandle& entry) {
        if (!shared && entry.instance == instance && winlite::dde::SameText(entry.text, text))
            shared = handle;
    });
    if (shared) {
        ++library.strings.Find(shared)->references;
        return winlite::ToOpaqueHandle<HSZ>(shared);
    }
    const winlite::HandleValue handle = library.strings.Add(winlite::dde::StringHandle{instance, text, 1});
    if (!handle)
        winlite::dde::Fail(*found, DMLERR_SYS_ERROR);
    return winlite::ToOpaqueHandle<HSZ>(handle);
}

BOOL DdeFreeStringHandle(DWORD instance, HSZ handle)
{
    Library& library = Library::Get();
    winlite::dde::StringHandle* found = library.FindString(instance, handle);
    if (!found)
        return FALSE;
    // The handle stays valid for its other holders until the count reaches 0: two creates of one
    // name need two frees.
    if (--found->references == 0)
        library.strings.Remove(winlite::FromOpaqueHandle(handle));
    return TRUE;
}

HCONV DdeConnect(DWORD instance, HSZ service, HSZ topic, CONVCONTEXT* context)
{
    using namespace winlite::dde;
    Library& library = Library::Get();
    Instance* found = library.FindInstance(instance);
    if (!found)
        return nullptr;
    const StringHandle* serviceName = library.FindString(instance, service);
    const StringHandle* topicName = topic ? library.FindString(instance, topic) : nullptr;
    // A null topic is allowed and goes out as an empty name, but a topic handle that finds nothing
    // is an error. A conversation context is not supported and must be null.
    if (!serviceName || (topic && !topicName) || context) {
        Fail(*found, DMLERR_INVALIDPARAMETER);
        return nullptr;
    }
    const std::optional<std::string> fileName = ServiceFileName(serviceName->text);
    // A copy, because the window code that runs during the connect may free the topic's string
    // handle before the text is sent.
    const std::string topicText = topicName ? topicName->text : std::string();
    if (!fileName || InjectedDdeFault(DdeCall::Connect)) {
        Fail(*found, DMLERR_NO_CONV_ESTABLISHED);
        return nullptr;
    }
    // Starting the service, connecting and sending the topic all share this one time limit.
    const auto deadline = CurrentDdeClock().Now() + std::chrono::milliseconds(kConnectTimeoutMs);
    ServiceConnection connection = ConnectToService(*fileName, deadline);
    // The wait pumped the program's windows: look the instance up again.
    found = library.FindInstance(instance);
    if (connection.outcome != ConnectOutcome::Connected || !found) {
        if (found)
            Fail(*found, DMLERR_NO_CONV_ESTABLISHED);
        return nullptr;
    }
    // The first frame carries the topic as its body. No answer is read here, so a returned handle
    // means that the topic was sent, not that the server accepted it.
    const FrameHeaderBytes header = EncodeFrameHeader(
        FrameHeader{FrameKind::Connect, 0, static_cast<std::uint32_t>(topicText.size())});
    std::string frame(header.begin(), header.end());
    frame += topicText;
    if (WriteAll(connection.fd.Get(), frame.data(), frame.size(), WaitUntil(deadline)) != IoStatus::Done) {
        Fail(*found, DMLERR_NO_CONV_ESTABLISHED);
        return nullptr;
    }
    const winlite::HandleValue handle =
        library.conversations.Add(std::make_unique<Conversation>(Conversation{instance, std::move(connection.fd)}));
    if (!handle)
        Fail(*found, DMLERR_SYS_ERROR);
    return winlite::ToOpaqueHandle<HCONV>(handle);
}

BOOL DdeDisconnect(HCONV conversation)
{
    Library& library = Library::Get();
    winlite::dde::Conversation* found = library.FindConversation(conversation);
    if (!found)
        return FALSE;
    winlite::dde::Instance* instance = library.FindInstance(found->instance);
    // The flag belongs to the instance, so while one of its conversations waits, none of the
    // others can be disconnected either.
    if (instance && instance->inTransaction) {
        winlite::dde::Fail(*instance, DMLERR_REENTRANCY);
        return FALSE;
    }
    // Removing the entry destroys the Conversation, and its UniqueFd closes the socket; no
    // farewell frame is sent.
    library.conversations.Remove(winlite::FromOpaqueHandle(conversation));
    return TRUE;
}

HDDEDATA DdeClientTransaction(const BYTE* data, DWORD length, HCONV conversation, HSZ, UINT format, UINT type,
                              DWORD timeoutMs, DWORD* result)
{
    using namespace winlite::dde;
    // Cleared before any check, so that the caller finds 0 after each kind of failure.
    if (result)
        *result = 0;
    Library& library = Library::Get();
    Conversation* found = library.FindConversation(conversation);
    // With an unknown conversation there is no instance to record an error in, so null is the only
    // sign.
    if (!found)
        return nullptr;
    const DWORD instanceId = found->instance;
    Instance* instance = library.FindInstance(instanceId);
    if (!instance)
        return nullptr;
    // One transaction at a time for each instance: window code that runs during the wait may try
    // to start another, and is refused here.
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
    if (found->broken) {
        Fail(*instance, DMLERR_SERVER_DIED);
        return nullptr;
    }
    // Set before the wait begins: from here DdeDisconnect and DdeUninitialize refuse to remove
    // what RunExecute is using.
    instance->inTransaction = true;
    UINT error = DMLERR_NO_ERROR;
    const bool accepted = RunExecute(*found, data, length, format, timeoutMs, error);
    // Neither the conversation (held by pointer) nor the instance (in a map) moved meanwhile,
    // and nothing could remove them.
    instance->inTransaction = false;
    if (!accepted) {
        Fail(*instance, error);
        return nullptr;
    }
    if (result)
        *result = DDE_FACK;
    // An execute has no data to hand back. The value 1 merely differs from null to signal success
    // and must not be dereferenced.
    return reinterpret_cast<HDDEDATA>(std::uintptr_t{1});
}
