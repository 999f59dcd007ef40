#pragma once
// The copy dialog in this process: a temporary drive C: with the setup program and its
// SETUP.INI in C:\DISK1 and the installation directory C:\APP, the windowing layer on its
// display-less backend, message boxes recorded and answered from a queue, and a look at
// every file operation of the copying. After a test it checks that every LZStart had its
// LZDone and that no handle or descriptor was left open.

#include "SetAsideFiles.h"
#include "base/CString.h"
#include "base/CStringArray.h"
#include "dos/FileFaults.h"
#include "dos/testing/TemporaryDrive.h"
#include "ui/windows/WindowShell.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace copy_testing {

struct ShownMessage {
    CString text;
    UINT style;
    CString caption;
};

// Records each message box with the caption the layer gives it, and answers it without
// showing it: from the queue, else IDOK (IDNO to a question).
class AnsweringShell : public winlite::WindowShell {
public:
    int MessageBox(const CString& text, UINT style) override;
    void QueueAnswer(int answer) { m_answers.push_back(answer); }
    std::vector<ShownMessage> shown;
    // Runs as each box is shown, before it is answered.
    std::function<void()> whenShown;

private:
    std::deque<int> m_answers;
};

inline constexpr const char* kCaption = "Test Setup";

class CopyStageTest : public ::testing::Test {
protected:
    CopyStageTest();
    ~CopyStageTest() override;
    void TearDown() override;

    // SETUP.INI: [Setup] Caption, then `files` as the [Files] section's lines.
    void WriteIni(const std::string& files) const;
    // A distribution file in C:\DISK1, as it is or compressed to SZDD with `missing` recorded.
    void WriteSource(const std::string& name, const std::string& content, mode_t mode = 0644) const;
    void WriteCompressedSource(const std::string& name, const std::string& original, char missing) const;

    // Runs the copy dialog into `destDir` and answers its m_nState.
    std::int16_t Run(const char* destDir = "C:\\APP");

    // The texts of the messages shown, in order.
    std::vector<std::string> MessageTexts() const;
    // The names of the files in a folder of the drive.
    std::vector<std::string> FilesIn(const std::string& folder) const;
    // Each time a file is opened, read or written through the library: the operation and
    // the host path; answer an errno value to make it fail.
    std::function<int(winlite::dos::FileOperation, const std::string&)> onFileOperation;

    winlite::testing::TemporaryDrive drive;
    AnsweringShell shell;
    CStringArray created;
    CSetAsideFiles setAside;
    std::vector<std::string> progressAtEachOpen;  // the progress text when a destination opened
    std::vector<std::string> sourcesOpened;       // host paths, each once, in the order first opened

private:
    void NoteOpen(const std::string& hostPath);

    int m_descriptors = 0;
    std::string m_destHost;  // the installation directory of the run
};

}  // namespace copy_testing
