/*
 * Plays the puzzle through the dialog's controls, which hold the state of a round. A new game
 * turns each letter of the drawn word into a key, and that key's window text carries its number.
 * Clicks step the label of a key through its letters, and Enter joins the labels into the guess.
 * The word list must be loaded before a round starts, so a posted command loads it right after the
 * dialog is set up. The timer reads the New Game button to tell whether a round is running.
 */
#include "GameDlg.h"

#include "AboutDlg.h"
#include "Keypad.h"
#include "base/Shell.h"
#include "base/Time.h"
#include "res/GameStrings.h"
#include "ui/input/KeyboardState.h"
#include "ui/windows/WinApp.h"

namespace {

constexpr UINT_PTR kClockTimer = 1;
constexpr UINT kClockPeriodMs = 1000;

std::time_t Now() { return CTime::GetCurrentTime().GetTime(); }

}  // namespace

BEGIN_MESSAGE_MAP(CGameDlg, CDialog)
    ON_BN_CLICKED(IDC_NEW_GAME, OnNewGame)
    ON_COMMAND_RANGE(IDC_FIRST_KEY, IDC_FIRST_KEY + kKeyCount - 1, OnKey)
    ON_BN_CLICKED(IDC_ENTER, OnEnter)
    ON_BN_CLICKED(IDC_GIVE_UP, OnGiveUp)
    ON_BN_CLICKED(IDC_HELP, OnHelp)
    ON_BN_CLICKED(IDC_ABOUT, OnAbout)
    ON_BN_CLICKED(IDC_LOAD, OnLoad)
    ON_WM_TIMER()
    ON_WM_CLOSE()
END_MESSAGE_MAP()

CGameDlg::CGameDlg(CWnd* pParent)
    : CDialog(IDD_GAME, pParent), m_gamesPlayed(0), m_gamesWon(0), m_startTime(Now())
{
}

CGameDlg::~CGameDlg() = default;

BOOL CGameDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow();

    SetClassLong(m_hWnd, GCL_HICON, LoadIcon(nullptr, "ICON"));

    // Until the first game, every key is a blank one, number 0.
    for (int i = 0; i < kKeyCount; ++i) {
        m_keys[i].AutoLoad(IDC_FIRST_KEY + i, this);
        m_keys[i].LoadBitmaps("IDB_0U", "IDB_0D", "IDB_0F", "IDB_0X");
        m_keys[i].SetFaceText(GetKeyFaceText(0));
        m_keys[i].InvalidateRect(nullptr, TRUE);
    }

    SetTimer(kClockTimer, kClockPeriodMs, nullptr);
    // Posted, not sent: the word list loads once the dialog is on the screen.
    PostMessage(WM_COMMAND, IDC_LOAD, 0);
    return TRUE;
}

// Runs once the posted IDC_LOAD command is handled. The dialog takes no input while the list
// loads, and the load button stays disabled afterwards. Load ends the process if the file cannot
// be read or holds no words, so once it returns, GetRandomWord has a word to give.
void CGameDlg::OnLoad()
{
    EnableWindow(FALSE);
    GetDlgItem(IDC_LOAD)->EnableWindow(FALSE);
    m_wordList.Load();
    EnableWindow(TRUE);
}

void CGameDlg::OnNewGame()
{
    m_startTime = Now();
    UpdateScoreboard();
    EnableControls(false, true, true);
    m_wordList.GetRandomWord(m_word);

    for (int i = 0; i < kKeyCount; ++i) {
        CWnd* key = GetDlgItem(IDC_FIRST_KEY + i);
        if (i < m_word.GetLength()) {
            // For the letter K the key number is 4: the button's text becomes "IDB_4", its images
            // "IDB_4U" to "IDB_4X", and its spoken text "5 JKL". OnKey later reads the 4 back from
            // the button's text, so that text must keep ending in the key number.
            const CString face = GetKeyFaceName(GetKeyNumber(m_word[i]));
            m_keys[i].SetFaceText(GetKeyFaceText(GetKeyNumber(m_word[i])));
            key->ShowWindow(SW_SHOW);
            // The question mark is on no key, so the first click shows the key's first letter. It
            // also keeps an unfinished guess from matching a stored word or passing as a valid
            // one.
            SetDlgItemText(IDC_FIRST_LABEL + i, "?");
            key->SetWindowText(face);
            m_keys[i].LoadBitmaps(face + "U", face + "D", face + "F", face + "X");
            key->ShowWindow(SW_SHOW);
            key->InvalidateRect(nullptr, TRUE);
        } else {
            key->ShowWindow(SW_HIDE);
            // OnEnter joins the labels of all keys, so those beyond the word must be empty for the
            // guess to have the word's length.
            SetDlgItemText(IDC_FIRST_LABEL + i, "");
        }
    }
}

void CGameDlg::OnKey(UINT nID)
{
    CString face;
    GetDlgItem(static_cast<int>(nID))->GetWindowText(face);
    // Label ids run parallel to key ids, so a fixed offset leads from a key to its label.
    const int labelId = static_cast<int>(nID) + (IDC_FIRST_LABEL - IDC_FIRST_KEY);
    CString label;
    GetDlgItemText(labelId, label);
    SetDlgItemText(labelId, CString(GetNextKeyLetter(GetKeyNumberFromText(face), label)));
}

