#include "SavedDrive.h"

#include "dos/Directories.h"

CSavedDrive::CSavedDrive() : m_nDrive(0)
{
    unsigned drive = 0;
    winlite::crt::_dos_getdrive(&drive);
    m_nDrive = static_cast<std::uint16_t>(drive);
}

CSavedDrive::~CSavedDrive()
{
    if (!m_bRestored)
        Restore();
}

void CSavedDrive::Restore()
{
    unsigned drives = 0;
    winlite::crt::_dos_setdrive(m_nDrive, &drives);
    m_bRestored = true;
}
