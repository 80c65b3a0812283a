#pragma once
// The print-selection dialog of the preview: all pages, the current page or a range of pages, the number of
// copies (1 to 20) and odd, even or all pages. It ends with OK for printing, or with the PDF or mail command.

#include "framework/controls/pcombo.h"
#include "framework/controls/pedit.h"
#include "framework/controls/pradio.h"
#include "framework/dialogs/pdialog2.h"
#include "framework/print/printinfo.h"

inline constexpr UINT IDD_PRINT_SELECTION = 814;
inline constexpr UINT IDD_PRINT_SELECTION_PLAIN = 701;
inline constexpr int IDC_SEL_ALL = 7000;
inline constexpr int IDC_SEL_CURRENT = 7001;
inline constexpr int IDC_SEL_RANGE = 7002;
inline constexpr int IDC_SEL_FIRST = 7003;
inline constexpr int IDC_SEL_LAST = 7004;
inline constexpr int IDC_SEL_COPIES = 7005;
inline constexpr int IDC_SEL_PARITY = 7006;
inline constexpr int IDC_SEL_PRINT = 1000;
inline constexpr int IDC_PREVIEW_PDF = 9602;
inline constexpr int IDC_PREVIEW_MAIL = 1634;
inline constexpr int kMaxCopies = 20;

class CPreviewSelBaseDlg : public CPDialog2 {
  DECLARE_DYNAMIC(CPreviewSelBaseDlg)
 public:
  explicit CPreviewSelBaseDlg(UINT templateId, CWnd* parent = nullptr);

  void InitSelection(int pdfId, int mailId, int allId, int currentId, int rangeId, int firstId, int lastId,
                     int copiesId, int parityId, UINT parityStringId);
  // The selection as the dialog showed it when it ended (or as it shows it now).
  CPageSelection GetSelection();
  void SetCurrentPage(int page) { currentPage_ = page; }  // 1-based; -1 unknown
  void SetCopiesText(const char* text) { copiesText_ = text; }

  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT OnCtrlCommitted(WPARAM wParam, LPARAM lParam) override;
  LRESULT OnCtrlChanged(WPARAM wParam, LPARAM lParam) override;
  LRESULT OnCtrlSpin(WPARAM wParam, LPARAM lParam) override;
  void OnDestroy() override;

 private:
  void CheckCopies();
  void SelectRadioForRange();
  CPageSelection ReadSelection();

  CPRadio range_;
  CPEdit first_;
  CPEdit last_;
  CPEdit copies_;
  CPCombo parity_;
  int pdfId_ = -1;
  int mailId_ = -1;
  int allId_ = -1;
  int currentId_ = -1;
  int rangeId_ = -1;
  UINT parityStringId_ = 0;
  int currentPage_ = -1;
  CString copiesText_ = "1";
  bool ended_ = false;
  CPageSelection endedSelection_;
};

// The print centre's and the preview's selection dialog.
class CPrintSelectionDlg : public CPreviewSelBaseDlg {
  DECLARE_DYNAMIC(CPrintSelectionDlg)
 public:
  explicit CPrintSelectionDlg(CWnd* parent = nullptr, UINT templateId = IDD_PRINT_SELECTION)
      : CPreviewSelBaseDlg(templateId, parent) {}
  BOOL OnInitDialog() override;
};
