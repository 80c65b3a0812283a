#pragma once
// NQCommSelectCompanyDlg: the choice of the customer on the maker's portal that the customer page "Min sida"
// belongs to, among several under one organisation number. The chooser lists organisation number and name of
// every line, filtered by what is typed; the choice is the line's index, so equal names stay apart. OK asks for
// confirmation, as the choice cannot be changed later, and ends the dialog with 1000.

#include <vector>

#include "framework/dialogs/pdialog2.h"
#include "framework/gridwindows/dialogcombo.h"

inline constexpr UINT IDD_SELECT_COMPANY = 1411;
inline constexpr int IDC_SELECT_PROMPT = 1450;
inline constexpr int IDC_SELECT_COMPANY = 1488;
inline constexpr int IDC_SELECT_OK = 1000;
inline constexpr UINT IDS_NO_COMPANY_CHOSEN = 1847;
inline constexpr UINT IDS_COMPANY_COLUMNS = 1848;

class NQCommSelectCompanyDlg : public CPDialog2 {
  DECLARE_DYNAMIC(NQCommSelectCompanyDlg)
 public:
  // lines: "name\torganisation number", in the order of the service's answer.
  NQCommSelectCompanyDlg(const std::vector<CString>& lines, CWnd* parent);
  ~NQCommSelectCompanyDlg() override;

  // The index of the chosen line; 0 when none was chosen.
  int GetSelection();

  BOOL OnInitDialog() override;
  LRESULT OnCtrlChanged(WPARAM wParam, LPARAM lParam) override;
  void CloseOK() override;
  void FillComboDialogList(int id, CPComboDialogList* list, const char* typedText, bool notTyped) override;
  void GetComboDialogHeader(CString& header, int id) override;
  // The chooser shows the whole row, organisation number " - " name.
  int GetComboDisplayColumn(int id) override;
  const ColumnDef* GetComboDialogColumns(int id) override;

  CString m_strUser;

  CPDialogCombo& GetChooser() { return m_comboCompany; }

 protected:
  DECLARE_MESSAGE_MAP()

 private:
  CString ChosenKey();

  CPDialogCombo m_comboCompany;
  std::vector<CString> m_arrCompanies;
};
