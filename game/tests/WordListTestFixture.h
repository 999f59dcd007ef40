#pragma once
// A word list beside a program on a temporary drive, with a scripted shell for its messages.

#include "WordList.h"
#include "base/testing/ScriptedShell.h"
#include "dos/FileFaults.h"
#include "dos/Module.h"
#include "dos/testing/TemporaryDrive.h"
#include "res/GameStrings.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

class WordListTest : public testing::Test {
protected:
    WordListTest()
    {
        RegisterGameStrings();
        drive.MakeFolder("Games");
        winlite::dos::SetModuleHostPathForTesting(drive.HostPath("Games/dialwd"));
    }
    ~WordListTest() override
    {
        winlite::dos::SetModuleHostPathForTesting("");
        winlite::dos::SetFileFaultHookForTesting({});
    }

    void WriteWordFile(const std::string& bytes) { drive.WriteFile("Games/dialwd.dat", bytes); }
    std::string WordFile() const { return drive.ReadFile("Games/dialwd.dat"); }

    // Loads the word file into `list`, which must not end the program.
    void Load(CWordList& list)
    {
        ASSERT_NO_THROW(list.Load());
        shell.Clear();
    }

    // The lines of a saved file, each checked to end in CR LF.
    static std::vector<std::string> SavedLines(const std::string& bytes)
    {
        std::vector<std::string> lines;
        std::size_t start = 0;
        while (start < bytes.size()) {
            const auto end = bytes.find("\r\n", start);
            EXPECT_NE(end, std::string::npos) << "line without CR LF at byte " << start;
            if (end == std::string::npos)
                break;
            lines.push_back(bytes.substr(start, end - start));
            start = end + 2;
        }
        return lines;
    }

    // Runs an action that must end the program with status 1 right after the message `text`.
    template <typename Action>
    void ExpectFatalMessage(Action action, const char* text)
    {
        try {
            action();
            ADD_FAILURE() << "the program went on";
        } catch (const winlite::testing::ProcessExit& exit) {
            EXPECT_EQ(exit.code, 1u);
        }
        // Ignore the wait cursor, which the test shell's exception ends on its way out.
        using Kind = winlite::testing::ShellCall::Kind;
        std::vector<winlite::testing::ShellCall> calls;
        for (const auto& call : shell.Calls()) {
            if (call.kind == Kind::messageBox || call.kind == Kind::exitProcess)
                calls.push_back(call);
        }
        ASSERT_GE(calls.size(), 2u);
        const auto& message = calls[calls.size() - 2];
        EXPECT_EQ(message.kind, Kind::messageBox);
        EXPECT_EQ(message.text, text);
        EXPECT_EQ(message.value, MB_ICONEXCLAMATION);
        EXPECT_EQ(calls.back().kind, Kind::exitProcess);
    }

    winlite::testing::TemporaryDrive drive;
    winlite::testing::ScriptedShell shell;
};
