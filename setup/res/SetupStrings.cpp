/*
 * Holds the wording of the installer's messages as one constant table that pairs each IDS_ number
 * with its text. The table itself is private to this translation unit; other code reaches it
 * through the span at the end, which has to be registered before a lookup by number can find a
 * text. Several texts are printf-style formats, so the number, order and types of their
 * placeholders are a contract with the code that fills them in.
 */
#include "res/SetupStrings.h"

namespace {

// "Error:" is followed by two spaces in every message, as the installer always wrote them.
const StringResource kTable[] = {
    {IDS_INVALID_DIRECTORY, "Error:  \"%s\" is an invalid directory name."},
    {IDS_CANNOT_CREATE_DIRECTORY, "Error:  Could not create directory %s."},
    {IDS_NO_REQUIRED_SPACE, "Warning:  Could not determine required disk space."},
    {IDS_NOT_ENOUGH_ROOM, "Error:  There is not enough room on drive %c to install the program."},
    {IDS_COPY_FAILED,
     "Error:  Could not uncompress and copy files to the specified directory.  If your hard disk "
     "is low on space, delete some files and try again."},
    {IDS_NO_FILES_VALUE, "Error:  Files= value not specified in SETUP.INI."},
    {IDS_FILES_NOT_LISTED, "Error:  Not all files are listed in SETUP.INI."},
    {IDS_CANNOT_OPEN_SOURCE, "Error:  Cannot open source file %s."},
    {IDS_CANNOT_OPEN_DESTINATION, "Error:  Cannot open destination file %s."},
    {IDS_NO_EXPANDED_NAME, "Error:  Cannot determine expanded filename."},
    {IDS_CANNOT_UNCOMPRESS, "Error:  Cannot uncompress file."},
    {IDS_CANNOT_START_LZ, "Error:  Cannot initialize decompression library."},
    {IDS_COPYING_FILE, "Copying file %d of %d..."},
    {IDS_CONFIRM_CANCEL, "Are you sure you want to cancel?"},
    {IDS_CANCELLED, "Setup cancelled by user."},
    {IDS_CANNOT_ENTER_DIRECTORY, "Error:  Cannot uncompress and copy file into specified directory."},
    {IDS_ROLLBACK, "Setup will now remove the files and directory that were created."},
    {IDS_REMOVE_FILE, "Remove %s?"},
    {IDS_REMOVE_DIRECTORY, "Remove directory %s?"},
    {IDS_DDE_NO_CALLBACK, "Error:  Cannot initialize DDE callback."},
    {IDS_DDE_NO_START, "Error:  Cannot start DDE conversation with the Program Manager."},
    {IDS_DDE_NO_END, "Error:  Cannot terminate DDE conversation with the Program Manager."},
    {IDS_NO_GROUP_CREATED, "Error:  Cannot create Program Manager group."},
    {IDS_DDE_NO_STRING, "Error:  Cannot create DDE string handle."},
    {IDS_DDE_NO_CONNECTION, "Error:  Cannot connect with Program Manager via DDE."},
    {IDS_NO_GROUP_NAME, "Error:  Group Name not specified in SETUP.INI."},
    {IDS_NO_GROUP_PATH, "Error:  Group Path not specified in SETUP.INI."},
    {IDS_NO_ITEM_ADDED, "Error:  Cannot add Program Manager item."},
    {IDS_NO_ITEM_COUNT, "Error:  Number of items not specified in SETUP.INI."},
    {IDS_NO_ITEM_CMDLINE, "Error:  CmdLine not specified in SETUP.INI."},
    {IDS_NO_ITEM_NAME, "Error:  Name not specified in SETUP.INI."},
    {IDS_INSTALLED, "Program successfully installed."},
    {IDS_NO_DIRECTORY, "Error:  Directory must be entered."},
    {IDS_CORRUPTED_FILE, "Error:  Cannot uncompress file.  The  file may be corrupted."},
    {IDS_SETUP_DIRECTORY_IN_USE,
     "The directory you specified is being used by this setup program.\n\nPlease specify a "
     "different directory."},
};

}  // namespace

// The span points into kTable and copies nothing, which works because the table has static storage
// and lasts as long as the program. Its length comes from the array, so a new row is included
// without a count to update. The extern declaration in the header gives this const object external
// linkage; without it the name would stay local to this file and its users would not link.
const std::span<const StringResource> kSetupStrings{kTable};
