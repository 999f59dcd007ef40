/*
 * Builds the SETUP.INI text from an optional template, the user's options and the list of files.
 * Options overwrite the template, the template's values stand where no option is given, and
 * defaults fill what is still empty. A single Writer carries one document through the steps in
 * order: the group's defaults come from the finished Setup section, and the last step reads the
 * finished group and items back as Program Manager would. A value that would be misread ends the
 * run with DistributionError; a distribution without menu items only adds a note.
 */
#include "SetupIniWriter.h"

#include "IniDocument.h"
#include "ReadBack.h"
#include "base/Ansi.h"
#include "base/Ascii.h"

#include <algorithm>
#include <filesystem>
#include <limits>

namespace mkdist {
namespace {

// RequiredDiskSpace is read as a signed 32-bit number: larger sizes saturate.
constexpr std::uint64_t kMostDiskSpace = std::numeric_limits<std::int32_t>::max();
// More items than this is no menu; the count is read as a signed 16-bit number.
constexpr long kMostItemsChecked = 32767;

// Text that does not convert comes back unchanged, in its UTF-8 bytes.
std::string Ansi(const std::string& utf8) { return winlite::Utf8ToAnsi(utf8).value_or(utf8); }
std::string Utf8(const std::string& ansi) { return winlite::AnsiToUtf8(ansi); }

bool IsEmpty(const std::optional<std::string>& value) { return !value || value->empty(); }

// The name without its last extension (".sh" of "hello.sh"), in Windows-1252.
std::string Stem(const std::string& name)
{
    const auto dot = name.rfind('.');
    // A dot at the start is no extension: ".profile" stays whole, while "a.tar.gz" becomes
    // "a.tar".
    return dot == 0 || dot == std::string::npos ? name : name.substr(0, dot);
}

// A folder name from the first file's name: capitals, and '_' for what a directory may not hold.
std::string DefaultDirectory(const std::string& stem)
{
    std::string directory;
    // Each character is tested as if it were a whole directory, so the rules stay in one place:
    // "my app" becomes "MY_APP". The cut at 64 keeps the result well below the directory limit.
    for (char c : stem.substr(0, 64))
        directory += WhyDirectoryIsMisread(Utf8(std::string(1, c))) || c == '.' ? '_' : winlite::AnsiUpperChar(c);
    return directory.empty() ? "PROGRAM" : directory;
}

// The count as the installer's atoi reads it, for checking what it will read.
long Count(const std::optional<std::string>& value)
{
    if (IsEmpty(value))
        return 0;
    std::size_t i = 0;
    while (i < value->size() && ((*value)[i] == ' ' || (*value)[i] == '\t'))
        ++i;
    if (i < value->size() && ((*value)[i] == '+' || (*value)[i] == '-')) {
        if ((*value)[i] == '-')
            return 0;  // a negative count adds nothing
        ++i;
    }
    long count = 0;
    // Stops at the first character that is no digit, so "12abc" counts 12. It also stops once the
    // limit is passed, which keeps a long run of digits from overflowing; "99999" is cut to 32767
    // below.
    for (; i < value->size() && (*value)[i] >= '0' && (*value)[i] <= '9' && count <= kMostItemsChecked; ++i)
        count = count * 10 + ((*value)[i] - '0');
    return std::min(count, kMostItemsChecked);
}

// `reason` must hold a text, since it is read without a check. This does not return.
void Refuse(const std::string& what, const Reason& reason) { throw DistributionError(what + ": " + *reason); }

// Keeps references to the plan and the files, which must outlive it. The document holds
// Windows-1252 text, so values from the plan are converted on their way in, and values read from
// it are converted back for messages.
class Writer {
public:
    Writer(const DistributionPlan& plan, const std::optional<std::string>& templateText, const std::vector<ListedFile>& files)
        : m_plan(plan), m_files(files), m_ini(IniDocument::Parse(templateText.value_or("")))
    {
    }

    SetupIniText Write()
    {
        // WriteGroup reads the Caption and DefaultDirectory that this step guarantees, and the
        // check at the end needs both the group and the items in place.
        WriteSetup();
        WriteFiles();
        WriteGroup();
        WriteItems();
        CheckWhatProgramManagerReads();
        // The notes are moved out, so Write is meant for one call.
        return {m_ini.Text(), std::move(m_notes)};
    }

private:
    void WriteSetup()
    {
        for (const auto& [key, value] : m_plan.setupValues)
            m_ini.Set("Setup", key, Ansi(value));
        // The first file gives the defaults their name, so the list must not be empty.
        const std::string stem = Stem(m_files.front().installedName);
        if (IsEmpty(m_ini.Get("Setup", "Caption")))
            m_ini.Set("Setup", "Caption", stem);
        if (IsEmpty(m_ini.Get("Setup", "DefaultDirectory")))
            m_ini.Set("Setup", "DefaultDirectory", DefaultDirectory(stem));
        else if (const auto reason = WhyDirectoryIsMisread(Utf8(*m_ini.Get("Setup", "DefaultDirectory"))))
            Refuse("the template's DefaultDirectory", reason);  // an option's value was checked already
        if (IsEmpty(m_ini.Get("Setup", "RequiredDiskSpace"))) {
            std::uint64_t total = 0;
            // Each size is capped before it is added, so the 64-bit sum cannot wrap. Two files of
            // 1500000000 bytes give 2147483647, not 3000000000.
            for (const auto& file : m_files)
                total = std::min(total + std::min(file.size, kMostDiskSpace), kMostDiskSpace);
            m_ini.Set("Setup", "RequiredDiskSpace", std::to_string(total));
        }
    }

