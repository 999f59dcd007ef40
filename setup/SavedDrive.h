#pragma once
// The current drive, noted when the object is made and made current again when it goes (or
// earlier, through Restore), so that no return path forgets it.

#include <cstdint>

class CSavedDrive {
public:
    // Notes the current drive.
    CSavedDrive();
    // Makes the noted drive current again, unless Restore already did.
    ~CSavedDrive();
    CSavedDrive(const CSavedDrive&) = delete;
    CSavedDrive& operator=(const CSavedDrive&) = delete;

    // Makes the noted drive current now; the object then leaves the drive alone.
    void Restore();
    std::uint16_t GetDrive() const { return m_nDrive; }

private:
    std::uint16_t m_nDrive;  // 1 for A:
    bool m_bRestored = false;
};
