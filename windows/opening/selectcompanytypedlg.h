#pragma once
// CSelectCompanyTypeDlg: asks for the company type (the legal form that decides which tax-form codes apply) of a
// company and writes the company's keyword file with its name and the chosen type. In guide mode it is a page of
// the new-closing guide ("&Nästa >>"); otherwise the loader asks it for a company without a type ("&OK").

#include "framework/dialogs/infotext.h"
#include "framework/shell/basedialog.h"
#include "framework/values/boundnumber.h"

inline constexpr UINT IDD_SELECT_COMPANY_TYPE = 326;
inline constexpr int IDC_TYPE_LIMITED = 1679;
inline constexpr int IDC_TYPE_ASSOCIATION = 1683;
inline constexpr int IDC_TYPE_PARTNERSHIP = 8114;
inline constexpr int IDC_TYPE_SOLE_TRADER = 8115;
inline constexpr int IDC_TYPE_ORGNR = 1264;
inline constexpr int IDC_TYPE_NAME = 1697;
inline constexpr int IDC_TYPE_INFO = 2852;
inline constexpr int IDC_TYPE_NEXT = 1000;
inline constexpr int IDC_TYPE_HELP = 57670;

class CSelectCompanyTypeDlg : public CBaseDialog, public CInfoTextSupport {
  DECLARE_DYNAMIC(CSelectCompanyTypeDlg)
 public:
  CSelectCompanyTypeDlg(bool guideMode, CWnd* parent = nullptr);

  BOOL OnInitDialog() override;
  // Writes "BOLAG.BIN" in the data folder's company folder named by the organisation number, and ends with
  // IDOK also when the file could not be written (the type is then asked again next time).
  void CloseOK() override;
  void OnOK() override { CloseOK(); }

  CString orgNumber;
  CString companyName;
  CDInt companyType;

 private:
  bool guideMode_;

  DECLARE_MESSAGE_MAP()
};
