/*
 * Fills name and mnemonic from the text, which keeps its marks: "&Save" is named "Save".
 */
#include "ui/windows/ControlDescription.h"

#include "paint/Text.h"

namespace winlite {

void NameByMnemonic(ControlDescription& description)
{
    description.name = paint::ParseMnemonic(description.text.View()).text.c_str();
    description.mnemonic = paint::MnemonicLetter(description.text.View());
}

}  // namespace winlite
