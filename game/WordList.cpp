#include "WordList.h"

#include "base/Ascii.h"
#include "base/Random.h"
#include "base/Shell.h"
#include "dos/FileServices.h"
#include "dos/FolderLock.h"
#include "dos/Module.h"
#include "dos/StdioFile.h"
#include "res/GameStrings.h"

#include <cstdio>

namespace {

constexpr int kBucketGrowStep = 100;
constexpr int kShortestWord = 6;
constexpr int kLongestWord = 10;
constexpr UINT kFatalExitCode = 1;

// For each byte: the byte in capitals (a-z become A-Z), whether that is a keypad letter, and
// whether it is white space as CString's trimming sees it.
struct LetterTable {
    char capital[256];
    bool keypadLetter[256];
    bool whiteSpace[256];
};

constexpr LetterTable MakeLetterTable()
{
    LetterTable table{};
    for (int code = 0; code < 256; ++code) {
        table.capital[code] = winlite::AsciiUpper(static_cast<char>(code));
        table.keypadLetter[code] = code >= 'A' && code <= 'Z' && code != 'Q' && code != 'Z';
        table.whiteSpace[code] = winlite::IsTrimmedSpace(static_cast<char>(code));
    }
    return table;
}

constexpr LetterTable kLetters = MakeLetterTable();

CString ProgramFilePath(UINT nameId)
{
    CString name;
    name.LoadString(nameId);
    return GetProgramDirectory() + name;
}

[[noreturn]] void ExitAfterMessage(const CString& message)
{
    AfxMessageBox(message, MB_ICONEXCLAMATION);
    ExitProcess(kFatalExitCode);
}

[[noreturn]] void ExitCannotRead(const CString& path)
{
    CString message;
    message.Format(IDS_CANNOT_READ_WORD_FILE, path.GetString());
    ExitAfterMessage(message);
}

}  // namespace

CString GetProgramDirectory()
{
    return winlite::dos::GetModuleDirectory(1024);
}

CWordList::CWordList() : m_nCount(0), m_bModified(false)
{
    for (auto& bucket : m_buckets)
        bucket.SetSize(0, kBucketGrowStep);
}

void CWordList::Load()
{
    const CString path = ProgramFilePath(IDS_WORD_FILE);
    CStdioFile file;
    {
        CWaitCursor wait;
        // Without a known program directory the name alone would be looked for elsewhere;
        // a file that fails in the middle cannot be read as a whole.
        if (GetProgramDirectory().IsEmpty() || !file.Open(path, CFile::modeRead | CFile::typeText) ||
            !AddLines(file))
            ExitCannotRead(path);
        m_bModified = false;
    }
    if (m_nCount == 0) {
        CString message;
        message.LoadString(IDS_NO_WORDS);
        ExitAfterMessage(message);
    }
    file.Close();
}

void CWordList::SaveIfModified()
{
    // The question is asked once; the words count as not yet saved while it is open, so a
    // quit request meanwhile still saves them.
    if (!m_bModified || m_bAsking)
        return;
    m_bAsking = true;
    const int answer = AfxMessageBox(IDS_SAVE_NEW_WORDS, MB_ICONQUESTION | MB_YESNO);
    m_bAsking = false;
    m_bModified = false;
    if (answer != IDYES)
        return;
    if (!SaveToWordFile()) {
        CString message;
        message.LoadString(IDS_CANNOT_SAVE_WORD_FILE);
        ExitAfterMessage(message);
    }
}

void CWordList::SaveWithoutAsking()
{
    if (!m_bModified)
        return;
    m_bModified = false;
    if (!SaveToWordFile()) {
        CString message;
        message.LoadString(IDS_CANNOT_SAVE_WORD_FILE);
        std::fprintf(stderr, "%s\n", message.GetString());
        ExitProcess(kFatalExitCode);
    }
}

