#pragma once
// CBrRrSkapaRad: creates a template row or changes one (dialog 143): its kind, text, the heading it lies under, a
// heading's base-account intervals, a sum row made with a new heading, the asset-side mark of a top-level
// balance-sheet heading. OK first checks the placement, the intervals and, for a new row, that no row has the same
// text; a base account that another row holds already is offered for removal there. Nothing changes on a refusal.

#include "framework/dialogs/pdialog2.h"

class CBrRrMallNodeInfo;
class CBrRrTreeList;
class CBrRrTreeNodePtrList;

inline constexpr UINT IDD_BRRRSKAPARAD = 143;

enum BrRrSkapaRadControl : int {
  IDC_SKAPARAD_HEADING = 1682,
  IDC_SKAPARAD_ACCOUNT = 1691,
  IDC_SKAPARAD_SUM = 1696,
  IDC_SKAPARAD_LINE = 9605,
  IDC_SKAPARAD_BLANK = 1703,
  IDC_SKAPARAD_PAGEBREAK = 2864,
  IDC_SKAPARAD_TEXT_LABEL = 1958,
  IDC_SKAPARAD_TEXT = 1487,
  IDC_SKAPARAD_PLACE_LABEL = 2074,
  IDC_SKAPARAD_PLACE = 2075,
  IDC_SKAPARAD_INTERVALS_LABEL = 2851,
  IDC_SKAPARAD_INTERVALS = 1950,
  IDC_SKAPARAD_MAKE_SUM = 1728,
  IDC_SKAPARAD_ASSET_SIDE = 2860,
  IDC_SKAPARAD_RENAME = 8044,
  IDC_SKAPARAD_RENAME_LABEL1 = 8045,
  IDC_SKAPARAD_RENAME_LABEL2 = 8046,
  IDC_SKAPARAD_CREATE_ACCOUNT = 2742,
  IDC_SKAPARAD_PRINT_PROPERTIES = 2859,
  IDC_SKAPARAD_OK = 1000,
};

class CBrRrSkapaRad : public CPDialog2 {
  DECLARE_DYNAMIC(CBrRrSkapaRad)
 public:
  // The working row: in create mode a fresh row whose looks the new row takes, else the row changed.
  CBrRrSkapaRad(CBrRrTreeList* tree, CBrRrMallNodeInfo* workingRow, bool create, bool balanceSheet,
                CWnd* parent = nullptr);

  BOOL OnInitDialog() override;
  void OnOK() override;
  // Checks, then changes the list; false (and nothing changed) on a refusal.
  bool ApplyRow();
  // The row made in create mode; null otherwise.
  CBrRrMallNodeInfo* GetCreatedRow() const { return created_; }

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  int CheckedKind() const;
  CBrRrMallNodeInfo* ChosenHeading() const;
  CString ItemText(int id) const;
  void UpdateStates();
  bool Refuse(const CString& message, int focusId);
  bool CheckDuplicateBaseAccounts(const CString& typed);

  CBrRrTreeList* tree_;
  CBrRrTreeNodePtrList* list_;
  CBrRrMallNodeInfo* working_;
  CBrRrMallNodeInfo* parentAtOpening_ = nullptr;
  CBrRrMallNodeInfo* created_ = nullptr;
  bool create_;
  bool balanceSheet_;

  DECLARE_MESSAGE_MAP()
};
