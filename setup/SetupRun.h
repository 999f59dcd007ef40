#pragma once
// The installation run's helpers: the free space of a drive and the directories a run
// creates and takes back. (The run itself is CSetupDlg::OnSetup.)

#include "base/CString.h"
#include "base/CStringArray.h"
#include "base/Types.h"

// The free bytes of the drive with this letter (either case), in single precision: above
// 16 777 216 bytes the figure is rounded to 24 significant bits. 0 when the drive's space
// cannot be read.
float GetDriveFreeSpace(char chDrive);

// Creates every missing directory of an absolute path, the shallowest first, and lists the
// ones it created in createdDirectories (emptied first). A directory that exists already is
// accepted. When one cannot be created, those created so far are removed again and the list
// is left empty. TRUE when the whole path exists afterwards.
BOOL CreateDirectoryPath(const CString& strPath, CStringArray& createdDirectories);

// Removes the listed directories, the deepest first, after making the drive of the first
// entry current at its root (so that none of them is a current directory); a directory that
// cannot be removed, one not empty for instance, stays without a message. Empties the list.
void RemoveCreatedDirectories(CStringArray& createdDirectories);
