// Writes the programs' icons, dialwd.ico, setup.ico and question.ico, into the folder given.
#include "Generator.h"
#include "Icons.h"

int main(int argc, char** argv) {
    const auto folder = generator::OutputFolder(argc, argv);
    if (!folder) return 2;
    const bool written = generator::WriteFile(*folder / "dialwd.ico", winlite::paint::EncodeIco4(icons::DrawPhoneIcon())) &&
                         generator::WriteFile(*folder / "setup.ico", winlite::paint::EncodeIco4(icons::DrawSetupIcon())) &&
                         generator::WriteFile(*folder / "question.ico", winlite::paint::EncodeIco4(icons::DrawQuestionIcon()));
    return written ? 0 : 1;
}
