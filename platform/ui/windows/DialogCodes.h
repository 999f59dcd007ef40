#pragma once
// What a control is to the dialog manager, as CWnd::GetDlgCode answers it: the keys it keeps
// for itself and the part it plays in Enter, the arrow keys and mnemonics. The dialog manager
// decides by these alone, so a new control behaves right by answering them.

#include "base/Types.h"

inline constexpr UINT DLGC_WANTARROWS = 0x0001;       // the arrow keys reach the control
inline constexpr UINT DLGC_WANTTAB = 0x0002;          // Tab and Shift+Tab reach the control
inline constexpr UINT DLGC_WANTMESSAGE = 0x0004;      // the key asked about reaches the control
inline constexpr UINT DLGC_HASSETSEL = 0x0008;        // moving into it by the keyboard selects its text
inline constexpr UINT DLGC_DEFPUSHBUTTON = 0x0010;    // a push button wearing the default border
inline constexpr UINT DLGC_UNDEFPUSHBUTTON = 0x0020;  // a push button without it
inline constexpr UINT DLGC_STATIC = 0x0100;  // a label: its mnemonic hands the focus to the next tab stop
inline constexpr UINT DLGC_BUTTON = 0x2000;  // a button: its mnemonic clicks it, arrows move within its group

inline constexpr UINT DLGC_PUSHBUTTON = DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON;
