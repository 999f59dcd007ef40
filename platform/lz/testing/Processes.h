#pragma once
// Running programs and counting descriptors, for tests.

#include <string>
#include <vector>

namespace winlite::testing {

// Runs a program found on PATH with its arguments and answers its exit status, or -1 when it
// could not run or was killed. Standard input and output are redirected to the host files
// given, when they are not empty.
int RunProgram(const std::vector<std::string>& argv, const std::string& inputPath = {}, const std::string& outputPath = {});

// Whether a program of this name is on PATH.
bool HaveProgram(const std::string& name);

// The number of file descriptors that this process has open.
int OpenDescriptorCount();

}  // namespace winlite::testing
