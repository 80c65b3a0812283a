#include "windows/startguide/startguidebolag.h"

#include <cstdlib>

#include "closing/document/folders/companyfolder.h"
#include "closing/settings/companyfiles.h"
#include "framework/dialogs/pmessagebox.h"
#include "framework/lists/plist.h"
#include "framework/values/orgno.h"
#include "framework/values/valuestrings.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogtemplate.h"
#include "windows/backups/backupdlg.h"

namespace {

constexpr DWORD kBolagTab = WS_VISIBLE | WS_TABSTOP;
const DialogItemTemplate kBolagItems[] = {
    {WC_BUTTON, "&Skapa nytt företag", IDC_BOLAG_NEW, 7, 7, 150, 10, kBolagTab | WS_GROUP | BS_AUTORADIOBUTTON},
    {WC_STATIC, "&Org. nr:", -1, 20, 22, 45, 8, WS_VISIBLE},
    {WC_EDIT, "", IDC_BOLAG_ORGNR, 70, 20, 90, 12, kBolagTab | WS_GROUP | WS_BORDER | ES_AUTOHSCROLL},
    {WC_STATIC, "Fö&retag:", -1, 20, 37, 45, 8, WS_VISIBLE},
    {WC_EDIT, "", IDC_BOLAG_NAME, 70, 35, 200, 12, kBolagTab | WS_BORDER | ES_AUTOHSCROLL},
    {WC_STATIC, "Företagsform:", -1, 20, 52, 48, 8, WS_VISIBLE},
    {WC_COMBOBOX, "", IDC_BOLAG_TYPE, 70, 50, 200, 80, kBolagTab | CBS_DROPDOWNLIST | WS_VSCROLL},
    {WC_BUTTON, "&Välj befintligt företag", IDC_BOLAG_EXISTING, 7, 70, 150, 10,
     kBolagTab | WS_GROUP | BS_AUTORADIOBUTTON},
    {WC_STATIC, "&Företagsnamn\tOrg nr", IDC_BOLAG_HEADER, 20, 83, 250, 10, SS_LEFT},
    {WC_LISTBOX, "", IDC_BOLAG_LIST, 20, 83, 250, 80,
     kBolagTab | WS_BORDER | WS_VSCROLL | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT},
    {WC_STATIC, "#INFO[SGuideBolag]", IDC_GUIDE_INFO, 7, 168, 263, 20, WS_VISIBLE},
    {WC_BUTTON, "&Nästa >>", IDC_GUIDE_NEXT, 110, 194, 50, 14, kBolagTab | BS_DEFPUSHBUTTON},
    {WC_BUTTON, "Avbryt", IDCANCEL, 165, 194, 50, 14, kBolagTab | BS_PUSHBUTTON},
    {WC_BUTTON, "&Hjälp", IDC_GUIDE_HELP, 220, 194, 50, 14, kBolagTab | BS_PUSHBUTTON},
};
const DialogTemplate kBolagTemplate{IDD_GUIDE_COMPANY, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, 0, 0,
                                    277, 215, "Nytt Fjolmar - Välj företag", "MS Sans Serif", 8, kBolagItems,
                                    nullptr};
const CDialogTemplateRegistration kBolagRegistration("Fjolmar2012", kBolagTemplate);

// The company's name and its folder name (the organisation number), each in a column of its own.
const ColumnDef kCompanyColumns[] = {{0, 65}, {0, 35}, {kColumnDefEnd}};

const char* const kBolagTypes[] = {"", "Aktiebolag, ekonomisk förening", "Ideell förening, stiftelse",
                                   "Handels-/kommanditbolag", "Enskild firma"};

}  // namespace

IMPLEMENT_DYNAMIC(CStartGuideBolag, CStartGuidePage)

BEGIN_MESSAGE_MAP(CStartGuideBolag, CStartGuidePage)
END_MESSAGE_MAP()

CStartGuideBolag::CStartGuideBolag(CWnd* parent) : CStartGuidePage(IDD_GUIDE_COMPANY, parent) {}
CStartGuideBolag::~CStartGuideBolag() = default;

BOOL CStartGuideBolag::OnInitDialog() {
  CStartGuidePage::OnInitDialog();
  if (dataFolder_.IsEmpty()) dataFolder_ = folder;
  for (int type = 0; type < 5; ++type) {
    const LRESULT item = SendDlgItemMessage(IDC_BOLAG_TYPE, CB_ADDSTRING, 0, LPARAM(kBolagTypes[type]));
    SendDlgItemMessage(IDC_BOLAG_TYPE, CB_SETITEMDATA, WPARAM(item), LPARAM(type));
  }
  SendDlgItemMessage(IDC_BOLAG_TYPE, CB_SETCURSEL, WPARAM(typedType_), 0);
  SetDlgItemText(IDC_BOLAG_ORGNR, typedOrgNo_);
  SetDlgItemText(IDC_BOLAG_NAME, typedName_);
  // The page is shown again each time the guide comes back to it: each showing has a list window of its own.
  list_ = std::make_unique<CPList>();
  list_->Attach(this, IDC_BOLAG_LIST, 0);
  list_->CreateHeaderInPlaceOf(IDC_BOLAG_HEADER, kCompanyColumns, false);
  FillCompanies();
  if (folders.empty()) {
    choice_ = IDC_BOLAG_NEW;
    EnableControl(IDC_BOLAG_EXISTING, FALSE);
  } else {
    PreselectCompany();
  }
  AttachRadios({IDC_BOLAG_NEW, IDC_BOLAG_EXISTING}, choice_);
  CInfoTextSupport::Attach(this, 0);
  ApplyRules();
  // A radio button that gets the focus is chosen: the focus goes to what the chosen one leads to.
  FocusWhenShown(choice_ == IDC_BOLAG_NEW ? IDC_BOLAG_ORGNR : IDC_BOLAG_LIST);
  return FALSE;
}

