// Writes the 36 key-face bitmaps IDB_0U.bmp ... IDB_8X.bmp into the folder given.
#include "Generator.h"
#include "KeyFaces.h"

int main(int argc, char** argv) {
    const auto folder = generator::OutputFolder(argc, argv);
    if (!folder) return 2;
    for (const keyfaces::NamedFace& face : keyfaces::AllKeyFaces()) {
        if (!generator::WriteFile(*folder / (face.name + ".bmp"), winlite::paint::EncodeBmp4(face.image))) return 1;
    }
    return 0;
}
