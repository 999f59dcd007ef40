/*
 * Gives RunApplication the arguments and the resources; theApp is constructed before main begins.
 */
#include "DemoApp.h"
#include "DemoResources.h"

CDemoApp theApp;

int main(int argc, char** argv)
{
    return winlite::RunApplication(argc, argv, DemoResources());
}
