#pragma once
// CLockDlg: the page "Lås & Exportera" (page 14003 of the finishing view). The user locks the closing and its
// annual report against changes, starts the exports of a finished closing and the electronic filing, and sees
// beside each action who did it last and when. An annual report never stays locked without its closing: locking
// it locks the closing (with the closing check's question), unlocking the closing unlocks it, and leaving the page
// with only the report locked locks the closing.

#include <functional>

#include "framework/shell/basedialog2.h"

class CBokfData;

inline constexpr UINT IDD_LOCK = 193;
inline constexpr int kLockPageId = 14003;
inline constexpr int kClosingCheckPageId = 14002;

enum LockDlgControl : int {
  IDC_LOCK_CLOSING = 9573,
  IDC_LOCK_REPORT = 9574,
  IDC_LOCK_CLOSING_STAMP = 9575,
  IDC_LOCK_REPORT_STAMP = 9576,
  IDC_LOCK_OTHER_PROGRAMS_STAMP = 9577,
  IDC_LOCK_SIE_STAMP = 9578,
  IDC_LOCK_VOUCHERS_STAMP = 9579,
  IDC_LOCK_AUDIT_STAMP = 9580,
  IDC_LOCK_SEND_STAMP = 9581,
  IDC_LOCK_FILED_STAMP = 1140,
  IDC_LOCK_EXPORT_AREA = 8083,
  IDC_LOCK_EXPORT_ALL = 1005,
  IDC_LOCK_SIE = 8084,
  IDC_LOCK_VOUCHERS = 8085,
  IDC_LOCK_OTHER_PROGRAMS = 2738,
  IDC_LOCK_AUDIT = 1909,
  IDC_LOCK_SEND = 8086,
  IDC_LOCK_FILE = 8113,
  IDC_LOCK_STATUS_AREA = 8088,
  IDC_LOCK_STATUS_LINK = 8089,
};

// Main-window commands the page sends.
inline constexpr UINT kCmdVouchersToProgram = 33041, kCmdVouchersToSie = 33042, kCmdAuditExport = 33044,
                      kCmdOtherProgramsExport = 33067, kCmdSendClosing = 33084, kCmdShowMonitoring = 33088,
                      kCmdClosingCheckPage = 33117;
// The finishing view's refresh, sent each time the view turns active.
inline constexpr UINT kCmdRefreshLockPage = 33132;

// The exports to the audit program and to the tax-return, group-accounts and analysis programs belong to the
// exchange room, which installs them (kind 0 from the export-all button, 1 from the audit button). Without them the
// page sends the main window the menu command of the same export.
struct CLockPageExports {
  std::function<void(int kind)> exportToKortemo;
  std::function<void(int kind)> exportToOtherPrograms;
};
CLockPageExports SetLockPageExports(CLockPageExports exports);

class CLockDlg : public CBaseDialog2 {
  DECLARE_DYNAMIC(CLockDlg)
 public:
  explicit CLockDlg(CWnd* parent = nullptr);
  ~CLockDlg() override;

  BOOL OnInitDialog() override;
  // The two lock boxes change only while the program may write the closing; the other controls always.
  LRESULT OnCtrlQueryChange(WPARAM wParam, LPARAM lParam) override;
  // A changed lock box is applied; control 0 only refreshes the stamps.
  LRESULT OnCtrlCommitted(WPARAM wParam, LPARAM lParam) override;
  void CloseOK() override;
  BOOL IsControlEnabled(int id) override;
  // The view asks before the page is left: the leave rule of the locks; the page may always be left.
  int ValidatePage() override;
  void RefreshPage();
  // Locks the closing after the closing check's question when the setting asks for it, and on a bureau start
  // offers the client status "Färdigställd". False when the page was left for the closing check.
  bool LockClosing();

 private:
  void OnExportAll();
  void OnExportToOtherPrograms();
  void OnExportVouchersToSie();
  void OnExportVouchersToProgram();
  void OnExportToKortemo();
  void OnSendClosing();
  void OnFileAnnualReport();
  void OnUpdateFileAnnualReport(CCmdUI* ui);
  LRESULT OnStatusLink(WPARAM wParam, LPARAM lParam);
  void OnRefreshCommand();
  void ApplyClosingBox(CBokfData& closing);
  bool ApplyReportBox(CBokfData& closing);
  void RefreshStamps();
  void SetStamp(int id, const char* format, const CString& by, const CString& date);
  // Sends the main window a command and shows the page anew with its stamps.
  void RunFrameCommand(UINT command);

  int closingLockedAtStart_ = 0;
  int reportLockedAtStart_ = 0;

  DECLARE_MESSAGE_MAP()
};

// After a filing the user agreed to lock: the closing (unless it is locked already, keeping its stamp) and the
// annual report, each stamped with the day and the signature; the closing is marked modified.
void LockAfterFiling(CBokfData& closing, const CString& today, const CString& signature);
// The page maker of the lock page on the finishing view; called once at start-up.
void InstallLockPage();
