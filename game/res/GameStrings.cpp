/*
 * Holds the game's texts by id and registers them with winlite in one call. A text with %s needs
 * exactly one string argument where it is formatted.
 */
#include "res/GameStrings.h"

namespace {

// Ids have gaps, so an entry is identified by its id, not its position.
const StringResource kTable[] = {
    {IDS_WORD_FILE, "dialwd.dat"},
    {IDS_CANNOT_READ_WORD_FILE, "Cannot read dictionary file %s."},
    {IDS_NO_WORDS, "Dictionary file contains no words."},
    {IDS_INVALID_WORD, "\"%s\" is an invalid word."},
    {IDS_SOLVED, "Congratulations!  You solved the puzzle!"},
    {IDS_NOT_IN_DICTIONARY, "\"%s\" was not found in the dictionary.  Is it really a word?"},
    {IDS_TEMP_FILE, "dialwd.tmp"},
    {IDS_SAVE_NEW_WORDS, "New words were added to the dictionary.  Save them?"},
    {IDS_WORD_WAS, "The word was \"%s\".  Better luck next time."},
    {IDS_CANNOT_SAVE_WORD_FILE, "Cannot save the dictionary file."},
    {IDS_APPLICATION_TITLE, "Dialword 2"},
    {IDS_HELP_LAUNCH_FAILED, "Failed to launch help."},
};

}  // namespace

// Views kTable without copying it; a new row is included automatically.
const std::span<const StringResource> kGameStrings{kTable};

void RegisterGameStrings() { winlite::RegisterStringTable(kGameStrings); }
