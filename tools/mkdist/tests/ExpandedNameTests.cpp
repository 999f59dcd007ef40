// The installer's library names mkdist's files as their originals were named.

#include "dos/testing/TemporaryDrive.h"
#include "lz/LzExpand.h"
#include "lz/testing/Processes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Runs the real program on names with and without an extension, of one letter, in mixed case and
// already ending in '_', then has GetExpandedName restore each from the header.
TEST(MkdistNames, ExpandToTheOriginalNames)
{
    winlite::testing::TemporaryDrive drive;
    drive.WriteFile("setup", "#!/bin/sh\n");
    const char* const originals[] = {"DIALWD.EXE", "readme.txt", "Makefile", "run", "a", "x_", "Mixed.Case"};
    std::vector<std::string> command = {MKDIST_PROGRAM, "--setup", drive.HostPath("setup"), drive.HostPath("DIST")};
    for (const char* name : originals) {
        drive.WriteFile(name, std::string("content of ") + name);
        command.push_back(drive.HostPath(name));
    }
    // Stops the test on failure, since the names below are read from the files this run makes.
    ASSERT_EQ(winlite::testing::RunProgram(command), 0);
    for (const std::string name : originals) {
        std::string compressed = name;
        // "DIALWD.EXE" becomes "DIALWD.EX_", "a" becomes "_" and "x_" stays as it is.
        compressed.back() = '_';
        char buffer[MAX_PATH];
        ASSERT_NE(GetExpandedName(("C:\\DIST\\" + compressed).c_str(), buffer), 0) << name;
        EXPECT_EQ(std::string(buffer), "C:\\DIST\\" + name);
    }
}

}  // namespace
