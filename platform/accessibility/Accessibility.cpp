// Screen readers' view of the program: its windows and controls published on the
// accessibility bus through ATK and its bridge. Linking winlite_accessibility installs this as
// a program extension; with NO_AT_BRIDGE=1, or with no bus to be found, nothing of it runs.

#include "accessibility/AccessibleTree.h"
#include "accessibility/Events.h"
#include "accessibility/GLibSleep.h"
#include "ui/windows/Desktop.h"
#include "ui/windows/ProgramExtension.h"
#include "ui/windows/WindowEvents.h"

#include <atk-bridge.h>

#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace winlite::accessibility {
namespace {

struct Running {
    GLibSleep sleep;
    AccessibleTree tree;
    int sleepToken = 0;
    enum class Bridge { NotYet, Due, Up, Failed } bridge = Bridge::NotYet;
};

std::unique_ptr<Running>& Current()
{
    static std::unique_ptr<Running> running;
    return running;
}

AtkObject* Root() { return Current() ? Current()->tree.Root() : nullptr; }
const char* ToolkitName() { return "winlite"; }
const char* ToolkitVersion() { return "1.0"; }

guint (*g_defaultAddListener)(GSignalEmissionHook, const gchar*) = nullptr;

gboolean AnnounceOnce(gpointer)
{
    if (Current())
        AnnounceActiveWindow(Current()->tree);
    return G_SOURCE_REMOVE;
}

// The bridge adds its listeners once it has registered; the state-change listener is the one
// that carries focus. What happened before is told again once it listens.
guint AddListener(GSignalEmissionHook listener, const gchar* eventType)
{
    const guint id = g_defaultAddListener(listener, eventType);
    if (eventType && std::strstr(eventType, "state-change"))
        g_idle_add(AnnounceOnce, nullptr);
    return id;
}

void InstallUtil()
{
    auto* util = static_cast<AtkUtilClass*>(g_type_class_ref(ATK_TYPE_UTIL));
    util->get_root = Root;
    util->get_toolkit_name = ToolkitName;
    util->get_toolkit_version = ToolkitVersion;
    if (util->add_global_event_listener != AddListener) {
        g_defaultAddListener = util->add_global_event_listener;
        util->add_global_event_listener = AddListener;
    }
}

void Listen(CWnd& window, WindowEvent event)
{
    if (Current())
        OnWindowEvent(Current()->tree, window, event);
}

bool IsSet(const char* variable)
{
    const char* value = std::getenv(variable);
    return value && *value;
}

// Where the bridge could find the accessibility bus: named outright, or asked of the session
// bus (named, or the user's bus socket in the runtime folder). Without either there is nobody
// to speak to, and the bridge is not even tried (its failed start would still cost a round of
// look-ups and leave a little memory behind).
bool BusReachable()
{
    if (IsSet("AT_SPI_BUS_ADDRESS") || IsSet("DBUS_SESSION_BUS_ADDRESS"))
        return true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    struct stat info {};
    return runtime && *runtime && ::stat((std::string(runtime) + "/bus").c_str(), &info) == 0 && S_ISSOCK(info.st_mode);
}

bool BridgeWanted()
{
    const char* off = std::getenv("NO_AT_BRIDGE");
    return !(off && std::strcmp(off, "1") == 0) && BusReachable();
}

// The bridge starts once the program's first window is on the screen and its loop has been
// idle once (the first sleep ends at once for it): its round trips to the bus never hold the
// first frame back. What came on the screen before is taken in; what happened meanwhile is
// told once the bridge listens (AnnounceOnce).
void StartBridge(Running& running)
{
    InstallUtil();
    if (atk_bridge_adaptor_init(nullptr, nullptr) != 0) {
        // Nobody to speak to after all: the program goes on as it would without us.
        running.bridge = Running::Bridge::Failed;
        return;
    }
    running.bridge = Running::Bridge::Up;
    const std::vector<CWnd*>& topLevels = Desktop::Instance().TopLevels();  // topmost first
    for (auto window = topLevels.rbegin(); window != topLevels.rend(); ++window) {
        if ((*window)->State().visible && !(*window)->State().popup)
            running.tree.AddWindow(*window);
    }
    SetWindowEventListener(Listen);
}

std::optional<int> PrepareSleep(Running& running, std::vector<pollfd>& files)
{
    if (running.bridge == Running::Bridge::NotYet) {
        running.bridge = Running::Bridge::Due;
        return 0;
    }
    if (running.bridge == Running::Bridge::Due)
        StartBridge(running);
    if (running.bridge != Running::Bridge::Up)
        return std::nullopt;
    return running.sleep.Prepare(files);
}

void FinishSleep(Running& running, std::span<const pollfd> files)
{
    if (running.bridge == Running::Bridge::Up)
        running.sleep.Finish(files);
}

void Start()
{
    if (Current() || !BridgeWanted())
        return;
    Current() = std::make_unique<Running>();
    Running* raw = Current().get();
    raw->sleepToken = Desktop::Instance().AddSleepSource(
        [raw](std::vector<pollfd>& files) { return PrepareSleep(*raw, files); },
        [raw](std::span<const pollfd> files) { FinishSleep(*raw, files); });
}

void Stop()
{
    if (!Current())
        return;
    SetWindowEventListener(nullptr);
    Desktop::Instance().RemoveSleepSource(Current()->sleepToken);
    if (Current()->bridge == Running::Bridge::Up)
        atk_bridge_adaptor_cleanup();
    Current().reset();
}

const bool installed = InstallProgramExtension({Start, Stop});

}  // namespace
}  // namespace winlite::accessibility
