#pragma once
// Whether the installer reads a name or value back as mkdist writes it into SETUP.INI. Each
// check answers the reason for the user when it would not, and nothing when it would.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace mkdist {

using Reason = std::optional<std::string>;

// A SETUP.INI value given as UTF-8 (a caption, a text, an item's name): one line of
// Windows-1252 characters, no control character, no white space at its ends (the profile
// reader trims it), at most 1024 characters (the installer cuts longer ones).
Reason WhyValueIsMisread(std::string_view utf8);

// A file's host name: a value, and a name that the installer's DOS layer can create.
Reason WhyFileNameIsMisread(std::string_view utf8);

// A DefaultDirectory: a relative path below a drive's root as the directory dialog takes it.
Reason WhyDirectoryIsMisread(std::string_view utf8);

// The group and items of a SETUP.INI, in Windows-1252, as the installer sends them to Program
// Manager: each command that setup builds for them is read with progman's own parser, and a
// value that does not come back as written is refused. `installDirectory` stands for the
// folder the user picks (a DOS path).
Reason WhyGroupIsMisread(const std::string& name, const std::string& path);
Reason WhyItemIsMisread(const std::string& commandLine, const std::string& name, const std::string& installDirectory);

}  // namespace mkdist
