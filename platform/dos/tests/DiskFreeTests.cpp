/*
 * Checks that a count of free bytes becomes disk-free fields whose product is as near to it as
 * 16-bit factors allow. The first test calls the conversion directly; the second compares
 * _dos_getdiskfree with the host's statvfs figure, then with fields it sets itself and clears
 * again. Products are compared rather than single fields, so the conversion is free to choose its
 * factors.
 */
#include "dos/DiskFree.h"

#include "dos/testing/TemporaryDrive.h"

#include <gtest/gtest.h>

#include <sys/statvfs.h>

#include <cstdint>

namespace {

using winlite::crt::_diskfree_t;
using winlite::dos::DiskFreeFromBytes;

std::uint64_t FreeBytes(const _diskfree_t& info)
{
    // Widening the first operand makes the whole chain 64-bit; three 16-bit factors can need 48
    // bits.
    return std::uint64_t{info.avail_clusters} * info.sectors_per_cluster * info.bytes_per_sector;
}

bool FieldsFit(const _diskfree_t& info)
{
    return info.total_clusters <= 0xFFFF && info.avail_clusters <= 0xFFFF && info.sectors_per_cluster <= 0xFFFF
        && info.bytes_per_sector <= 0xFFFF && info.avail_clusters <= info.total_clusters;
}

TEST(DiskFree, TheFieldsGiveTheLargestProductNotAboveTheFreeBytes)
{
    // 3 x 65537 = 196611 would need a field that is a multiple of 65537, so the answer is 196610,
    // for instance 10 x 19661.
    const struct {
        std::uint64_t freeBytes;
        std::uint64_t reported;
    } cases[] = {
        {0, 0},
        {1, 1},
        {65535, 65535},
        {65536, 65536},
        {1'000'000, 1'000'000},
        {16'777'216, 16'777'216},
        {16'777'217, 16'777'217},             // 97 x 257 x 673: three fields fit
        {3ull * 65537, 3ull * 65537 - 1},     // a prime above 16 bits cannot be a factor
        {2'147'483'647, 2'147'483'646},       // a prime: the next number below
        {2'147'483'648, 2'147'483'648},
        {2'147'483'649, 2'147'483'648},       // 2 GB and more saturate
        {1ull << 40, 2'147'483'648},
    };
    for (const auto& c : cases) {
        // A total of twice the free bytes leaves room for avail_clusters <= total_clusters.
        const _diskfree_t info = DiskFreeFromBytes(c.freeBytes, c.freeBytes * 2);
        EXPECT_EQ(FreeBytes(info), c.reported) << c.freeBytes;
        EXPECT_TRUE(FieldsFit(info)) << c.freeBytes;
    }
}

TEST(DiskFree, ADriveAnswersItsHostFileSystemOrTheTestsFields)
{
    winlite::testing::TemporaryDrive drive;
    _diskfree_t info{};
    ASSERT_EQ(winlite::crt::_dos_getdiskfree(3, &info), 0u);
    struct statvfs host {};
    ASSERT_EQ(statvfs(drive.Root().c_str(), &host), 0);
    // statvfs counts f_bavail in units of f_frsize, not of f_bsize.
    const std::uint64_t hostFree = std::uint64_t{host.f_bavail} * host.f_frsize;
    EXPECT_LE(FreeBytes(info), hostFree);
    EXPECT_EQ(FreeBytes(info), FreeBytes(DiskFreeFromBytes(hostFree, 0)));

    winlite::dos::SetDiskFreeForTesting(3, {100, 7, 2, 512});
    ASSERT_EQ(winlite::crt::_dos_getdiskfree(0, &info), 0u);  // 0: the current drive, C:
    EXPECT_EQ(FreeBytes(info), 7u * 2 * 512);
    winlite::dos::ClearDiskFreeForTesting();
    EXPECT_NE(winlite::crt::_dos_getdiskfree(17, &info), 0u);  // Q: is not mapped
    EXPECT_NE(winlite::crt::_dos_getdiskfree(3, nullptr), 0u);
}

}  // namespace
