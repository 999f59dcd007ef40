#include "SetupDlg.h"

// The installation run: until it is built, Setup does nothing.
void CSetupDlg::OnSetup() {}
