/*
 * Predicts whether the installer and Program Manager would take a value as it was written, and
 * gives the reason when they would not. Values from the user arrive as UTF-8 and pass one shared
 * conversion to Windows-1252 before the rules for their kind apply. Groups and items arrive in
 * Windows-1252 already; for them the command text is built and run through Program Manager's
 * parser, and the result is compared with the intended values. An empty Reason means that the
 * value passed.
 */
#include "ReadBack.h"

#include "base/Ansi.h"
#include "base/Ascii.h"
#include "progman/Commands.h"

#include <algorithm>

namespace mkdist {
namespace {

constexpr std::size_t kMaxValueChars = 1024;
constexpr std::size_t kMaxDirectoryChars = 256;
// What a DOS name may not hold besides control characters; the backslash separates folders.
constexpr std::string_view kNotInDosNames = "<>:\"/\\|?*";

bool IsControl(char ansi)
{
    const auto code = static_cast<unsigned char>(ansi);
    // The five codes that Windows-1252 leaves free stand for C1 control characters.
    return code < 0x20 || code == 0x7F || code == 0x81 || code == 0x8D || code == 0x8F || code == 0x90 || code == 0x9D;
}

// The value in Windows-1252, or the reason why it is not a one-line value there.
std::optional<std::string> AnsiValue(std::string_view utf8, Reason& reason)
{
    // Tested before the control characters, which include both line break codes, so that the user
    // gets the more exact reason.
    if (utf8.find_first_of("\r\n") != std::string_view::npos) {
        reason = "it holds a line break, and a SETUP.INI value is one line";
        return std::nullopt;
    }
    auto ansi = winlite::Utf8ToAnsi(utf8);
    if (!ansi) {
        reason = "it holds a character that Windows-1252, the installer's character set, lacks";
        return std::nullopt;
    }
    if (std::any_of(ansi->begin(), ansi->end(), IsControl)) {
        reason = "it holds a control character";
        return std::nullopt;
    }
    if (!ansi->empty() && (winlite::IsTrimmedSpace(ansi->front()) || winlite::IsTrimmedSpace(ansi->back()))) {
        reason = "it starts or ends with white space, which the installer's reader drops";
        return std::nullopt;
    }
    return ansi;
}

std::string Quoted(const std::string& ansi) { return "\"" + winlite::AnsiToUtf8(ansi) + "\""; }

// The reason why the commands in `text` do not parse to `expected` alone.
Reason WhyCommandIsMisread(const std::string& text, const winlite::progman::Command& expected)
{
    // The text is joined without quoting, so a name that holds the command language's own
    // punctuation may change how it splits. Comparing the parsed result finds this without a list
    // of forbidden characters.
    const auto commands = winlite::progman::ParseCommands(text);
    if (!commands)
        return "Program Manager cannot read the command " + Quoted(text) + " that the installer sends";
    // A value could close its command and open another, so the count is checked before the first
    // command is compared.
    if (commands->size() != 1)
        return "Program Manager reads the command " + Quoted(text) + " as " + std::to_string(commands->size()) + " commands";
    if (commands->front() != expected)
        return "Program Manager reads the command " + Quoted(text) + " with other values";
    return std::nullopt;
}

}  // namespace

Reason WhyValueIsMisread(std::string_view utf8)
{
    Reason reason;
    const auto ansi = AnsiValue(utf8, reason);
    // Counted after the conversion, one byte for each character: an umlaut counts once here,
    // though it takes two bytes in UTF-8.
    if (ansi && ansi->size() > kMaxValueChars)
        return "it is longer than 1024 characters, where the installer cuts a value";
    return reason;
}

Reason WhyFileNameIsMisread(std::string_view utf8)
{
    Reason reason;
    const auto ansi = AnsiValue(utf8, reason);
    if (!ansi)
        return reason;
    // The general list below holds the backslash too; testing it first gives it a reason of its
    // own.
    if (ansi->find('\\') != std::string::npos)
        return "it holds a backslash, which the installer takes for a folder's separator";
    if (ansi->find_first_of(kNotInDosNames) != std::string::npos)
        return "it holds one of the characters < > : \" / | ? *, which the installer's file names may not hold";
    if (ansi->size() > kMaxValueChars)
        return "it is longer than 1024 characters, where the installer cuts a value";
    return std::nullopt;
}

Reason WhyDirectoryIsMisread(std::string_view utf8)
{
    Reason reason;
    const auto ansi = AnsiValue(utf8, reason);
    if (!ansi)
        return reason;
    if (ansi->empty())
        return "it is empty, and the installer's directory entry would start empty";
    if (ansi->size() > kMaxDirectoryChars)
        return "it is longer than the 256 characters that the directory entry takes";
    if (std::any_of(ansi->begin(), ansi->end(), winlite::IsTrimmedSpace))
        return "it holds white space, which the directory dialog drops";
    // Only the drive form gets this reason; a colon further on is refused with the other
    // characters below. The length test keeps a one-character value from being read past its end.
    if (ansi->size() >= 2 && (*ansi)[1] == ':')
        return "it starts with a drive letter, and the user picks the drive";
    if (ansi->front() == '\\')
        return "it starts with a backslash; it is a path below the drive's root, such as GAMES\\WORD";
    // Takes one folder name at a time: GAMES\WORD gives GAMES, then WORD. "GAMES\" leaves an empty
    // rest after the separator, which the next round refuses.
    std::string_view rest = *ansi;
    while (true) {
        const auto separator = rest.find('\\');
        const std::string_view folder = rest.substr(0, separator);
        if (folder.empty())
            return "it holds an empty folder name (two backslashes together, or one at its end)";
        if (folder == "." || folder == "..")
            return "it holds the folder name " + std::string(folder) + "; name each folder below the drive's root";
        if (folder.find_first_of(kNotInDosNames) != std::string_view::npos)
            return "it holds one of the characters < > : \" / | ? *, which folder names may not hold";
        if (separator == std::string_view::npos)
            break;
        rest.remove_prefix(separator + 1);
    }
    return std::nullopt;
}

Reason WhyGroupIsMisread(const std::string& name, const std::string& path)
{
    // The same name must survive both commands, since each is parsed by itself; the first failure
    // is the one reported.
    if (auto reason = WhyCommandIsMisread("[CreateGroup(" + name + ", " + path + ")]", winlite::progman::CreateGroupCommand{name, path}))
        return reason;
    return WhyCommandIsMisread("[ShowGroup(" + name + ", 1)]", winlite::progman::ShowGroupCommand{name, 1});
}

Reason WhyItemIsMisread(const std::string& commandLine, const std::string& name, const std::string& installDirectory)
{
    // The installer puts the folder in front of the command line and turns the whole into capitals.
    std::string full = installDirectory + "\\" + commandLine;
    AnsiUpper(full.data());
    if (auto reason = WhyCommandIsMisread("[DeleteItem(" + name + ")]", winlite::progman::DeleteItemCommand{name}))
        return reason;
    // The full path is both the first and the third argument. The 0 is the value expected for the
    // one field that the text below gives no argument for. The folder is compared as given, not in
    // the capitals of the full path.
    winlite::progman::AddItemCommand expected{full, name, full, 0, installDirectory};
    return WhyCommandIsMisread("[AddItem(" + full + ", " + name + ", " + full + ", " + installDirectory + ")]", expected);
}

}  // namespace mkdist
