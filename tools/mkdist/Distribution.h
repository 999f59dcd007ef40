#pragma once
// A distribution folder: the compressed files, the setup program and the SETUP.INI that
// lists them.

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace mkdist {

struct DistributionPlan {
    std::string outDir;
    std::vector<std::string> files;  // in the order that SETUP.INI lists them
    std::string setupProgram;
    std::optional<std::string> templateIni;  // a SETUP.INI whose other values are taken
    std::vector<std::pair<std::string, std::string>> setupValues;  // [Setup] keys and checked values
    std::optional<std::pair<std::string, std::string>> group;    // [Group] Name and Path
    std::vector<std::pair<std::string, std::string>> items;      // [Items] command lines and names
};

class DistributionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The name of a file once compressed: its last character replaced by '_'.
std::string CompressedName(std::string_view name);

// Makes the distribution folder, creating it when missing, and answers the notes for the user
// (a file stored plain, what the installer will miss). Raises DistributionError with a message
// for the user when it cannot; then nothing of this run is left in the folder. No input is
// ever written over.
std::vector<std::string> MakeDistribution(const DistributionPlan& plan);

}  // namespace mkdist
