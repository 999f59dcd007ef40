/*
 * Reports a drive's free space the DOS way, as three 16-bit fields whose product is the number of
 * free bytes. _dos_getdiskfree first looks for fields set by a test; otherwise it asks the host
 * and lets DiskFreeFromBytes find the product that comes closest from below. The test fields live
 * in one static table shared by the setter, the clearing call and the query.
 */
#include "dos/DiskFree.h"

#include "dos/DosState.h"
#include "dos/Drives.h"

#include <sys/statvfs.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <optional>
#include <vector>

namespace winlite::dos {
namespace {

constexpr std::uint64_t kField = 0xFFFF;       // the largest 16-bit field
// Free space above 2^31 bytes is reported as 2^31, which also bounds the divisor search to about
// 46,000 steps.
constexpr std::uint64_t kLargestDrive = 1ull << 31;

struct Split {
    std::uint64_t clusters;
    std::uint64_t sectorsPerCluster;
    std::uint64_t bytesPerSector;
};

// Each d up to the square root brings its partner n / d, and a square's root is added once.
// Sorting is needed because the pairs come mixed: 12 gives 1, 12, 2, 6, 3, 4.
std::vector<std::uint64_t> DivisorsOf(std::uint64_t n)
{
    std::vector<std::uint64_t> divisors;
    for (std::uint64_t d = 1; d * d <= n; ++d) {
        if (n % d == 0) {
            divisors.push_back(d);
            if (d * d != n)
                divisors.push_back(n / d);
        }
    }
    std::sort(divisors.begin(), divisors.end());
    return divisors;
}

// Three 16-bit factors of n, if it has them.
std::optional<Split> SplitIntoThree(std::uint64_t n)
{
    const auto divisors = DivisorsOf(n);
    for (auto a = divisors.rbegin(); a != divisors.rend(); ++a) {
        // Skips a factor too large for its field, or so small that two full fields could not make
        // up the rest.
        if (*a > kField || *a * kField * kField < n)
            continue;
        const std::uint64_t rest = n / *a;
        for (const std::uint64_t b : divisors) {
            if (b > kField)
                break;
            if (rest % b == 0 && rest / b <= kField)
                return Split{*a, rest / b, b};
        }
    }
    return std::nullopt;
}

// The largest product of three 16-bit numbers that is not above n (n at most 2^31).
Split LargestSplitNotAbove(std::uint64_t n)
{
    // This also covers 0, which becomes {0, 1, 1}, so the cluster size is never 0 when divided by
    // later.
    if (n <= kField)
        return {n, 1, 1};
    // Two factors first: a times n / a for every a that leaves n / a a 16-bit number. That
    // bounds how far below n the search for three factors has to look.
    Split best{1, 1, 1};
    std::uint64_t bestProduct = 0;
    // Starts at n / 65535 rounded up, the smallest a whose partner fits. For 65537, a prime, a = 2
    // gives 2 * 32768 = 65536; three factors cannot reach 65537, so that split is returned.
    for (std::uint64_t a = (n + kField - 1) / kField; a <= kField; ++a) {
        const std::uint64_t product = a * (n / a);
        if (product > bestProduct) {
            best = {a, n / a, 1};
            bestProduct = product;
            if (product == n)
                return best;
        }
    }
    for (std::uint64_t candidate = n; candidate > bestProduct; --candidate) {
        if (const auto split = SplitIntoThree(candidate))
            return *split;
    }
    return best;
}

std::array<std::optional<crt::_diskfree_t>, 27>& TestFields()
{
    static std::array<std::optional<crt::_diskfree_t>, 27> fields;  // [0] for every drive
    return fields;
}

}  // namespace

crt::_diskfree_t DiskFreeFromBytes(std::uint64_t freeBytes, std::uint64_t totalBytes)
{
    // A full 2^31 becomes 32768 clusters of 32768 sectors of 2 bytes.
    const Split split = LargestSplitNotAbove(std::min(freeBytes, kLargestDrive));
    const std::uint64_t clusterBytes = split.sectorsPerCluster * split.bytesPerSector;
    // The total is kept between the free clusters and 65535: 100 GiB in clusters of 65536 bytes
    // would be 1,638,400 and is given as 65535.
    const std::uint64_t totalClusters = std::clamp<std::uint64_t>(totalBytes / clusterBytes, split.clusters, kField);
    return {static_cast<unsigned>(totalClusters), static_cast<unsigned>(split.clusters),
            static_cast<unsigned>(split.sectorsPerCluster), static_cast<unsigned>(split.bytesPerSector)};
}

void SetDiskFreeForTesting(unsigned drive, const crt::_diskfree_t& fields)
{
    if (drive < TestFields().size())
        TestFields()[drive] = fields;
}

void ClearDiskFreeForTesting() { TestFields().fill(std::nullopt); }

}  // namespace winlite::dos

namespace winlite::crt {

unsigned _dos_getdiskfree(unsigned drive, _diskfree_t* info)
{
    const unsigned number = drive == 0 ? static_cast<unsigned>(dos::CurrentDriveLetter() - 'A' + 1) : drive;
    const auto root = number >= 1 && number <= 26 ? dos::DriveRoot(static_cast<char>('A' + number - 1)) : std::nullopt;
    // This comes before the test fields, so a drive missing from the map fails even when they are
    // set, and `number` is a valid index below.
    if (!info || !root) {
        errno = EINVAL;
        return 1;
    }
    const auto& testFields = dos::TestFields();
    // Fields set for this drive win over those at [0].
    if (testFields[number] || testFields[0]) {
        *info = testFields[number] ? *testFields[number] : *testFields[0];
        return 0;
    }
    struct statvfs space {};
    if (statvfs(root->c_str(), &space) != 0) {
        errno = EINVAL;
        return 1;
    }
    *info = dos::DiskFreeFromBytes(std::uint64_t{space.f_bavail} * space.f_frsize, std::uint64_t{space.f_blocks} * space.f_frsize);
    return 0;
}

}  // namespace winlite::crt
