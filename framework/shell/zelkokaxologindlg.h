#pragma once
// CZelkoKaxoLoginDlg: asks for the password of the maker's web services when the stored login was rejected. The
// user name (the e-mail address) is shown and cannot be changed; OK is enabled only with a password; a link
// opens the web site's password recovery; a check box, in an area that this program keeps collapsed, says
// whether the password is remembered. OK ends the dialog with 1000.

#include "framework/dialogs/pdialog2.h"
#include "framework/values/boundnumber.h"
#include "framework/values/boundvalue.h"

inline constexpr UINT IDD_WEB_LOGIN = 1410;
inline constexpr int IDC_LOGIN_INTRO = 1497;
inline constexpr int IDC_LOGIN_USER = 1498;
inline constexpr int IDC_LOGIN_PASSWORD = 1499;
inline constexpr int IDC_LOGIN_OK = 1000;
inline constexpr int IDC_LOGIN_RECOVER = 1500;
inline constexpr int IDC_LOGIN_AREA = 1501;
inline constexpr int IDC_LOGIN_REMEMBER = 1502;
inline constexpr int kPasswordLimit = 50;

class CZelkoKaxoLoginDlg : public CPDialog2 {
  DECLARE_DYNAMIC(CZelkoKaxoLoginDlg)
 public:
  CZelkoKaxoLoginDlg(const char* baseUrl, CWnd* parent, UINT templateId = IDD_WEB_LOGIN);
  ~CZelkoKaxoLoginDlg() override;

  void SetUser(const char* user) { m_strUser = user; }
  const CString& GetPassword() const { return password_; }
  bool GetRemember() const { return remember_; }

  BOOL OnInitDialog() override;
  LRESULT OnCtrlChanged(WPARAM wParam, LPARAM lParam) override;
  void CloseOK() override;

 protected:
  LRESULT OnLinkCommand(WPARAM wParam, LPARAM lParam);
  // Every keystroke in the password field: OK only with a password.
  void UpdateOk();
  DECLARE_MESSAGE_MAP()

 private:

  CDString m_editPassword;
  CString m_strUser;
  CDInt m_checkRemember;
  CString m_strBaseUrl;
  CString password_;
  bool remember_ = false;
};
