// Moving an input into the distribution: the size taken before reading must hold to the end.

#include "Distribution.h"
#include "FileTransfer.h"
#include "base/UniqueFd.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Each test gets its own folder with an input of 5004 bytes: 5000 times 'a', then the four of
// "tail".
class FileTransfer : public testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp overwrites the six X's in place, so the pattern must be a writable string;
        // afterwards it holds the folder's real name.
        std::string pattern = (fs::temp_directory_path() / "mkdist-transfer-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
        std::ofstream(m_folder / "input", std::ios::binary) << std::string(5000, 'a') << "tail";
    }
    void TearDown() override { fs::remove_all(m_folder); }

    // Moves the input, taken to be `size` bytes long, through `transfer`; answers the error.
    template <typename Transfer>
    std::string ErrorOf(std::uint64_t size, Transfer transfer) const
    {
        // The file keeps its length; a `size` that differs from it plays the part of a file that
        // changed after it was measured.
        winlite::UniqueFd in(::open((m_folder / "input").c_str(), O_RDONLY));
        winlite::UniqueFd out(::open((m_folder / "output").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600));
        try {
            transfer(mkdist::OpenInput{in.Get(), size, "input"}, out.Get());
        } catch (const mkdist::DistributionError& e) {
            return e.what();
        }
        return {};
    }

    fs::path m_folder;
};

TEST_F(FileTransfer, AFileWhoseSizeChangedWhileReadIsAnError)
{
    const auto compress = [](const mkdist::OpenInput& input, int out) { mkdist::CompressInto(input, 't', out, "output"); };
    const auto copy = [](const mkdist::OpenInput& input, int out) { mkdist::CopyInto(input, out, "output"); };
    // The two lambdas have different types; std::function gives them a common one, so that one
    // loop can put both through the same checks.
    for (const auto& transfer : {std::function<void(const mkdist::OpenInput&, int)>(compress), std::function<void(const mkdist::OpenInput&, int)>(copy)}) {
        // 5004 is the true size. Stating 5000 leaves 4 bytes past the expected end, and stating
        // 6000 makes the input end 996 bytes early.
        EXPECT_EQ(ErrorOf(5004, transfer), "");
        EXPECT_EQ(ErrorOf(5000, transfer), "input changed its size while it was read (it was 5000 bytes)");  // it grew
        EXPECT_EQ(ErrorOf(6000, transfer), "input changed its size while it was read (it was 6000 bytes)");  // it shrank
    }
}

}  // namespace
