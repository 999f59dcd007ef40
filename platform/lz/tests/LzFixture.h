#pragma once
// A temporary drive C: with the program in C:\SETUP, and checks after each test that every
// handle and descriptor was given back and every LZStart has its LZDone.

#include "dos/FileFaults.h"
#include "dos/Module.h"
#include "dos/testing/TemporaryDrive.h"
#include "lz/LzExpand.h"
#include "lz/LzTesting.h"
#include "lz/testing/Processes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace winlite::lz::testing {

class LzFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        drive.MakeFolder("setup");
        winlite::dos::SetModuleHostPathForTesting(drive.HostPath("setup/setup"));
        m_descriptors = winlite::testing::OpenDescriptorCount();
    }
    void TearDown() override
    {
        winlite::dos::SetFileFaultHookForTesting({});
        winlite::dos::SetModuleHostPathForTesting("");
        EXPECT_EQ(OpenHandleCountForTesting(), 0u);
        EXPECT_EQ(StartDepthForTesting(), 0);
        EXPECT_EQ(winlite::testing::OpenDescriptorCount(), m_descriptors);
    }

    // Opens both files, copies and closes them; answers CopyLZFile's result (or the -100s
    // when a file does not open).
    static LONG Copy(const char* source, const char* destination)
    {
        OFSTRUCT ofSource;
        OFSTRUCT ofDestination;
        std::memset(&ofSource, 0, sizeof ofSource);
        std::memset(&ofDestination, 0, sizeof ofDestination);
        const HFILE in = LZOpenFile(source, &ofSource, OF_READ);
        if (in == HFILE_ERROR)
            return -101;
        const HFILE out = LZOpenFile(destination, &ofDestination, OF_CREATE);
        if (out == HFILE_ERROR) {
            LZClose(in);
            return -102;
        }
        const LONG result = CopyLZFile(in, out);
        LZClose(in);
        LZClose(out);
        return result;
    }

    winlite::testing::TemporaryDrive drive;

private:
    int m_descriptors = 0;
};

}  // namespace winlite::lz::testing