    void WriteFiles()
    {
        // The count and the numbered keys are written together, so entries of a longer list in the
        // template cannot remain behind them.
        std::vector<std::pair<std::string, std::string>> entries = {{"Files", std::to_string(m_files.size())}};
        for (std::size_t i = 0; i < m_files.size(); ++i)
            entries.emplace_back("File" + std::to_string(i + 1), m_files[i].listedName);
        m_ini.ReplaceSection("Files", entries);
    }

    void WriteGroup()
    {
        if (m_plan.group) {
            m_ini.Set("Group", "Name", Ansi(m_plan.group->first));
            m_ini.Set("Group", "Path", Ansi(m_plan.group->second));
        }
        // A group named after the installer's caption, which names the product.
        if (IsEmpty(m_ini.Get("Group", "Name")))
            m_ini.Set("Group", "Name", *m_ini.Get("Setup", "Caption"));
        if (IsEmpty(m_ini.Get("Group", "Path"))) {
            const std::string directory = *m_ini.Get("Setup", "DefaultDirectory");
            // Takes the last folder: GAMES\WORD gives WORD.GRP. Without a backslash, rfind answers
            // npos, and adding 1 wraps to 0, so the whole name is used.
            m_ini.Set("Group", "Path", directory.substr(directory.rfind('\\') + 1) + ".GRP");
        }
    }

    void WriteItems()
    {
        std::vector<std::pair<std::string, std::string>> items;
        if (!m_plan.items.empty()) {
            // Items from the options replace the template's list as a whole; the two are not
            // merged.
            for (const auto& [commandLine, name] : m_plan.items)
                items.emplace_back(Ansi(commandLine), Ansi(name));
        } else if (Count(m_ini.Get("Items", "Items")) == 0) {
            for (const auto& file : m_files) {
                // Without options or template items, each executable file becomes an item named by
                // its stem: hello.sh gets the name "hello".
                if (file.executable)
                    items.emplace_back(file.installedName, Stem(file.installedName));
            }
            if (items.empty()) {
                m_notes.push_back(
                    "no input is executable, so the distribution has no menu item and the installer will show message 1029 "
                    "(\"Error:  Number of items not specified in SETUP.INI.\"); give --item CMDLINE,NAME for each item");
                // Leaves the Items section as the template had it, or absent.
                return;
            }
        } else {
            return;  // the template's items
        }
        std::vector<std::pair<std::string, std::string>> entries = {{"Items", std::to_string(items.size())}};
        for (std::size_t i = 0; i < items.size(); ++i) {
            entries.emplace_back("CmdLine" + std::to_string(i + 1), items[i].first);
            entries.emplace_back("Name" + std::to_string(i + 1), items[i].second);
        }
        m_ini.ReplaceSection("Items", entries);
    }

    // The group and items reach Program Manager in commands that the installer builds from
    // them; each must come back as written.
    void CheckWhatProgramManagerReads() const
    {
        const std::string name = *m_ini.Get("Group", "Name");
        const std::string path = *m_ini.Get("Group", "Path");
        if (const auto reason = WhyGroupIsMisread(name, path))
            Refuse(m_plan.group ? "--group " + m_plan.group->first + "," + m_plan.group->second : "the group " + Utf8(name), reason);
        // A drive is put in front because the stored directory is relative, and the commands carry
        // a full DOS path.
        const std::string installDirectory = "C:\\" + *m_ini.Get("Setup", "DefaultDirectory");
        const long count = Count(m_ini.Get("Items", "Items"));
        for (long i = 1; i <= count; ++i) {
            const auto commandLine = m_ini.Get("Items", "CmdLine" + std::to_string(i));
            const auto itemName = m_ini.Get("Items", "Name" + std::to_string(i));
            // An incomplete pair, which a template may hold, is passed over, and the items after
            // it are still checked.
            if (IsEmpty(commandLine) || IsEmpty(itemName))
                continue;
            if (const auto reason = WhyItemIsMisread(*commandLine, *itemName, installDirectory)) {
                // WriteItems numbers the plan's items from 1 in their order, so item i is the
                // option at i - 1, and the message can quote it as the user gave it. Items from
                // elsewhere are named by their text.
                const auto given = static_cast<std::size_t>(i - 1);
                Refuse(given < m_plan.items.size() ? "--item " + m_plan.items[given].first + "," + m_plan.items[given].second
                                                   : "the item " + Utf8(*itemName),
                       reason);
            }
        }
    }

    const DistributionPlan& m_plan;
    const std::vector<ListedFile>& m_files;
    IniDocument m_ini;
    std::vector<std::string> m_notes;
};

}  // namespace

SetupIniText WriteSetupIni(const DistributionPlan& plan, const std::optional<std::string>& templateText, const std::vector<ListedFile>& files)
{
    return Writer(plan, templateText, files).Write();
}

}  // namespace mkdist
