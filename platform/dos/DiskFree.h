#pragma once
// The free space of a drive, as DOS reports it: clusters, sectors per cluster and bytes per
// sector, each a 16-bit number.

#include <cstdint>

namespace winlite::crt {

struct _diskfree_t {
    unsigned total_clusters;
    unsigned avail_clusters;
    unsigned sectors_per_cluster;
    unsigned bytes_per_sector;
};

// Fills `info` for drive number `drive` (1 for A:, 0 for the current drive) from the host
// file system of the drive's folder; answers 0, or nonzero (errno EINVAL) for a drive that is
// not mapped or whose space cannot be read.
unsigned _dos_getdiskfree(unsigned drive, _diskfree_t* info);

}  // namespace winlite::crt

namespace winlite::dos {

// The fields that describe `freeBytes` of `totalBytes`: available clusters times sectors per
// cluster times bytes per sector is the largest such product, of three 16-bit numbers, that
// is not above the free bytes, which count as 2^31 at most (as on a DOS drive).
crt::_diskfree_t DiskFreeFromBytes(std::uint64_t freeBytes, std::uint64_t totalBytes);

// Makes `_dos_getdiskfree` answer these fields for drive number `drive` (1 for A:), or, with
// `drive` 0, for every drive; ClearDiskFreeForTesting goes back to the host's figures.
void SetDiskFreeForTesting(unsigned drive, const crt::_diskfree_t& fields);
void ClearDiskFreeForTesting();

}  // namespace winlite::dos
