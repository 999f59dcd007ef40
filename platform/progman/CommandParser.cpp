#include "progman/Commands.h"

#include "base/Ascii.h"

#include <algorithm>
#include <charconv>

namespace winlite::progman {
namespace {

// One argument as it stands in the execute's text.
struct Argument {
    std::size_t begin = 0;  // the argument's text without the spaces around it
    std::size_t end = 0;
    std::string value;      // that text, or what lies between its quotes
};

struct RawCommand {
    std::string_view name;
    std::vector<Argument> arguments;
};

bool IsSpace(char ch) { return IsTrimmedSpace(ch); }
bool IsLetter(char ch) { return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z'); }

std::size_t SkipSpaces(std::string_view text, std::size_t at)
{
    while (at < text.size() && IsSpace(text[at]))
        ++at;
    return at;
}

// Whether the ')' at `at` closes its command: then a ']' follows and after it the text ends or
// the next command begins. Sets `after` past the ']'.
bool ClosesCommand(std::string_view text, std::size_t at, std::size_t& after)
{
    std::size_t next = SkipSpaces(text, at + 1);
    if (next >= text.size() || text[next] != ']')
        return false;
    const std::size_t following = SkipSpaces(text, next + 1);
    if (following < text.size() && text[following] != '[')
        return false;
    after = next + 1;
    return true;
}

// Finds the quote that ends a quoted argument opened at a given quote: the next one followed
// by a comma or by a ')' that closes the command. The last answer serves every later opening
// quote before it, so a text full of quotes is still read in one pass.
class ClosingQuoteFinder {
public:
    explicit ClosingQuoteFinder(std::string_view text) : m_text(text) {}

    std::size_t After(std::size_t open)
    {
        if (m_searchedFrom != npos && open >= m_searchedFrom && (m_found == npos || open < m_found))
            return m_found;
        m_searchedFrom = open + 1;
        m_found = npos;
        for (std::size_t quote = m_text.find('"', open + 1); quote != npos; quote = m_text.find('"', quote + 1)) {
            const std::size_t next = SkipSpaces(m_text, quote + 1);
            std::size_t after = 0;
            if (next < m_text.size() && (m_text[next] == ',' || (m_text[next] == ')' && ClosesCommand(m_text, next, after)))) {
                m_found = quote;
                break;
            }
        }
        return m_found;
    }

private:
    static constexpr std::size_t npos = std::string_view::npos;
    std::string_view m_text;
    std::size_t m_searchedFrom = npos;
    std::size_t m_found = npos;
};

Argument MakeArgument(std::string_view text, std::size_t begin, std::size_t end, std::size_t quoteOpen, std::size_t quoteClose)
{
    while (begin < end && IsSpace(text[begin]))
        ++begin;
    while (end > begin && IsSpace(text[end - 1]))
        --end;
    Argument argument{begin, end, {}};
    if (quoteOpen == begin && quoteClose + 1 == end)
        argument.value = text.substr(quoteOpen + 1, quoteClose - quoteOpen - 1);
    else
        argument.value = text.substr(begin, end - begin);
    return argument;
}

// The arguments from `at` (just past the '(') to the ')' that closes the command; `at` ends
// past the command's ']'.
std::optional<std::vector<Argument>> ReadArguments(std::string_view text, std::size_t& at, ClosingQuoteFinder& quotes)
{
    std::vector<Argument> arguments;
    std::size_t begin = at;
    std::size_t pos = at;
    std::size_t quoteOpen = std::string_view::npos;
    std::size_t quoteClose = std::string_view::npos;
    auto startArgument = [&](std::size_t from) {
        begin = pos = from;
        quoteOpen = quoteClose = std::string_view::npos;
        const std::size_t first = SkipSpaces(text, from);
        if (first < text.size() && text[first] == '"') {
            if (const std::size_t close = quotes.After(first); close != std::string_view::npos) {
                quoteOpen = first;
                quoteClose = close;
                pos = close + 1;
            }
        }
    };
    startArgument(at);
    while (pos < text.size()) {
        std::size_t after = 0;
        if (text[pos] == ',') {
            arguments.push_back(MakeArgument(text, begin, pos, quoteOpen, quoteClose));
            startArgument(pos + 1);
            continue;
        }
        if (text[pos] == ')' && ClosesCommand(text, pos, after)) {
            arguments.push_back(MakeArgument(text, begin, pos, quoteOpen, quoteClose));
            at = after;
            return arguments;
        }
        ++pos;
    }
    return std::nullopt;
}

// One bracketed command from `at`, which ends past it.
std::optional<RawCommand> ReadCommand(std::string_view text, std::size_t& at, ClosingQuoteFinder& quotes)
{
    if (text[at] != '[')
        return std::nullopt;
    std::size_t pos = SkipSpaces(text, at + 1);
    const std::size_t nameBegin = pos;
    while (pos < text.size() && IsLetter(text[pos]))
        ++pos;
    RawCommand command{text.substr(nameBegin, pos - nameBegin), {}};
    pos = SkipSpaces(text, pos);
    if (command.name.empty() || pos >= text.size())
        return std::nullopt;
    if (text[pos] == ']') {
        at = pos + 1;
        return command;
    }
    if (text[pos] != '(')
        return std::nullopt;
    at = pos + 1;
    auto arguments = ReadArguments(text, at, quotes);
    if (!arguments)
        return std::nullopt;
    command.arguments = std::move(*arguments);
    return command;
}

std::optional<int> ParseNumber(std::string_view text)
{
    if (!text.empty() && text[0] == '+')
        text.remove_prefix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

class CommandBuilder {
public:
    static constexpr std::size_t kMaxCommandLineParts = 16;

    CommandBuilder(std::string_view text, const std::vector<Argument>& arguments) : m_text(text), m_args(arguments) {}

    std::optional<Command> Build(std::string_view name) const
    {
        if (EqualIgnoringCase(name, "CreateGroup"))
            return CreateGroup();
        if (EqualIgnoringCase(name, "ShowGroup"))
            return ShowGroup();
        if (EqualIgnoringCase(name, "DeleteItem"))
            return DeleteItem();
        if (EqualIgnoringCase(name, "AddItem"))
            return AddItem();
        return std::nullopt;
    }

private:
    std::size_t Count() const { return m_args.size(); }

    // Arguments [from, to) as one value: a single argument's value, or the text of several,
    // commas included.
    std::string Joined(std::size_t from, std::size_t to) const
    {
        if (from >= to)
            return {};
        if (to - from == 1)
            return m_args[from].value;
        return std::string(m_text.substr(m_args[from].begin, m_args[to - 1].end - m_args[from].begin));
    }

    std::optional<Command> CreateGroup() const
    {
        const std::size_t nameEnd = Count() > 1 ? Count() - 1 : Count();
        CreateGroupCommand command{Joined(0, nameEnd), Count() > 1 ? m_args.back().value : std::string()};
        if (command.name.empty())
            return std::nullopt;
        return command;
    }

    std::optional<Command> ShowGroup() const
    {
        if (Count() < 2)
            return std::nullopt;
        const auto show = ParseNumber(m_args.back().value);
        ShowGroupCommand command{Joined(0, Count() - 1), show.value_or(0)};
        if (!show || command.name.empty())
            return std::nullopt;
        return command;
    }

    std::optional<Command> DeleteItem() const
    {
        DeleteItemCommand command{Joined(0, Count())};
        if (command.name.empty())
            return std::nullopt;
        return command;
    }

    // Where the command line, the arguments [0, length), appears again: the start of the
    // latest such repetition after at least one argument, or 0.
    std::size_t Repetition(std::size_t length) const
    {
        for (std::size_t start = Count() - length; start > length; --start) {
            bool same = true;
            for (std::size_t i = 0; i < length && same; ++i)
                same = m_args[i].value == m_args[start + i].value;
            if (same)
                return start;
        }
        return 0;
    }

    std::optional<Command> AddItem() const
    {
        if (Count() == 0 || m_args[0].value.empty())
            return std::nullopt;
        AddItemCommand command;
        std::size_t rest = 3;
        command.commandLine = m_args[0].value;
        command.name = Joined(1, std::min<std::size_t>(2, Count()));
        command.iconPath = Joined(2, std::min<std::size_t>(3, Count()));
        // The longest command line that appears twice wins, and its latest repetition. A command
        // line is taken to hold fewer than kMaxCommandLineParts commas, which keeps this short.
        for (std::size_t length = std::min(Count() / 2, kMaxCommandLineParts); length >= 1; --length) {
            if (const std::size_t again = Repetition(length)) {
                command.commandLine = Joined(0, length);
                command.name = Joined(length, again);
                command.iconPath = command.commandLine;
                rest = again + length;
                break;
            }
        }
        if (rest >= Count())
            return command;

        const std::string& fourth = m_args[rest].value;
        const auto index = ParseNumber(fourth);
        if (!index && !fourth.empty()) {
            command.folder = Joined(rest, Count());
            return command;
        }
        command.iconIndex = index.value_or(0);
        // Then the position (two numbers, unused here), the folder, the hot key and whether
        // to start minimised.
        if (rest + 3 < Count())
            command.folder = m_args[rest + 3].value;
        return command;
    }

    std::string_view m_text;
    const std::vector<Argument>& m_args;
};

}  // namespace

std::optional<std::vector<Command>> ParseCommands(std::string_view text)
{
    text = text.substr(0, text.find('\0'));
    std::vector<Command> commands;
    ClosingQuoteFinder quotes(text);
    for (std::size_t at = SkipSpaces(text, 0); at < text.size(); at = SkipSpaces(text, at)) {
        const auto raw = ReadCommand(text, at, quotes);
        if (!raw)
            return std::nullopt;
        auto command = CommandBuilder(text, raw->arguments).Build(raw->name);
        if (!command)
            return std::nullopt;
        commands.push_back(std::move(*command));
    }
    if (commands.empty())
        return std::nullopt;
    return commands;
}

}  // namespace winlite::progman
