/*
 * Installs the help viewer, then runs the game until it ends.
 */
#include "GameApp.h"
#include "help/HelpRequest.h"

int main(int argc, char** argv)
{
    winlite::help::InstallHelpViewer();
    return winlite::RunApplication(argc, argv, GameResources());
}
