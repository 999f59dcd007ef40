#pragma once
// The real setup program in a distribution folder of its own (Folder()/dist, its drive A:),
// with C: on Folder()/c, in a private desktop session, and the steps of a run as a user takes
// them: each message box or file question is expected by its text and answered.

#include "FaultEnvironment.h"
#include "dde/testing/PrivateSession.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace winlite::faults {

namespace setup_ids {
inline constexpr const char* kCaption = "Fault Setup";
inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;
inline constexpr int kIdYes = 6;
inline constexpr int kSetupButton = 1000;
inline constexpr int kDescriptionButton = 1002;
inline constexpr int kMainText = 1003;
inline constexpr int kDriveList = 1005;
inline constexpr int kQuestionText = 1013;
inline constexpr int kYesToAll = 1012;

inline constexpr const char* kNoRequiredSpace = "Warning:  Could not determine required disk space.";
inline constexpr const char* kCopyFailed =
    "Error:  Could not uncompress and copy files to the specified directory.  If your hard disk is low on space, "
    "delete some files and try again.";
inline constexpr const char* kRollback = "Setup will now remove the files and directory that were created.";
inline constexpr const char* kNoGroupCreated = "Error:  Cannot create Program Manager group.";
inline constexpr const char* kNoConnection = "Error:  Cannot connect with Program Manager via DDE.";
inline constexpr const char* kNoGroupName = "Error:  Group Name not specified in SETUP.INI.";
inline constexpr const char* kNoGroupPath = "Error:  Group Path not specified in SETUP.INI.";
inline constexpr const char* kNoItemCount = "Error:  Number of items not specified in SETUP.INI.";
inline constexpr const char* kNoItemCmdLine = "Error:  CmdLine not specified in SETUP.INI.";
inline constexpr const char* kInstalled = "Program successfully installed.";
}  // namespace setup_ids

// SETUP.INI with a caption, a text and these files, and no group: a run that copies them all
// ends with the group stage's messages about what is not configured.
std::string IniWithFiles(const std::vector<std::string>& files);

class SetupFault : public ::testing::Test {
protected:
    using WindowHandle = automation::WindowHandle;

    void TearDown() override;

    const std::filesystem::path& Folder() const { return driver.Folder(); }
    std::filesystem::path Dist() const { return Folder() / "dist"; }
    std::filesystem::path DriveC() const { return Folder() / "c"; }
    // The drive map and the folders of the program's own settings.
    std::filesystem::path ConfigHome() const { return Folder() / "config"; }

    // Copies the program into Dist() beside this SETUP.INI (none: as it stands) and starts it,
    // as the other user when asked; `moreEnvironment` (NAME=VALUE) comes on top of its own.
    void StartSetup(const std::optional<std::string>& ini, bool asOtherUser, const std::vector<std::string>& moreEnvironment = {});
    // The main dialog, once it shows with this caption.
    WindowHandle WaitForMain(const std::string& caption);

    void ClickAndWaitGone(WindowHandle window, int id);
    // Setup, then OK in the directory dialog: the default directory, C:\GAMES\WORD.
    void ChooseTheDefaultDirectory(WindowHandle main);

    // The next message box must show `text`; `whileOpen` runs before it is answered.
    void ExpectBox(const std::string& text, int button = setup_ids::kIdOk, const std::function<void()>& whileOpen = {});
    void ExpectBox(const std::string& text, const std::function<void()>& whileOpen)
    {
        ExpectBox(text, setup_ids::kIdOk, whileOpen);
    }
    // The next file question of the rollback must ask `text`.
    void ExpectQuestion(const std::string& text, int button);
    // The run is over: the main dialog is the only window, and it takes input again.
    void ExpectRunEnded(WindowHandle main);
    // Exit ends the program well: status 0, and no fault report of a sanitizer build.
    void ExpectExit(WindowHandle main);
    // The copy failed after it made the one file `file` in the new folder `folder` (DOS
    // paths): the rollback is answered Yes to All and Yes, so both go; then Exit.
    void ExpectTakenBackThenExit(WindowHandle main, const std::string& file, const std::string& folder);

    winlite::testing::PrivateSession session;  // made first, so that the program goes first
    automation::testing::ProgramDriver driver;

private:
    bool m_asOtherUser = false;
};

}  // namespace winlite::faults
