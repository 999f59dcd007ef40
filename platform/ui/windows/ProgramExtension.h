#pragma once
// A service that stands above the windowing layer and runs beside a program on it (the
// automation server). It installs itself from a static initialiser of its own library, so
// the layer never names it: RunApplication starts it once the display is up, before
// InitInstance, and it stops when the program ends, by its last loop or by ExitProcess.

namespace winlite {

struct ProgramExtension {
    void (*start)() = nullptr;
    void (*stop)() = nullptr;
};

// One extension at a time; answers true, for use in a static initialiser.
bool InstallProgramExtension(ProgramExtension extension);

// Called by the layer. Each does nothing without an extension; stopping twice is harmless.
void StartProgramExtension();
void StopProgramExtension();

}  // namespace winlite
