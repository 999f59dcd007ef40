#include "Distribution.h"

#include "IniDocument.h"
#include "SzddEncoder.h"
#include "base/Ansi.h"
#include "dos/File.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <limits>

namespace mkdist {
namespace {

namespace fs = std::filesystem;

std::string Reason(const CFileException& e) { return std::strerror(static_cast<int>(e.m_lOsError)); }

// The installer reads SETUP.INI and the names of its files as 8-bit ANSI text, where the host
// names and the command line are UTF-8: a text that the character set cannot carry is refused.
std::string Ansi(const std::string& text, const std::string& what)
{
    if (auto ansi = winlite::Utf8ToAnsi(text))
        return *std::move(ansi);
    throw DistributionError(what + " holds a character that the installer's character set lacks: " + text);
}

// A file's name as the installer sees it.
std::string AnsiName(const std::string& path) { return Ansi(fs::path(path).filename().string(), "the name of " + path); }

std::vector<std::uint8_t> ReadWhole(const std::string& path)
{
    try {
        CFile file;
        CFileException error;
        if (!file.OpenHostPath(path, CFile::modeRead, &error))
            throw error;
        std::vector<std::uint8_t> bytes(file.GetLength());
        std::size_t got = 0;
        while (got < bytes.size()) {
            const UINT read = file.Read(bytes.data() + got, static_cast<UINT>(std::min<std::size_t>(bytes.size() - got, 1u << 30)));
            if (read == 0)
                break;
            got += read;
        }
        bytes.resize(got);
        return bytes;
    } catch (const CFileException& e) {
        throw DistributionError("cannot read " + path + ": " + Reason(e));
    }
}

mode_t PermissionsOf(const std::string& path)
{
    struct stat info {};
    return stat(path.c_str(), &info) == 0 ? info.st_mode & 0777 : 0644;
}

class FileSink : public winlite::lz::ByteSink {
public:
    explicit FileSink(CFile& file) : m_file(file) {}
    void Write(const std::uint8_t* data, std::size_t size) override { m_file.Write(data, static_cast<UINT>(size)); }

private:
    CFile& m_file;
};

// Writes a new file in the staging folder through `fill`, with the given permission bits.
template <typename Fill>
void WriteNew(const fs::path& path, mode_t permissions, Fill fill)
{
    try {
        CFile file;
        CFileException error;
        if (!file.OpenHostPath(path.string(), CFile::modeCreate | CFile::modeWrite, &error))
            throw error;
        FileSink sink(file);
        fill(sink);
        if (fchmod(file.m_hFile, permissions) != 0)
            throw CFileException(CFileException::CauseFromErrno(errno), errno, CString(path.c_str()));
        file.Close();
    } catch (const CFileException& e) {
        throw DistributionError("cannot write " + path.string() + ": " + Reason(e));
    }
}

// Refuses two inputs whose compressed names are the same (without regard to case, as the
// installer finds them). `names` are the inputs' names as the installer sees them.
void CheckNamesDiffer(const std::vector<std::string>& files, const std::vector<std::string>& names)
{
    for (std::size_t i = 0; i < files.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            const std::string compressed = CompressedName(names[i]);
            if (winlite::EqualIgnoringAnsiCase(CompressedName(names[j]), compressed))
                throw DistributionError(files[j] + " and " + files[i] + " would both be compressed to " +
                                        winlite::AnsiToUtf8(compressed));
        }
    }
}

// A file cannot replace a folder: such a name is refused before anything is written, so that a
// failed run never leaves the distribution folder half written. (A link to a folder is
// replaced, as any file is.)
void CheckNothingStandsInTheWay(const fs::path& outDir, const std::vector<std::string>& names)
{
    for (const auto& name : names) {
        std::error_code error;
        if (fs::symlink_status(outDir / name, error).type() == fs::file_type::directory)
            throw DistributionError("cannot write " + (outDir / name).string() + ": " + std::strerror(EISDIR));
    }
}

// Refuses an input or a setup program that cannot be read; answers the inputs' total size.
std::uint64_t CheckInputsAreReadable(const DistributionPlan& plan)
{
    std::uint64_t total = 0;
    for (const auto& path : plan.files) {
        CFile file;
        CFileException error;
        if (!file.OpenHostPath(path, CFile::modeRead, &error))
            throw DistributionError("cannot read " + path + ": " + Reason(error));
        std::error_code sizeError;
        const auto size = fs::file_size(path, sizeError);
        if (sizeError)
            throw DistributionError("cannot read " + path + ": " + sizeError.message());
        total += size;
    }
    CFile program;
    CFileException error;
    if (!program.OpenHostPath(plan.setupProgram, CFile::modeRead, &error))
        throw DistributionError("cannot read the setup program " + plan.setupProgram + ": " + Reason(error) + " (give one with --setup)");
    return total;
}

// `names` are the inputs' names as the installer sees them.
IniDocument SetupIni(const DistributionPlan& plan, const std::vector<std::string>& names, std::uint64_t expandedSize)
{
    IniDocument ini = plan.templateIni ? IniDocument::Parse([&] {
        const auto bytes = ReadWhole(*plan.templateIni);
        return std::string(bytes.begin(), bytes.end());
    }())
                                       : IniDocument();
    ini.AddSection("Setup");
    for (const auto& [key, value] : plan.setupValues)
        ini.Set("Setup", key, Ansi(value, key));
    if (ini.Get("Setup", "RequiredDiskSpace").value_or("").empty()) {
        const std::uint64_t most = std::numeric_limits<std::int32_t>::max();  // read as a signed 32-bit number
        ini.Set("Setup", "RequiredDiskSpace", std::to_string(std::min(expandedSize, most)));
    }
    ini.RemoveSection("Files");
    ini.Set("Files", "Files", std::to_string(plan.files.size()));
    for (std::size_t i = 0; i < plan.files.size(); ++i)
        ini.Set("Files", "File" + std::to_string(i + 1), CompressedName(names[i]));
    if (plan.group) {
        ini.Set("Group", "Name", Ansi(plan.group->first, "the group's name"));
        ini.Set("Group", "Path", Ansi(plan.group->second, "the group's path"));
    }
    if (!plan.items.empty()) {
        ini.RemoveSection("Items");
        ini.Set("Items", "Items", std::to_string(plan.items.size()));
        for (std::size_t i = 0; i < plan.items.size(); ++i) {
            ini.Set("Items", "CmdLine" + std::to_string(i + 1), Ansi(plan.items[i].first, "an item's command line"));
            ini.Set("Items", "Name" + std::to_string(i + 1), Ansi(plan.items[i].second, "an item's name"));
        }
    }
    return ini;
}

// The folder that the run writes into before anything goes to its place in the distribution
// folder; a failed run removes it, and the folders it had to create.
class Staging {
public:
    explicit Staging(const fs::path& outDir) : m_outDir(outDir)
    {
        std::error_code error;
        if (fs::exists(outDir, error) && !fs::is_directory(outDir, error))
            throw DistributionError("cannot write to " + outDir.string() + ": " + std::strerror(ENOTDIR));
        for (fs::path folder = outDir; !folder.empty() && !fs::exists(folder, error); folder = folder.parent_path()) {
            m_created.push_back(folder);
            if (folder == folder.parent_path())
                break;
        }
        std::reverse(m_created.begin(), m_created.end());
        for (const auto& folder : m_created) {
            if (mkdir(folder.c_str(), 0777) != 0)
                Fail(errno);
        }
        std::string pattern = (outDir / ".mkdist-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            Fail(errno);
        m_folder = pattern;
    }
    Staging(const Staging&) = delete;
    Staging& operator=(const Staging&) = delete;
    ~Staging()
    {
        std::error_code ignored;
        if (!m_folder.empty())
            fs::remove_all(m_folder, ignored);
        if (!m_done) {
            for (auto it = m_created.rbegin(); it != m_created.rend(); ++it)
                fs::remove(*it, ignored);
        }
    }

    fs::path PathOf(const std::string& name) const { return m_folder / name; }

    // Moves every staged file to its place, replacing a file of the same name.
    void Commit(const std::vector<std::string>& names)
    {
        for (const auto& name : names) {
            if (rename(PathOf(name).c_str(), (m_outDir / name).c_str()) != 0)
                throw DistributionError("cannot write " + (m_outDir / name).string() + ": " + std::strerror(errno));
        }
        m_done = true;
    }

private:
    [[noreturn]] void Fail(int error)
    {
        const std::string message = "cannot write to " + m_outDir.string() + ": " + std::strerror(error);
        std::error_code ignored;
        for (auto it = m_created.rbegin(); it != m_created.rend(); ++it)
            fs::remove(*it, ignored);
        m_created.clear();
        throw DistributionError(message);
    }

    fs::path m_outDir;
    fs::path m_folder;
    std::vector<fs::path> m_created;
    bool m_done = false;
};

}  // namespace

std::string CompressedName(std::string_view name)
{
    std::string compressed(name);
    if (!compressed.empty())
        compressed.back() = '_';
    return compressed;
}

void MakeDistribution(const DistributionPlan& plan)
{
    if (plan.files.empty())
        throw DistributionError("no files to distribute");
    std::vector<std::string> names;  // the inputs' names as the installer sees them
    for (const auto& path : plan.files)
        names.push_back(AnsiName(path));
    CheckNamesDiffer(plan.files, names);
    // Everything that can be checked is checked before the folder is touched.
    const std::uint64_t expandedSize = CheckInputsAreReadable(plan);
    const std::string programName = fs::path(plan.setupProgram).filename().string();
    std::vector<std::string> written;  // host names in the distribution folder, in writing order
    for (const auto& name : names)
        written.push_back(winlite::AnsiToUtf8(CompressedName(name)));
    written.push_back(programName);
    written.push_back("SETUP.INI");
    CheckNothingStandsInTheWay(plan.outDir, written);
    const std::string ini = SetupIni(plan, names, expandedSize).Text();

    Staging staging(plan.outDir);
    for (std::size_t i = 0; i < plan.files.size(); ++i) {
        const auto bytes = ReadWhole(plan.files[i]);
        WriteNew(staging.PathOf(written[i]), PermissionsOf(plan.files[i]),
                 [&](auto& sink) { CompressSzdd(bytes, names[i].back(), sink); });
    }
    const auto program = ReadWhole(plan.setupProgram);
    WriteNew(staging.PathOf(programName), PermissionsOf(plan.setupProgram), [&](auto& sink) { sink.Write(program.data(), program.size()); });
    WriteNew(staging.PathOf("SETUP.INI"), 0644, [&](auto& sink) { sink.Write(reinterpret_cast<const std::uint8_t*>(ini.data()), ini.size()); });
    staging.Commit(written);
}

}  // namespace mkdist
