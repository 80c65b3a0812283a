#pragma once
// CWelcomeDlg: the first question of a start without a closing to open. It offers the last saved closing as a
// link, a new closing or company, another closing, a backup to restore and a closing sent from another computer,
// and (in a standalone start) asks for the user's signature, which is the current company data's. It ends with
// the id of the choice, or IDCANCEL.

#include "framework/shell/basedialog.h"

inline constexpr UINT IDD_WELCOME = 306;
inline constexpr int IDC_WELCOME_AREA = 8057;
inline constexpr int IDC_WELCOME_LAST = 8097;
inline constexpr int IDC_WELCOME_NEW = 1618;
inline constexpr int IDC_WELCOME_OPEN = 1617;
inline constexpr int IDC_WELCOME_RESTORE = 8096;
inline constexpr int IDC_WELCOME_RECEIVE = 1909;
inline constexpr int IDC_WELCOME_SIGNATURE_LABEL = 2893;
inline constexpr int IDC_WELCOME_SIGNATURE = 2844;
inline constexpr int IDC_WELCOME_HELP = 57670;

class CWelcomeDlg : public CBaseDialog {
  DECLARE_DYNAMIC(CWelcomeDlg)
 public:
  CWelcomeDlg(CWnd* parent = nullptr);

  BOOL OnInitDialog() override;

  // The link's text for the remembered company and closing, shortened to the width (in pixels) in the link's
  // font; the note that there is none when either is empty.
  static CString LastClosingLinkText(HWND measureIn, const CString& company, const CString& closing, int width);

 protected:
  void OnChoice(UINT id);
  void OnReceive() { OnChoice(IDC_WELCOME_RECEIVE); }
  void OnRestore() { OnChoice(IDC_WELCOME_RESTORE); }
  LRESULT OnLinkCommand(WPARAM wParam, LPARAM lParam);
  bool CheckSignature();
  // The width in pixels the last-closing link's text may take.
  int LinkRoom(HWND link);
  // Widens the dialog so that the whole link for the company and closing fits.
  void WidenForLink(HWND link, const CString& company, const CString& closing);
  // Moves the control right and makes it wider by the pixels given.
  void MoveControl(int id, int right, int wider);

  DECLARE_MESSAGE_MAP()
};