bool CWordList::SaveToWordFile() const
{
    CWaitCursor wait;
    const CString wordPath = ProgramFilePath(IDS_WORD_FILE);
    const CString tempPath = ProgramFilePath(IDS_TEMP_FILE);
    // Another copy of the game saving into the same folder waits until this save is done,
    // so the two never share the temporary file, and this one starts from what the other
    // wrote.
    const winlite::dos::FolderLock lock(GetProgramDirectory());
    CWordList merged;
    const CWordList& toSave = MergedWithWordFile(wordPath, merged);
    // The complete, flushed file replaces the old one in one rename, so that a failure at
    // any point leaves either the old word file or the new one, never neither.
    return toSave.WriteWords(tempPath) &&
           MoveFileExA(tempPath, wordPath, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
}

const CWordList& CWordList::MergedWithWordFile(const CString& wordPath, CWordList& merged) const
{
    // A file that holds no word by the load's rules would fail the next load: it is no list to
    // keep, and this run's own list is saved in its place.
    CStdioFile file;
    if (!file.Open(wordPath, CFile::modeRead | CFile::typeText) || !merged.AddLines(file) || merged.m_nCount == 0)
        return *this;
    for (const CString& word : m_added) {
        if (!merged.Contains(word)) {
            merged.m_buckets[Hash(word)].Add(word);
            ++merged.m_nCount;
        }
    }
    return merged;
}

bool CWordList::WriteWords(const CString& path) const
{
    CStdioFile file;
    if (!file.Open(path, CFile::modeCreate | CFile::modeWrite | CFile::typeText))
        return false;
    try {
        for (const auto& bucket : m_buckets) {
            for (const auto& word : bucket) {
                file.WriteString(word);
                file.WriteString("\n");  // CR LF in a text file
            }
        }
        file.Flush();
        file.Close();
    } catch (const CFileException&) {
        return false;
    }
    return true;
}

void CWordList::GetRandomWord(CString& word) const
{
    if (m_nCount <= 0)
        return;
    int index = winlite::crt::rand() % m_nCount;
    for (const auto& bucket : m_buckets) {
        const int size = bucket.GetSize();
        if (index < size) {
            word = bucket[index];
            return;
        }
        index -= size;
    }
}

bool CWordList::Contains(const CString& word) const
{
    const int bucket = Hash(word);
    if (bucket < 0)
        return false;
    for (const auto& stored : m_buckets[bucket]) {
        if (stored == word)
            return true;
    }
    return false;
}

bool CWordList::IsValidWord(CString& word)
{
    const int length = word.GetLength();
    if (length < kShortestWord || length > kLongestWord)
        return false;
    for (int i = 0; i < length; ++i) {
        const char ch = word[i];
        const char capital = kLetters.capital[static_cast<unsigned char>(ch)];
        if (capital != ch)
            word.SetAt(i, capital);
        if (!kLetters.keypadLetter[static_cast<unsigned char>(capital)])
            return false;
    }
    return true;
}

void CWordList::Add(CString& word)
{
    if (!IsValidWord(word))
        return;
    m_buckets[Hash(word)].Add(word);
    m_added.Add(word);
    ++m_nCount;
    m_bModified = true;
}

bool CWordList::AddLines(CStdioFile& file)
{
    try {
        std::string_view line;
        while (file.ReadLine(line))
            AddLine(line);
    } catch (const CFileException&) {
        return false;
    }
    return true;
}

// A line of the word file: trimmed at the right and then at the left, turned into capitals and
// added, exactly as TrimRight, TrimLeft, MakeUpper and Add would treat it as a CString, but in
// one pass over the file's buffer, so that loading copies each word once.
void CWordList::AddLine(std::string_view line)
{
    std::size_t first = 0;
    std::size_t last = line.size();
    while (last > first && kLetters.whiteSpace[static_cast<unsigned char>(line[last - 1])])
        --last;
    while (first < last && kLetters.whiteSpace[static_cast<unsigned char>(line[first])])
        ++first;
    const auto length = static_cast<int>(last - first);
    if (length < kShortestWord || length > kLongestWord)
        return;
    char capitals[kLongestWord];
    int sum = 0;
    for (int i = 0; i < length; ++i) {
        const char capital = kLetters.capital[static_cast<unsigned char>(line[first + static_cast<std::size_t>(i)])];
        if (!kLetters.keypadLetter[static_cast<unsigned char>(capital)])
            return;
        capitals[i] = capital;
        sum += capital;  // keypad letters are positive: the sum is Hash's
    }
    m_buckets[sum % kBucketCount].Add(capitals, length);
    ++m_nCount;
    m_bModified = true;
}

int CWordList::Hash(const CString& word)
{
    int sum = 0;
    for (int i = 0; i < word.GetLength(); ++i)
        sum += static_cast<signed char>(word[i]);
    return sum < 0 ? -1 : sum % kBucketCount;
}
