// Fuzz target of the command parser: any bytes as an execute. The parser either refuses them
// or gives commands whose required values are present; and whatever name it reads comes back
// unchanged from a delete command that quotes it. Built for libFuzzer as progman_parser_fuzz
// (with Clang), and run over the seed corpus by progman's tests.

#include "progman/Commands.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <type_traits>

namespace {

using namespace winlite::progman;

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

bool HasZero(const std::string& value) { return value.find('\0') != std::string::npos; }

// A value without quotes, quoted, reads back as itself.
void RequireQuotedRoundTrip(const std::string& name)
{
    if (name.find('"') != std::string::npos)
        return;
    const auto again = ParseCommands("[DeleteItem(\"" + name + "\")]");
    Require(again && again->size() == 1 && std::get<DeleteItemCommand>(again->front()).name == name);
}

void Check(const Command& command)
{
    std::visit([](const auto& each) {
        using T = std::decay_t<decltype(each)>;
        if constexpr (std::is_same_v<T, AddItemCommand>) {
            Require(!each.commandLine.empty() && !HasZero(each.commandLine) && !HasZero(each.name) && !HasZero(each.folder));
        } else {
            Require(!each.name.empty() && !HasZero(each.name));
            RequireQuotedRoundTrip(each.name);
        }
    }, command);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto commands = ParseCommands(text);
    if (!commands)
        return 0;
    Require(!commands->empty());
    for (const auto& command : *commands)
        Check(command);
    return 0;
}