void CStartGuideBolag::FillCompanies() {
  const CCompanyScan scan = ScanCompanies(dataFolder_, '\t');
  folders = scan.folders;
  names = scan.names;
  displays_ = scan.display;
  types.clear();
  list_->ResetContent();
  for (size_t i = 0; i < folders.size(); ++i) {
    CString companyFolder = dataFolder_;
    if (!companyFolder.IsEmpty() && companyFolder.Right(1) != "\\") companyFolder += "\\";
    types.push_back(std::atoi(ReadCompanyType(companyFolder + folders[i])));
    // The row's key is its index in the three lists.
    list_->AddStringWithNumber(scan.display[i], int(i));
  }
}

void CStartGuideBolag::PreselectCompany() {
  CString company, closing;
  GetLastOpened(company, closing);
  const std::vector<CString>& candidates = preselect.IsEmpty() ? folders : displays_;
  const CString& wanted = preselect.IsEmpty() ? company : preselect;
  // Without a preselect text the first row stands when the company opened last is not listed; with one, no row.
  list_->SetCurSel(preselect.IsEmpty() ? 0 : -1);
  for (size_t i = 0; i < candidates.size(); ++i) {
    if (candidates[i].CompareNoCase(wanted) != 0) continue;
    list_->SelectByNumber(int(i));
    break;
  }
  preselect.Empty();
}

int CStartGuideBolag::SelectedIndex() const {
  if (!list_ || !list_->m_hWnd) return -1;
  int index = -1;
  if (list_->GetSelectedNumber(&index) < 0) return -1;
  return index >= 0 && size_t(index) < folders.size() ? index : -1;
}

void CStartGuideBolag::ApplyRules() {
  const bool creating = ChosenRadio(choice_) == IDC_BOLAG_NEW;
  choice_ = creating ? IDC_BOLAG_NEW : IDC_BOLAG_EXISTING;
  EnableControl(IDC_BOLAG_LIST, !creating);
  if (creating) list_->SetCurSel(-1);
  for (int id : {IDC_BOLAG_ORGNR, IDC_BOLAG_NAME, IDC_BOLAG_TYPE}) EnableControl(id, creating);
  EnableNext(creating ? !ControlText(IDC_BOLAG_ORGNR).IsEmpty() : SelectedIndex() >= 0);
}

BOOL CStartGuideBolag::OnCommand(WPARAM wParam, LPARAM lParam) {
  const BOOL handled = CStartGuidePage::OnCommand(wParam, lParam);
  const int id = LOWORD(DWORD(wParam));
  const int code = HIWORD(DWORD(wParam));
  const bool change = (id == IDC_BOLAG_ORGNR && code == EN_CHANGE) || (id == IDC_BOLAG_LIST && code == LBN_SELCHANGE);
  if (change && m_hWnd) ApplyRules();
  return handled;
}

LRESULT CStartGuideBolag::OnCtrlChanged(WPARAM wParam, LPARAM lParam) {
  const LRESULT result = CStartGuidePage::OnCtrlChanged(wParam, lParam);
  if (IsRadio(LOWORD(DWORD(wParam)))) ApplyRules();
  return result;
}

CString CStartGuideBolag::GetCurrentOrgNo() const {
  if (!m_hWnd) return IsNewCompany() ? typedOrgNo_ : orgNo;
  const CString typed = ControlText(IDC_BOLAG_ORGNR);
  if (!typed.IsEmpty()) return typed;
  const int index = SelectedIndex();
  return index >= 0 ? folders[size_t(index)] : orgNo;
}

void CStartGuideBolag::KeepValues() {
  typedOrgNo_ = ControlText(IDC_BOLAG_ORGNR);
  typedName_ = ControlText(IDC_BOLAG_NAME);
  const LRESULT type = SendDlgItemMessage(IDC_BOLAG_TYPE, CB_GETCURSEL, 0, 0);
  typedType_ = type < 0 ? 0 : int(type);
  choice_ = ChosenRadio(choice_);
  const int index = SelectedIndex();
  // Coming back, the company chosen last is the one to select again.
  if (index >= 0) preselect = displays_[size_t(index)];
}

void CStartGuideBolag::CloseOK() {
  KeepValues();
  if (choice_ == IDC_BOLAG_EXISTING) {
    const int index = SelectedIndex();
    if (index < 0) {
      PMessageBoxWarning("Du måste välja ett företag ur listan eller skapa ett nytt.");
      GotoControl(IDC_BOLAG_LIST);
      return;
    }
    orgNo = folders[size_t(index)];
    companyName = names[size_t(index)];
    companyType = types[size_t(index)];
  } else {
    orgNo = typedOrgNo_;
    companyName = typedName_;
    companyType = typedType_;
    // The number names the company's folder and stands in its filings: what is no organisation or personal identity
    // number is refused where it was typed.
    if (CPOrgNo number; !number.SetText(orgNo, false)) {
      PMessageBoxWarning(LoadValueString(IDS_INVALID_ORGNO));
      GotoControl(IDC_BOLAG_ORGNR);
      return;
    }
    if (companyType == 0) {
      PMessageBoxWarning("Du måste välja företagsform.");
      GotoControl(IDC_BOLAG_TYPE);
      return;
    }
  }
  folder = BuildClosingFolderPath(orgNo, "");
  EndDialogChecked(IDOK);
}
