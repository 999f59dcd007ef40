/*
 * Turns mkdist's arguments into a DistributionPlan, or into a request for help or an error
 * message. ParseCommandLine walks the arguments once, sorting them into options and positional
 * names; TakesValue decides whether an option exists, and Apply checks its value and stores it.
 * [Setup] values wait in an array of slots parallel to kSetupOptions, so they reach the plan in
 * table order, whatever order they were typed in. Nothing here touches the disk: paths are passed
 * on as given. A caller has to look at `help` and `error` before using the plan, which may be only
 * partly filled when either is set.
 */
#include "CommandLine.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

namespace mkdist {

const char* const kUsage =
    "Usage: mkdist [OPTION]... OUTDIR FILE...\n"
    "Makes a distribution folder for setup: compresses each FILE into OUTDIR under its name\n"
    "with the last character replaced by '_', copies the setup program there, and writes a\n"
    "SETUP.INI that lists the files in the order given.\n"
    "\n"
    "  --caption TEXT        [Setup] Caption: the title of the installer's windows\n"
    "  --text TEXT           [Setup] MainDialogText: the text of the main dialog\n"
    "  --description TEXT    [Setup] Description\n"
    "  --requirements TEXT   [Setup] Requirements\n"
    "  --directory PATH      [Setup] DefaultDirectory, below a drive's root (GAMES\\WORD)\n"
    "  --prompt TEXT         [Setup] DirectoryPrompt: the prompt above the directory\n"
    "  --space BYTES         [Setup] RequiredDiskSpace (default: the files' expanded sizes)\n"
    "  --group NAME,PATH     [Group] Name and Path of the Program Manager group\n"
    "  --item CMDLINE,NAME   an item of the group; repeat it for each item\n"
    "  --ini FILE            takes the other values from this SETUP.INI; options win\n"
    "  --setup PROGRAM       the setup program to copy (default: ../lib/winlite/setup beside\n"
    "                        mkdist; run from its build folder, the build's setup)\n"
    "  --help                shows this help\n"
    "\n"
    "Values are one line each. NAME,PATH and CMDLINE,NAME are split at their first comma.\n"
    "The installer reads SETUP.INI as Windows-1252 text: options and file names are turned into\n"
    "it (a character it lacks is refused), and a template given with --ini is taken as it is.\n";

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

// Options stored outside the [Setup] slots. Apply treats a name that is neither --ini nor --setup
// as a comma pair, so a new entry here needs its own branch there.
constexpr std::array<std::string_view, 4> kOtherValueOptions = {"--group", "--item", "--ini", "--setup"};

std::optional<std::pair<std::string, std::string>> SplitAtComma(const std::string& value)
{
    const auto comma = value.find(',');
    // Both halves must be non-empty: ",Word" and "Word," are refused, while "Games,A,B" splits
    // into "Games" and "A,B".
    if (comma == std::string::npos || comma == 0 || comma + 1 == value.size())
        return std::nullopt;
    return std::pair{value.substr(0, comma), value.substr(comma + 1)};
}

bool TakesValue(std::string_view option)
{
    return std::any_of(kSetupOptions.begin(), kSetupOptions.end(), [&](const auto& o) { return o.option == option; }) ||
           std::find(kOtherValueOptions.begin(), kOtherValueOptions.end(), option) != kOtherValueOptions.end();
}

// Applies one option and its value; answers an error, or an empty string.
std::string Apply(CommandLine& line, std::array<std::optional<std::string>, 7>& setupValues, std::string_view option, const std::string& value)
{
    // Checked ahead of every option, since a line break inside a value would start a new line in
    // SETUP.INI.
    if (value.find_first_of("\r\n") != std::string::npos)
        return std::string(option) + ": values are one line";
    for (std::size_t i = 0; i < kSetupOptions.size(); ++i) {
        if (kSetupOptions[i].option != option)
            continue;
        // The order of these tests matters: std::stoull throws on text without digits and on
        // overflow, so it runs only on one to ten digits. 9999999999 still converts and is then
        // refused by the comparison.
        if (option == "--space" && (value.empty() || value.find_first_not_of("0123456789") != std::string::npos || value.size() > 10 || std::stoull(value) > 2147483647))
            return "--space: a number of bytes from 0 to 2147483647";
        // A repeated [Setup] option overwrites its slot, so the last one wins.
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
        // A second --group replaces the first, whereas each --item is added in the order given.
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
    // Stops at the first error, so a later argument cannot overwrite its message.
    for (std::size_t i = 0; i < arguments.size() && line.error.empty(); ++i) {
        const std::string& argument = arguments[i];
        // A lone "-" and an empty argument count as positional, as does everything after "--".
        if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
            positional.push_back(argument);
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        if (argument == "--help" || argument == "-h") {
            // Returns before the check for OUTDIR and FILE, so --help works alone.
            line.help = true;
            return line;
        }
        // Only the first '=' separates: "--text=a=b" gives the value "a=b". Without one, substr
        // takes the whole argument.
        const auto equals = argument.find('=');
        const std::string option = argument.substr(0, equals);
        if (!TakesValue(option)) {
            line.error = "unknown option " + option;
        } else if (equals != std::string::npos) {
            line.error = Apply(line, setupValues, option, argument.substr(equals + 1));
        } else if (i + 1 < arguments.size()) {
            // The next argument is consumed whatever it looks like, even if it begins with a dash.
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
        // An option given with an empty value is still passed on; only one never given is left
        // out.
        if (setupValues[i])
            line.plan.setupValues.emplace_back(kSetupOptions[i].key, *setupValues[i]);
    }
    return line;
}

}  // namespace mkdist
