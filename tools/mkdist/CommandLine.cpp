#include "CommandLine.h"

#include "ReadBack.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

namespace mkdist {

const char* const kUsage =
    "Usage: mkdist [OPTION]... OUTDIR FILE...\n"
    "Makes a distribution folder for setup: compresses each FILE into OUTDIR under its name\n"
    "with the last character replaced by '_' (a FILE of 4 GiB or more, more than a compressed\n"
    "file can state, is stored as it is), copies the setup program there, and writes a\n"
    "SETUP.INI that lists the files in the order given. No FILE is ever written over.\n"
    "\n"
    "  --caption TEXT        [Setup] Caption: the title of the installer's windows\n"
    "                        (default: the first FILE's name without its extension)\n"
    "  --text TEXT           [Setup] MainDialogText: the text of the main dialog\n"
    "  --description TEXT    [Setup] Description\n"
    "  --requirements TEXT   [Setup] Requirements\n"
    "  --directory PATH      [Setup] DefaultDirectory, below a drive's root (GAMES\\WORD)\n"
    "                        (default: the first FILE's name in capitals)\n"
    "  --prompt TEXT         [Setup] DirectoryPrompt: the prompt above the directory\n"
    "  --space BYTES         [Setup] RequiredDiskSpace (default: the files' expanded sizes,\n"
    "                        at most 2147483647)\n"
    "  --group NAME,PATH     [Group] Name and Path of the Program Manager group\n"
    "                        (default: the caption, and the directory's last name .GRP)\n"
    "  --item CMDLINE,NAME   an item of the group; repeat it for each item\n"
    "                        (default: one for each executable FILE)\n"
    "  --ini FILE            a SETUP.INI template, kept as it stands but for the values that\n"
    "                        options set and the [Files] that mkdist writes\n"
    "  --setup PROGRAM       the setup program to copy (default: ../lib/winlite/setup beside\n"
    "                        mkdist; run from its build folder, the build's setup)\n"
    "  --help                shows this help\n"
    "\n"
    "Values are one line each. NAME,PATH and CMDLINE,NAME are split at their first comma.\n"
    "The installer reads SETUP.INI as Windows-1252 text, so options and file names are\n"
    "turned into it. A name or value that the installer would read back otherwise is refused\n"
    "with the reason: white space at its ends, a control character or line break, a character\n"
    "that Windows-1252 lacks, a backslash in a file name, a directory that the directory\n"
    "dialog would not take as it stands, a group or item that Program Manager would not read\n"
    "back from the commands the installer sends. A template that is not INI text is refused\n"
    "with its line at fault.\n"
    "\n"
    "Notes on standard error say what the installer will miss: no executable FILE (so no menu\n"
    "item), or no Program Manager installed for you (so no menu entries at all).\n"
    "Exit status: 0 when the folder is made, 1 on any failure, which leaves OUTDIR as it was;\n"
    "an interrupt (Ctrl-C, SIGTERM, SIGHUP) also leaves OUTDIR as it was.\n";

namespace {

struct SetupOption {
    std::string_view option;
    std::string_view key;
};

// In the order that SETUP.INI lists them.
constexpr std::array<SetupOption, 7> kSetupOptions = {{
    {"--caption", "Caption"},
    {"--text", "MainDialogText"},
    {"--description", "Description"},
    {"--requirements", "Requirements"},
    {"--directory", "DefaultDirectory"},
    {"--prompt", "DirectoryPrompt"},
    {"--space", "RequiredDiskSpace"},
}};

constexpr std::array<std::string_view, 4> kOtherValueOptions = {"--group", "--item", "--ini", "--setup"};

std::optional<std::pair<std::string, std::string>> SplitAtComma(const std::string& value)
{
    const auto comma = value.find(',');
    if (comma == std::string::npos || comma == 0 || comma + 1 == value.size())
        return std::nullopt;
    return std::pair{value.substr(0, comma), value.substr(comma + 1)};
}

bool TakesValue(std::string_view option)
{
    return std::any_of(kSetupOptions.begin(), kSetupOptions.end(), [&](const auto& o) { return o.option == option; }) ||
           std::find(kOtherValueOptions.begin(), kOtherValueOptions.end(), option) != kOtherValueOptions.end();
}

// Why the installer would not read the option's value back as given; nothing when it would.
Reason WhyOptionIsMisread(std::string_view option, const std::string& value)
{
    if (option == "--space") {
        if (value.empty() || value.find_first_not_of("0123456789") != std::string::npos || value.size() > 10 || std::stoull(value) > 2147483647)
            return "it is not a number of bytes from 0 to 2147483647";
        return std::nullopt;
    }
    if (option == "--directory")
        return WhyDirectoryIsMisread(value);
    return WhyValueIsMisread(value);
}

// Applies one option and its value; answers an error, or an empty string.
std::string Apply(CommandLine& line, std::array<std::optional<std::string>, 7>& setupValues, std::string_view option, const std::string& value)
{
    for (std::size_t i = 0; i < kSetupOptions.size(); ++i) {
        if (kSetupOptions[i].option != option)
            continue;
        if (const auto reason = WhyOptionIsMisread(option, value))
            return std::string(option) + " " + value + ": " + *reason;
        setupValues[i] = value;
        return {};
    }
    if (option == "--ini") {
        line.plan.templateIni = value;
    } else if (option == "--setup") {
        line.plan.setupProgram = value;
    } else {
        const auto parts = SplitAtComma(value);
        if (!parts)
            return std::string(option) + (option == "--group" ? " needs NAME,PATH" : " needs CMDLINE,NAME");
        for (const auto& part : {parts->first, parts->second}) {
            if (const auto reason = WhyValueIsMisread(part))
                return std::string(option) + " " + value + ": " + *reason;
        }
        if (option == "--group")
            line.plan.group = *parts;
        else
            line.plan.items.push_back(*parts);
    }
    return {};
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& arguments, const std::string& defaultSetup)
{
    CommandLine line;
    line.plan.setupProgram = defaultSetup;
    std::array<std::optional<std::string>, kSetupOptions.size()> setupValues;
    std::vector<std::string> positional;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size() && line.error.empty(); ++i) {
        const std::string& argument = arguments[i];
        if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
            positional.push_back(argument);
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        if (argument == "--help" || argument == "-h") {
            line.help = true;
            return line;
        }
        const auto equals = argument.find('=');
        const std::string option = argument.substr(0, equals);
        if (!TakesValue(option)) {
            line.error = "unknown option " + option;
        } else if (equals != std::string::npos) {
            line.error = Apply(line, setupValues, option, argument.substr(equals + 1));
        } else if (i + 1 < arguments.size()) {
            line.error = Apply(line, setupValues, option, arguments[++i]);
        } else {
            line.error = option + " needs a value";
        }
    }
    if (!line.error.empty())
        return line;
    if (positional.size() < 2) {
        line.error = positional.empty() ? "no OUTDIR and no FILE given" : "no FILE given";
        return line;
    }
    line.plan.outDir = positional.front();
    line.plan.files.assign(positional.begin() + 1, positional.end());
    for (std::size_t i = 0; i < kSetupOptions.size(); ++i) {
        if (setupValues[i])
            line.plan.setupValues.emplace_back(kSetupOptions[i].key, *setupValues[i]);
    }
    return line;
}

}  // namespace mkdist
