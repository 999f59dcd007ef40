#include "Distribution.h"

#include "FileTransfer.h"
#include "IniDocument.h"
#include "ProgmanNote.h"
#include "ReadBack.h"
#include "SetupIniWriter.h"
#include "SzddEncoder.h"
#include "base/Ansi.h"
#include "base/UniqueFd.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>

namespace mkdist {
namespace {

namespace fs = std::filesystem;

// A template larger than this is no SETUP.INI (the installer reads values of 1024 characters).
constexpr std::uint64_t kMaxTemplateSize = 1024 * 1024;

[[noreturn]] void FailReading(const std::string& path, int error)
{
    throw DistributionError("cannot read " + path + ": " + std::strerror(error));
}

// A file that the run reads: open from the start, with what it was before reading.
struct Source {
    std::string path;
    winlite::UniqueFd fd;
    struct stat info {};

    OpenInput Input() const { return {fd.Get(), static_cast<std::uint64_t>(info.st_size), path}; }
    bool IsSameFile(const struct stat& other) const { return info.st_dev == other.st_dev && info.st_ino == other.st_ino; }
};

Source OpenSource(const std::string& path)
{
    Source source{path, {}, {}};
    // A fifo or a device is refused before it is opened, so that opening it cannot block.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        FailReading(path, errno);
    if (S_ISDIR(info.st_mode))
        FailReading(path, EISDIR);
    if (!S_ISREG(info.st_mode))
        throw DistributionError("cannot read " + path + ": not a regular file");
    source.fd.Reset(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (!source.fd || ::fstat(source.fd.Get(), &source.info) != 0)
        FailReading(path, errno);
    if (!S_ISREG(source.info.st_mode))
        throw DistributionError("cannot read " + path + ": not a regular file");
    return source;
}

std::string ReadTemplate(const Source& source)
{
    if (static_cast<std::uint64_t>(source.info.st_size) > kMaxTemplateSize)
        throw DistributionError(source.path + " is not a SETUP.INI template: it is larger than 1 MiB");
    std::string text(static_cast<std::size_t>(source.info.st_size), '\0');
    std::size_t got = 0;
    while (got < text.size()) {
        const ssize_t read = ::pread(source.fd.Get(), text.data() + got, text.size() - got, static_cast<off_t>(got));
        if (read < 0 && errno == EINTR)
            continue;
        if (read < 0)
            FailReading(source.path, errno);
        if (read == 0)
            break;
        got += static_cast<std::size_t>(read);
    }
    text.resize(got);
    if (const auto reason = IniDocument::WhyNotIniText(text))
        throw DistributionError(source.path + " is not INI text: " + *reason);
    return text;
}

// An input file and the name it has in the distribution folder.
struct Input {
    Source source;
    std::string name;  // its name as the installer sees it, in Windows-1252
    bool plain = false;  // too big for an SZDD header: stored as it is
    std::string listedName() const { return plain ? name : CompressedName(name); }
};

Input OpenInputFile(const std::string& path)
{
    const std::string hostName = fs::path(path).filename().string();
    if (const auto reason = WhyFileNameIsMisread(hostName))
        throw DistributionError("the name of " + path + " cannot be read back by the installer: " + *reason);
    Input input{OpenSource(path), *winlite::Utf8ToAnsi(hostName), false};
    input.plain = static_cast<std::uint64_t>(input.source.info.st_size) > kMaxSzddLength;
    return input;
}

// Two files of one name in the folder (without regard to case, as the installer finds them)
// would be one.
void CheckNamesDiffer(const std::vector<std::string>& names, const std::vector<std::string>& whose)
{
    for (std::size_t i = 0; i < names.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            if (winlite::EqualIgnoringAnsiCase(names[j], names[i]))
                throw DistributionError(whose[j] + " and " + whose[i] + " would both be written as " + winlite::AnsiToUtf8(names[i]));
        }
    }
}

// A file cannot replace a folder, and no output may be an input: such a name is refused before
// anything is written. Inputs are matched by their path and by their device and inode, so that
// a link or another name of the same file is found too.
void CheckOutputs(const fs::path& outDir, const std::vector<std::string>& names, const std::vector<const Source*>& sources)
{
    for (const auto& name : names) {
        const fs::path output = outDir / name;
        std::error_code error;
        if (fs::symlink_status(output, error).type() == fs::file_type::directory)
            throw DistributionError("cannot write " + output.string() + ": " + std::strerror(EISDIR));
        const fs::path outputPath = fs::weakly_canonical(fs::absolute(output, error), error);
        struct stat info {};
        const bool exists = ::stat(output.c_str(), &info) == 0;
        for (const Source* source : sources) {
            const fs::path inputPath = fs::weakly_canonical(fs::absolute(source->path, error), error);
            if (outputPath == inputPath || (exists && source->IsSameFile(info)))
                throw DistributionError("cannot write " + output.string() + ": it is the input " + source->path +
                                        ", which mkdist never writes over; choose another OUTDIR");
        }
    }
}

// Writes a new file in the staging folder through `fill(fd)`, with the given permission bits.
template <typename Fill>
void WriteNew(const fs::path& path, mode_t permissions, Fill fill)
{
    winlite::UniqueFd out(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (!out)
        throw DistributionError("cannot write " + path.string() + ": " + std::strerror(errno));
    fill(out.Get());
    if (::fchmod(out.Get(), permissions) != 0 || ::close(out.Release()) != 0)
        throw DistributionError("cannot write " + path.string() + ": " + std::strerror(errno));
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

std::string PlainNote(const Input& input)
{
    return input.source.path + " is 4 GiB or more, more than a compressed file's header can state: it is stored as it is, as " +
           winlite::AnsiToUtf8(input.name);
}

}  // namespace

std::string CompressedName(std::string_view name)
{
    std::string compressed(name);
    if (!compressed.empty())
        compressed.back() = '_';
    return compressed;
}

std::vector<std::string> MakeDistribution(const DistributionPlan& plan)
{
    if (plan.files.empty())
        throw DistributionError("no files to distribute");
    // Everything that can be checked is checked before the folder is touched.
    std::vector<Input> inputs;
    for (const auto& path : plan.files)
        inputs.push_back(OpenInputFile(path));
    Source program = [&] {
        try {
            return OpenSource(plan.setupProgram);
        } catch (const DistributionError& e) {
            throw DistributionError(std::string(e.what()) + " (the setup program; give one with --setup)");
        }
    }();
    std::optional<Source> templateFile;
    std::optional<std::string> templateText;
    if (plan.templateIni) {
        templateFile = OpenSource(*plan.templateIni);
        templateText = ReadTemplate(*templateFile);
    }

    const std::string programName = fs::path(plan.setupProgram).filename().string();
    std::vector<std::string> written;  // host names in the distribution folder, in writing order
    std::vector<std::string> whose;
    std::vector<const Source*> sources;
    std::vector<ListedFile> listed;
    for (const auto& input : inputs) {
        written.push_back(winlite::AnsiToUtf8(input.listedName()));
        whose.push_back(input.source.path);
        sources.push_back(&input.source);
        listed.push_back({input.name, input.listedName(), static_cast<std::uint64_t>(input.source.info.st_size),
                          (input.source.info.st_mode & 0111) != 0});
    }
    written.push_back(programName);
    whose.push_back("the setup program " + plan.setupProgram);
    written.push_back("SETUP.INI");
    whose.push_back("SETUP.INI");
    sources.push_back(&program);
    if (templateFile)
        sources.push_back(&*templateFile);
    CheckNamesDiffer(written, whose);
    CheckOutputs(plan.outDir, written, sources);
    SetupIniText ini = WriteSetupIni(plan, templateText, listed);

    std::vector<std::string> notes;
    for (const auto& input : inputs) {
        if (input.plain)
            notes.push_back(PlainNote(input));
    }
    notes.insert(notes.end(), ini.notes.begin(), ini.notes.end());
    if (auto note = MissingProgmanNote(plan.outDir))
        notes.push_back(*std::move(note));

    Staging staging(plan.outDir);
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        const Input& input = inputs[i];
        const fs::path to = staging.PathOf(written[i]);
        WriteNew(to, input.source.info.st_mode & 0777, [&](int out) {
            if (input.plain)
                CopyInto(input.source.Input(), out, (fs::path(plan.outDir) / written[i]).string());
            else
                CompressInto(input.source.Input(), input.name.back(), out, (fs::path(plan.outDir) / written[i]).string());
        });
    }
    WriteNew(staging.PathOf(programName), program.info.st_mode & 0777,
             [&](int out) { CopyInto(program.Input(), out, (fs::path(plan.outDir) / programName).string()); });
    WriteNew(staging.PathOf("SETUP.INI"), 0644, [&](int out) {
        if (::write(out, ini.text.data(), ini.text.size()) != static_cast<ssize_t>(ini.text.size()))
            throw DistributionError("cannot write " + (fs::path(plan.outDir) / "SETUP.INI").string() + ": " + std::strerror(errno));
    });
    staging.Commit(written);
    return notes;
}

}  // namespace mkdist
