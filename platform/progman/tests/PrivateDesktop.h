#pragma once
// A private desktop for progman's tests: a private session (fresh XDG folders, restored and
// removed when it ends; child processes inherit it) with a drive map of C: on a fresh
// folder and Z: on the root.

#include "dde/testing/PrivateSession.h"
#include "progman/Folders.h"

#include <string>

namespace winlite::progman::testing {

class PrivateDesktop {
public:
    PrivateDesktop();

    const winlite::testing::PrivateSession& Session() const { return m_session; }
    const std::string& Root() const { return m_session.Root(); }
    std::string DriveC() const { return Root() + "/drive"; }
    const std::string& DataHome() const { return m_session.DataHome(); }
    const std::string& ConfigHome() const { return m_session.ConfigHome(); }
    ProgmanFolders Folders() const { return ProgmanFolders::Below(DataHome(), ConfigHome()); }

    // Copies a host file to a path below C: ('/' separated), making its folders; the copy
    // keeps the file's permission bits.
    std::string Install(const std::string& hostFile, const std::string& relative) const;
    // Makes a folder below C: and answers its host path.
    std::string MakeFolder(const std::string& relative) const;

private:
    winlite::testing::PrivateSession m_session;
};

// What an installer sends for a group and two items of the program Install put in
// C:\GAMES\WORD\WORDGAME; the two DeleteItem commands are refused, as nothing is there yet.
inline constexpr const char* kInstallerCommands[] = {
    "[CreateGroup(Word Games, games.grp)]",
    "[ShowGroup(Word Games, 1)]",
    "[DeleteItem(Word Game)]",
    "[AddItem(C:\\GAMES\\WORD\\WORDGAME, Word Game, C:\\GAMES\\WORD\\WORDGAME, C:\\GAMES\\WORD)]",
    "[DeleteItem(Word Game, easy)]",
    "[AddItem(C:\\GAMES\\WORD\\WORDGAME /EASY, Word Game, easy, C:\\GAMES\\WORD\\WORDGAME /EASY, C:\\GAMES\\WORD)]",
};

// The whole content of a host file; empty when it cannot be read.
std::string ReadHostFile(const std::string& path);
// Runs a command line through the shell with a time limit; answers its exit status and fills
// `output` with what it wrote to stdout and stderr.
int RunCommand(const std::string& commandLine, std::string& output);

}  // namespace winlite::progman::testing
