#pragma once
// The game's dictionary: every word it can draw and every guess it accepts without asking,
// kept in 100 buckets by the sum of its character codes, and stored in the word file beside
// the program.

#include "base/CString.h"
#include "base/CStringArray.h"

#include <cstdint>
#include <string_view>

class CStdioFile;

class CWordList {
public:
    static constexpr int kBucketCount = 100;

    CWordList();

    // Reads the word file into the list. Ends the program (status 1) after a message when the
    // file cannot be read or holds no well-formed word.
    void Load();
    // If words were added, asks whether to save them and on Yes rewrites the word file. Ends
    // the program (status 1) after a message when the file cannot be saved; the old word file
    // then stays whole. Copies of the game that save into one folder take turns, and each
    // writes the word file as it then stands plus the words it added itself, so that no copy
    // loses the words of another.
    void SaveIfModified();
    // Saves the added words as a Yes to that question does, without asking: for a quit
    // request, when nobody is there to answer. A save that fails says so on standard error
    // and ends the program (status 1).
    void SaveWithoutAsking();

    // Puts a randomly drawn word into `word`; the list must not be empty.
    void GetRandomWord(CString& word) const;
    // Whether exactly this string is stored (capitals and small letters differ).
    bool Contains(const CString& word) const;
    // Turns the string into capitals as far as it tests it; true for 6 to 10 of the letters
    // A to P and R to Y.
    static bool IsValidWord(CString& word);
    // Stores the word, in capitals, if it is well formed; a word already stored is stored again.
    void Add(CString& word);
    // The bucket of a string: the sum of its character codes (as signed bytes) modulo 100, or
    // -1 when that sum is below zero, which no stored word can give.
    static int Hash(const CString& word);

    int GetCount() const noexcept { return m_nCount; }
    bool IsModified() const noexcept { return m_bModified; }

private:
    void AddLine(std::string_view line);
    // Adds every line of an open word file; false when a read fails before its end.
    bool AddLines(CStdioFile& file);
    // The list to save: the word file as it stands now with this run's added words that it
    // lacks; this list itself when the file cannot be read or holds no word.
    const CWordList& MergedWithWordFile(const CString& wordPath, CWordList& merged) const;
    bool WriteWords(const CString& path) const;
    // Writes the word file anew in one rename; false when it could not.
    bool SaveToWordFile() const;

    CStringArray m_buckets[kBucketCount];
    std::int32_t m_nCount;
    bool m_bModified;
    bool m_bAsking = false;  // the save question is open
    CStringArray m_added;  // the words that Add stored, in order
};

// The folder of the running program, as a DOS path ending in a backslash; empty when the
// program's path does not fit the 1024 characters it is read with.
CString GetProgramDirectory();
