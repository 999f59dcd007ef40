#pragma once
// The game's one main window: the keypad puzzle, the scoreboard and the clock.

#include "WordList.h"
#include "base/CString.h"
#include "res/Dialogs.h"
#include "ui/controls/BitmapButton.h"
#include "ui/dialogs/Dialog.h"

#include <cstdint>
#include <ctime>

class CGameDlg : public CDialog {
public:
    explicit CGameDlg(CWnd* pParent = nullptr);
    ~CGameDlg() override;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    // A quit request from the system, in any state of the game: the words the player added
    // are saved without the question (nobody is there to answer it) and the help viewer is
    // told to close, as on the game's own exit.
    void EndOnQuitRequest();

protected:
    void OnNewGame();
    void OnKey(UINT nID);
    void OnEnter();
    void OnGiveUp();
    void OnHelp();
    void OnAbout();
    void OnLoad();
    void OnTimer(UINT_PTR nIDEvent);
    void OnClose();

    DECLARE_MESSAGE_MAP()

private:
    void UpdateScoreboard();
    // The state of a game is the state of its controls: (false, true, true) while playing,
    // (true, false, false) when a game is finished.
    void EnableControls(bool newGame, bool giveUp, bool play);

    CBitmapButton m_keys[kKeyCount];
    CWordList m_wordList;
    CString m_word;
    std::int32_t m_gamesPlayed;
    std::int32_t m_gamesWon;
    std::time_t m_startTime;
};
