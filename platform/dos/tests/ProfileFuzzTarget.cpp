// Fuzz target of the profile reader: any bytes as a profile file, asked for a few names, some
// of them taken from the bytes. A value found lies within the text on one line, trimmed; the
// names match in any case; a section before it or a duplicate after it changes nothing, and a
// key that was missing is found once it is added; the text's index finds what a walk finds. Built for libFuzzer as profile_fuzz (with
// Clang), and run over random files by the dos tests.

#include "base/Ansi.h"
#include "base/Ascii.h"
#include "dos/Profile.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

using winlite::dos::FindProfileValue;

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

std::string Upper(std::string text)
{
    AnsiUpper(text.data());
    return text;
}

// The name of the first section and the first key name in the text, as far as they go.
std::vector<std::string> NamesIn(std::string_view text)
{
    std::vector<std::string> names;
    if (const auto open = text.find('['); open != std::string_view::npos) {
        const auto close = text.find(']', open);
        if (close != std::string_view::npos)
            names.emplace_back(text.substr(open + 1, close - open - 1));
    }
    if (const auto equals = text.find('='); equals != std::string_view::npos) {
        const auto lineStart = text.rfind('\n', equals);
        names.emplace_back(text.substr(lineStart == std::string_view::npos ? 0 : lineStart + 1,
                                       equals - (lineStart == std::string_view::npos ? 0 : lineStart + 1)));
    }
    for (auto& name : names) {
        while (!name.empty() && winlite::IsTrimmedSpace(name.front()))
            name.erase(name.begin());
        while (!name.empty() && winlite::IsTrimmedSpace(name.back()))
            name.pop_back();
    }
    return names;
}

void CheckOne(const std::string& text, const std::string& section, const std::string& key)
{
    if (section.find_first_of("]\n") != std::string::npos || key.find_first_of("=\n") != std::string::npos)
        return;
    const auto value = FindProfileValue(text, section, key);
    if (value) {
        Require(value->data() >= text.data() && value->data() + value->size() <= text.data() + text.size());
        Require(value->find('\n') == std::string_view::npos);
        Require(value->empty() || (!winlite::IsTrimmedSpace(value->front()) && !winlite::IsTrimmedSpace(value->back())));
    }
    const auto upper = FindProfileValue(text, Upper(section), Upper(key));
    Require(upper.has_value() == value.has_value() && (!value || *upper == *value));

    const std::string before = "[" + section + "\x01]\n" + key + "=before\n" + text;  // another section
    const auto withSectionBefore = FindProfileValue(before, section, key);
    Require(withSectionBefore.has_value() == value.has_value() && (!value || *withSectionBefore == *value));

    const std::string after = text + "\n[" + section + "]\n" + key + "=after\n";
    const auto withDuplicateAfter = FindProfileValue(after, section, key);
    if (value)
        Require(withDuplicateAfter && *withDuplicateAfter == *value);
    else if (!key.empty() && key.front() != ';' && key.front() != '[')
        Require(withDuplicateAfter && *withDuplicateAfter == "after");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> names = NamesIn(text);
    names.insert(names.end(), {"Setup", "Caption", ""});
    const winlite::dos::ProfileIndex index(text);
    for (const auto& section : names) {
        for (const auto& key : names) {
            CheckOne(text, section, key);
            // The index of the text finds what a walk through it finds.
            const auto walked = FindProfileValue(text, section, key);
            const auto indexed = index.Find(section, key);
            Require(walked.has_value() == indexed.has_value() && (!walked || *walked == *indexed));
        }
    }
    return 0;
}
