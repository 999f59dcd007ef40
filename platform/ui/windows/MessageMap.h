#pragma once
// Message maps in the framework's manner: a class lists the commands, notifications and
// messages it handles, each bound to an On... member, and inherits its base class's map.
//
//   BEGIN_MESSAGE_MAP(CGameDlg, CDialog)
//       ON_BN_CLICKED(107, OnNewGame)
//       ON_COMMAND_RANGE(201, 210, OnKey)
//       ON_WM_TIMER()
//       ON_WM_CLOSE()
//   END_MESSAGE_MAP()
//
// The macros only spell the entries; finding and calling a handler is MessageMap's job.

#include "base/CmdTarget.h"
#include "ui/windows/Messages.h"

#include <functional>
#include <initializer_list>
#include <vector>

namespace winlite {

enum class MapEntryKind {
    Command,       // WM_COMMAND with one id and one notification code; handler()
    CommandRange,  // WM_COMMAND with an id in [first, last]; handler(id)
    Timer,         // WM_TIMER; handler(timer id)
    Close,         // WM_CLOSE; handler()
    Message,       // any message; handler(wParam, lParam) -> LRESULT
};

struct MessageMapEntry {
    MapEntryKind kind;
    UINT message;  // for Message entries
    UINT code;     // notification code for Command and CommandRange entries
    UINT firstId;
    UINT lastId;
    std::function<LRESULT(CCmdTarget&, WPARAM, LPARAM)> call;
};

class MessageMap {
public:
    MessageMap(const MessageMap* base, std::initializer_list<MessageMapEntry> entries);

    const MessageMapEntry* FindCommand(UINT id, UINT code) const;
    const MessageMapEntry* FindEntry(MapEntryKind kind) const;
    const MessageMapEntry* FindMessage(UINT message) const;

private:
    const MessageMap* m_base;
    std::vector<MessageMapEntry> m_entries;
};

// The entry makers behind the macros; T is the class whose map it is.
template <class T>
MessageMapEntry MapCommand(UINT id, UINT code, void (T::*handler)())
{
    return {MapEntryKind::Command, WM_COMMAND, code, id, id,
            [handler](CCmdTarget& target, WPARAM, LPARAM) -> LRESULT {
                (static_cast<T&>(target).*handler)();
                return 0;
            }};
}

template <class T, class Id>
MessageMapEntry MapCommandRange(UINT first, UINT last, UINT code, void (T::*handler)(Id))
{
    return {MapEntryKind::CommandRange, WM_COMMAND, code, first, last,
            [handler](CCmdTarget& target, WPARAM wParam, LPARAM) -> LRESULT {
                (static_cast<T&>(target).*handler)(static_cast<Id>(LOWORD(wParam)));
                return 0;
            }};
}

template <class T, class Id>
MessageMapEntry MapTimer(void (T::*handler)(Id))
{
    return {MapEntryKind::Timer, WM_TIMER, 0, 0, 0,
            [handler](CCmdTarget& target, WPARAM wParam, LPARAM) -> LRESULT {
                (static_cast<T&>(target).*handler)(static_cast<Id>(wParam));
                return 0;
            }};
}

template <class T>
MessageMapEntry MapClose(void (T::*handler)())
{
    return {MapEntryKind::Close, WM_CLOSE, 0, 0, 0,
            [handler](CCmdTarget& target, WPARAM, LPARAM) -> LRESULT {
                (static_cast<T&>(target).*handler)();
                return 0;
            }};
}

template <class T>
MessageMapEntry MapMessage(UINT message, LRESULT (T::*handler)(WPARAM, LPARAM))
{
    return {MapEntryKind::Message, message, 0, 0, 0,
            [handler](CCmdTarget& target, WPARAM wParam, LPARAM lParam) -> LRESULT {
                return (static_cast<T&>(target).*handler)(wParam, lParam);
            }};
}

}  // namespace winlite

#define DECLARE_MESSAGE_MAP()                                        \
public:                                                              \
    static const ::winlite::MessageMap* GetThisMessageMap();         \
    const ::winlite::MessageMap* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                          \
    const ::winlite::MessageMap* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
    const ::winlite::MessageMap* theClass::GetThisMessageMap()                          \
    {                                                                                   \
        using ThisClass = theClass;                                                     \
        static const ::winlite::MessageMap map(baseClass::GetThisMessageMap(), {

#define END_MESSAGE_MAP() \
        });               \
        return &map;      \
    }

#define ON_COMMAND(id, memberFxn) ::winlite::MapCommand<ThisClass>((id), BN_CLICKED, &ThisClass::memberFxn),
#define ON_BN_CLICKED(id, memberFxn) ::winlite::MapCommand<ThisClass>((id), BN_CLICKED, &ThisClass::memberFxn),
#define ON_CONTROL(code, id, memberFxn) ::winlite::MapCommand<ThisClass>((id), (code), &ThisClass::memberFxn),
#define ON_CBN_SELCHANGE(id, memberFxn) ::winlite::MapCommand<ThisClass>((id), CBN_SELCHANGE, &ThisClass::memberFxn),
#define ON_EN_CHANGE(id, memberFxn) ::winlite::MapCommand<ThisClass>((id), EN_CHANGE, &ThisClass::memberFxn),
#define ON_COMMAND_RANGE(first, last, memberFxn) \
    ::winlite::MapCommandRange<ThisClass>((first), (last), BN_CLICKED, &ThisClass::memberFxn),
#define ON_CONTROL_RANGE(code, first, last, memberFxn) \
    ::winlite::MapCommandRange<ThisClass>((first), (last), (code), &ThisClass::memberFxn),
#define ON_WM_TIMER() ::winlite::MapTimer<ThisClass>(&ThisClass::OnTimer),
#define ON_WM_CLOSE() ::winlite::MapClose<ThisClass>(&ThisClass::OnClose),
#define ON_MESSAGE(message, memberFxn) ::winlite::MapMessage<ThisClass>((message), &ThisClass::memberFxn),
