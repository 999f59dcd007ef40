#pragma once
// The demo program: runs the demo dialog and, when it ends with OK, prints what was entered.

#include "ui/windows/WinApp.h"

class CDemoApp : public CWinApp {
public:
    BOOL InitInstance() override;
};
