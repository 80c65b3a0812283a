#pragma once
// "Skicka fjolmar...": a closing packed into a transfer file by the data-exchange component. The open closing is
// saved and closed first, the user chooses the closing in CSkickaFjolmarDlg, and in a standalone start the chosen
// closing is opened once (which converts an older file) and closed again, so that the component packs current
// files. Only after the component reported success is the sent closing stamped with the date and the sender; it
// passes the company type of the company it belongs to. The closing open before is opened again.

#include <vector>

#include "framework/shell/basedialog.h"
#include "framework/values/boundnumber.h"
#include "platform/base/cstring.h"

inline constexpr UINT IDD_SEND_STANDALONE = 207;
inline constexpr UINT IDD_SEND_BUREAU = 213;
inline constexpr int IDC_SEND_TO_FILE = 2896;
inline constexpr int IDC_SEND_TO_EMAIL = 1634;
inline constexpr int IDC_SEND_COMPANY = 2502;
inline constexpr int IDC_SEND_CLOSINGS = 2899;
inline constexpr int IDC_SEND_SEND = 1000;
inline constexpr int IDC_SEND_HELP = 57670;

class CWnd;

class CSkickaFjolmarDlg : public CBaseDialog {
  DECLARE_DYNAMIC(CSkickaFjolmarDlg)
 public:
  explicit CSkickaFjolmarDlg(UINT templateId, CWnd* parent = nullptr);

  BOOL OnInitDialog() override;
  void CloseOK() override;
  void OnOK() override { CloseOK(); }

  // In: the data folder (the company's in a bureau start).
  CString dataFolder;
  // The destination: IDC_SEND_TO_FILE or IDC_SEND_TO_EMAIL.
  CDInt destination;
  // Out after IDOK: the closing folder's name; in a standalone start also the company's folder name and name.
  CString chosenClosing;
  CString chosenCompanyFolder;
  CString chosenCompanyName;

 protected:
  bool Standalone() const { return templateId_ == IDD_SEND_STANDALONE; }
  int SelectedCompany() const;
  void SelectLastOpened();
  // The company combo shows another company's closings; Skicka follows the closing list's selection.
  void OnCompanyCommitted();
  void UpdateSend();

  DECLARE_MESSAGE_MAP()

 private:
  UINT templateId_;
  std::vector<CString> folders_;
  std::vector<CString> names_;
  int shownCompany_ = -1;
};

inline constexpr unsigned kCmdSendClosing = 33084;
void OnSendClosing(CWnd* parent);
