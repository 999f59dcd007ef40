/*
 * Starts the installer and passes RunApplication's result back as the exit code.
 */
#include "SetupApp.h"

int main(int argc, char** argv)
{
    return winlite::RunApplication(argc, argv, SetupResources());
}
