#include "help/viewer/HelpViewerApp.h"
#include "help/viewer/HelpViewerDlg.h"

#include <cstdio>

namespace {
CHelpViewerApp theApp;
const DialogTemplate kTemplates[] = {kHelpTopicsTemplate};
}  // namespace

int main(int argc, char** argv)
{
    const auto options = ParseHelpViewerArguments(argc, argv);
    if (!options) {
        std::fprintf(stderr, "usage: winlite-help [--command N] [--data N] [--owner X,Y,W,H] [--caption TEXT] FILE\n");
        return 2;
    }
    // A request to close a viewer that is not running has nothing to show.
    if (options->command == HELP_QUIT)
        return 0;
    theApp.m_options = *options;
    return winlite::RunApplication(argc, argv, {{}, {}, kTemplates});
}
