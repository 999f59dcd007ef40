#pragma once
// The command language of the service "PROGMAN": the commands of one execute request.
//
// An execute holds one or more commands in square brackets, each a name and its arguments in
// parentheses, separated by commas: "[CreateGroup(Tools, tools.grp)][ShowGroup(Tools, 1)]".
// Names are compared without regard to case; spaces around an argument are not part of it.
// An argument that starts with a double quote runs to the quote that ends it (the next one
// followed by a comma or the closing parenthesis) and may hold commas, parentheses and
// brackets; any other quote is an ordinary character.
//
// Clients also send values unquoted and unchanged, so the reader is lenient where it can be:
// - the name of CreateGroup and ShowGroup is everything before their last argument, and the
//   name of DeleteItem is all of its arguments, commas included;
// - when the command line of an AddItem appears again later as a whole argument (as the icon
//   path), everything between the two is the item's name, commas included;
// - a fourth AddItem argument that is not a number is the item's working folder, and then
//   everything after the icon path is that folder.

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace winlite::progman {

// Creates the group, or makes it the current group when it exists (its items stay).
struct CreateGroupCommand {
    std::string name;
    std::string path;  // the group's file on the old system; kept, not used
    friend bool operator==(const CreateGroupCommand&, const CreateGroupCommand&) = default;
};

// Makes the group the current one.
struct ShowGroupCommand {
    std::string name;
    int showCommand = 0;
    friend bool operator==(const ShowGroupCommand&, const ShowGroupCommand&) = default;
};

// Removes the item of that name from the current group.
struct DeleteItemCommand {
    std::string name;
    friend bool operator==(const DeleteItemCommand&, const DeleteItemCommand&) = default;
};

// Adds an item to the current group.
struct AddItemCommand {
    std::string commandLine;  // a DOS command line: the program, then its arguments
    std::string name;         // empty: named after the program
    std::string iconPath;     // empty: the program carries the icon
    int iconIndex = 0;
    std::string folder;       // the working folder; empty: the program's folder
    friend bool operator==(const AddItemCommand&, const AddItemCommand&) = default;
};

using Command = std::variant<CreateGroupCommand, ShowGroupCommand, DeleteItemCommand, AddItemCommand>;

// The commands of one execute's text, read up to its first zero byte; nothing when the text
// holds no command or any command is malformed (an unknown name, a missing bracket or
// parenthesis, a missing or empty required argument, a show command that is not a number).
std::optional<std::vector<Command>> ParseCommands(std::string_view text);

}  // namespace winlite::progman