// The guess is looked up in the whole list and not compared with m_word, because the same keys can
// spell several words: any stored one wins. A well-formed but unknown word wins only if the player
// vouches for it, and it then joins the list. Anything else is refused, and the round goes on
// uncounted.
void CGameDlg::OnEnter()
{
    CString guess;
    for (int i = 0; i < kKeyCount; ++i) {
        CString letter;
        GetDlgItemText(IDC_FIRST_LABEL + i, letter);
        guess += letter;
    }

    if (m_wordList.Contains(guess)) {
        // Done before the message box opens, so the elapsed time stands still while the box is up.
        EnableControls(true, false, false);
        AfxMessageBox(IDS_SOLVED, MB_OK);
        ++m_gamesPlayed;
        ++m_gamesWon;
        UpdateScoreboard();
    } else if (CWordList::IsValidWord(guess)) {
        EnableControls(true, false, false);
        CString question;
        question.Format(IDS_NOT_IN_DICTIONARY, static_cast<const char*>(guess));
        if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) == IDYES) {
            AfxMessageBox(IDS_SOLVED, MB_OK);
            m_wordList.Add(guess);
            ++m_gamesPlayed;
            ++m_gamesWon;
            UpdateScoreboard();
        } else {
            // The round resumes with its old start time, so the time spent on the question counts
            // as played.
            EnableControls(false, true, true);
        }
    } else {
        CString refusal;
        refusal.Format(IDS_INVALID_WORD, static_cast<const char*>(guess));
        AfxMessageBox(refusal, MB_OK | MB_ICONEXCLAMATION);
    }

    // Also when the button has just been disabled.
    GetDlgItem(IDC_ENTER)->SetFocus();
}

void CGameDlg::OnGiveUp()
{
    EnableControls(true, false, false);
    CString message;
    message.Format(IDS_WORD_WAS, static_cast<const char*>(m_word));
    AfxMessageBox(message, MB_OK | MB_ICONINFORMATION);

    for (int i = 0; i < m_word.GetLength(); ++i) {
        SetDlgItemText(IDC_FIRST_LABEL + i, CString(m_word[i]));
    }
    // A round given up counts as played but not won, which lowers the percentage.
    ++m_gamesPlayed;
    UpdateScoreboard();
}

void CGameDlg::OnHelp()
{
    AfxGetApp()->WinHelp(0, HELP_FINDER);
}

void CGameDlg::OnAbout()
{
    CAboutDlg about(nullptr);
    about.DoModal();
}

void CGameDlg::OnTimer(UINT_PTR nIDEvent)
{
    const CTime now = CTime::GetCurrentTime();
    SetDlgItemText(IDC_CURRENT_TIME, now.Format("%I:%M:%S"));

    // A game is in progress while New Game is disabled.
    if (!GetDlgItem(IDC_NEW_GAME)->IsWindowEnabled()) {
        const CTimeSpan elapsed(now.GetTime() - m_startTime);
        SetDlgItemText(IDC_ELAPSED, elapsed.Format("%H:%M:%S"));
    }
    CDialog::OnTimer(nIDEvent);
}

void CGameDlg::OnClose()
{
    KillTimer(kClockTimer);
    OnOK();
}

// Both closing the window and an accepted cancel end here. The words are saved first, while the
// dialog is still open behind the question, and the base class ends the dialog last.
void CGameDlg::OnOK()
{
    m_wordList.SaveIfModified();
    AfxGetApp()->WinHelp(0, HELP_QUIT);
    CDialog::OnOK();
}

// Leaves the dialog itself open; CGameApp::OnQuitRequest goes on to end the program.
void CGameDlg::EndOnQuitRequest()
{
    m_wordList.SaveWithoutAsking();
    AfxGetApp()->WinHelp(0, HELP_QUIT);
}

void CGameDlg::OnCancel()
{
    // What the dialog receives for the Escape key: while that key is down, or was pressed
    // since the last question, it does nothing, so Escape never ends the game.
    if (GetAsyncKeyState(VK_ESCAPE) & 0x8001) {
        return;
    }
    OnOK();
}

void CGameDlg::UpdateScoreboard()
{
    CString text;
    text.Format("%d", m_gamesPlayed);
    SetDlgItemText(IDC_GAMES_PLAYED, text);
    text.Format("%d", m_gamesWon);
    SetDlgItemText(IDC_GAMES_WON, text);

    // Before the first finished round there is nothing to divide by.
    if (m_gamesPlayed == 0) {
        SetDlgItemText(IDC_PERCENT_WON, "0");
    } else {
        const double percent = static_cast<double>(m_gamesWon) * 100.0 / static_cast<double>(m_gamesPlayed);
        // The cast cuts off the fraction: 2 wins in 3 games show 66, not 67.
        text.Format("%d", static_cast<int>(percent));
        SetDlgItemText(IDC_PERCENT_WON, text);
    }
}

void CGameDlg::EnableControls(bool newGame, bool giveUp, bool play)
{
    GetDlgItem(IDC_NEW_GAME)->EnableWindow(newGame);
    GetDlgItem(IDC_GIVE_UP)->EnableWindow(giveUp);
    GetDlgItem(IDC_ENTER)->EnableWindow(play);
    for (int i = 0; i < kKeyCount; ++i) {
        GetDlgItem(IDC_FIRST_KEY + i)->EnableWindow(play);
    }
}
