#pragma once
// A service that stands above the windowing layer and runs beside a program on it (the
// automation server, the accessibility bridge). It installs itself from a static initialiser
// of its own library, so the layer never names it: RunApplication starts each once the
// display is up, before InitInstance, and they stop when the program ends, by its last loop
// or by ExitProcess.

namespace winlite {

struct ProgramExtension {
    void (*start)() = nullptr;
    void (*stop)() = nullptr;
};

// Several extensions may be installed (a few at most); answers true, for use in a static
// initialiser.
bool InstallProgramExtension(ProgramExtension extension);

// Called by the layer. Each does nothing without extensions; stopping twice is harmless.
// Extensions stop in the reverse order they started.
void StartProgramExtension();
void StopProgramExtension();

}  // namespace winlite
