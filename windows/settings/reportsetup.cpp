/*
 * Lets the user choose the face and size of the report font and stores them in the program's print
 * settings. ShowReportSetupDialog puts the current values into the control objects before the
 * window exists; OnInitDialog then attaches them to the window, fills the font list and selects
 * the face again. Each committed change of face or size redraws the sample. The settings are
 * written only after OK, through StoreReportFont.
 */
#include "windows/settings/reportsetup.h"

#include <cstdio>
#include <cstdlib>

#include "framework/controls/spin.h"
#include "framework/shell/bokbaseapp.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdiobjects.h"
#include "platform/gdi/units.h"
#include "platform/gdi/windowdc.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogtemplate.h"

namespace {

constexpr DWORD kReportsetupDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
constexpr DWORD kReportsetupTab = WS_VISIBLE | WS_TABSTOP;
constexpr int kInputFlags = 1025;  // an editable text

const DialogItemTemplate kReportsetupItems[] = {
    {WC_BUTTON, "Tecken", -1, 7, 4, 176, 86, WS_VISIBLE | BS_GROUPBOX},
    {WC_STATIC, "&Teckensnitt:", -1, 14, 18, 50, 8, WS_VISIBLE | SS_LEFT},
    {WC_COMBOBOX, "", IDC_REPORTSETUP_FONT, 66, 16, 110, 120, kReportsetupTab | CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL},
    {WC_STATIC, "&Storlek:", -1, 14, 36, 50, 8, WS_VISIBLE | SS_LEFT},
    {WC_EDIT, "", IDC_REPORTSETUP_SIZE, 66, 34, 30, 12, kReportsetupTab | WS_BORDER | ES_AUTOHSCROLL},
    {WC_STATIC, "Rapport", IDC_REPORTSETUP_SAMPLE, 14, 52, 162, 32, WS_VISIBLE | SS_CENTER},
    {WC_BUTTON, "Utnyttja fet/kursiv stiltyp", IDC_REPORTSETUP_BOLDITALIC, 14, 76, 120, 10,
     WS_DISABLED | BS_AUTOCHECKBOX},
    {WC_BUTTON, "&OK", IDC_REPORTSETUP_OK, 190, 8, 50, 14, kReportsetupTab | BS_DEFPUSHBUTTON},
    {WC_BUTTON, "Avbryt", IDCANCEL, 190, 26, 50, 14, kReportsetupTab | BS_PUSHBUTTON},
    {WC_BUTTON, "&Hjälp", IDC_REPORTSETUP_HELP, 190, 44, 50, 14, kReportsetupTab | BS_PUSHBUTTON},
};
const DialogTemplate kReportsetupTemplate{int(IDD_REPORTSETUP), kReportsetupDialogStyle, 0, 0, 0, 247, 97, "Rapportinställningar",
                               "MS Sans Serif", 8, kReportsetupItems, nullptr};
const CDialogTemplateRegistration kReportsetupRegistration("Fjolmar2012", kReportsetupTemplate);

// The size in points: the number at the start of the text.
int LeadingNumber(const CString& text) { return std::atoi(text.c_str()); }

}  // namespace

IMPLEMENT_DYNAMIC(CReportSetup, CBaseDialog)

BEGIN_MESSAGE_MAP(CReportSetup, CBaseDialog)
  ON_COMMAND(IDC_REPORTSETUP_OK, CloseOK)
  ON_COMMAND(IDC_REPORTSETUP_HELP, OnHelp)
END_MESSAGE_MAP()

CReportSetup::CReportSetup() : CBaseDialog(IDD_REPORTSETUP, nullptr) {}

CReportSetup::~CReportSetup() {
  // The sample control only uses the font; the dialog owns it and has to delete it.
  if (sampleFont) DeleteObject(sampleFont);
}

BOOL CReportSetup::OnInitDialog() {
  CBaseDialog::OnInitDialog();
  // The face was set before the window existed, so it is read here, before the combo is attached
  // and its list filled.
  const CString chosen = fontCombo.GetText();
  fontCombo.Attach(this, IDC_REPORTSETUP_FONT, kInputFlags);
  sizeEdit.Attach(this, IDC_REPORTSETUP_SIZE, kInputFlags);
  CPMScroll::AttachTo(&sizeEdit, false);
  FillFontCombo();
  // Possible only after the list is filled, since a drop-down list can select nothing but its own
  // entries.
  fontCombo.SelectString(chosen);
  RefreshSample();
  return TRUE;
}

// A plain callback without an object, so the dialog comes in through lParam. Returning 1 continues
// the enumeration; 0 would stop it at this family.
int CReportSetup::AddFamily(const LOGFONTA* font, const TEXTMETRICA*, DWORD, LPARAM lParam) {
  auto* dialog = reinterpret_cast<CReportSetup*>(lParam);
  if (dialog->fillTarget) dialog->fillTarget->AddString(font->lfFaceName);
  return 1;
}

void CReportSetup::FillFontCombo() {
  const HDC screen = GetDC(nullptr);
  // Set only while the enumeration runs; AddFamily adds nothing when it is null.
  fillTarget = &fontCombo;
  // With a null family name Windows reports one font for each family, so a face's styles don't
  // fill the list with repeats.
  EnumFontFamiliesA(screen, nullptr, AddFamily, LPARAM(this));
  fillTarget = nullptr;
  ReleaseDC(nullptr, screen);
}

LRESULT CReportSetup::OnCtrlCommitted(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(DWORD(wParam));
  // The low word of wParam is the control's id; 0 refreshes the sample as well.
  if (id == 0 || id == IDC_REPORTSETUP_FONT || id == IDC_REPORTSETUP_SIZE) RefreshSample();
  return CBaseDialog::OnCtrlCommitted(wParam, lParam);
}

void CReportSetup::RefreshSample() {
  // Empty text or text without a leading number counts as 0, and the sample then uses 4 points.
  // The limit applies to the sample only, not to the stored size.
  const int size = std::max(LeadingNumber(sizeEdit.GetText()), kLeastSampleSize);
  // Points become pixels: 12 points at 96 dpi is 12 * 96 / 72 = 16. The minus sign asks for that
  // character height instead of a cell height.
  const HFONT font = CreateFontA(-MulDiv(size, GetScreenDpiY(), 72), 0, 0, 0, FW_DONTCARE, FALSE, FALSE, FALSE,
                                 DEFAULT_CHARSET, 0, 0, 0, DEFAULT_PITCH | FF_DONTCARE, fontCombo.GetText());
  // On failure the sample keeps its previous font.
  if (!font) return;
  // The new font is set before the old one is deleted, so the control never holds a deleted font.
  SendDlgItemMessage(IDC_REPORTSETUP_SAMPLE, WM_SETFONT, WPARAM(font), TRUE);
  if (sampleFont) DeleteObject(sampleFont);
  sampleFont = font;
}

CString GetTableFontName() { return GetProgramPrintSettings().tableFont; }

// MulDiv rounds to the nearest whole number: a body size of 10 at 125 percent is 12.5 and gives
// 13.
int ScaleBodySize(int percent) { return MulDiv(GetProgramPrintSettings().bodySize, percent, 100); }

bool ShowReportSetupDialog(CWnd*) {
  CReportSetup dialog;
  dialog.fontCombo.SelectString(GetTableFontName());
  CString size;
  size.Format("%d", ScaleBodySize(100));
  dialog.sizeEdit.SetText(size);
  if (dialog.DoModal() != IDOK) return false;
  StoreReportFont(dialog.fontCombo.GetText(), LeadingNumber(dialog.sizeEdit.GetText()));
  return true;
}

void StoreReportFont(const CString& faceName, int bodySize) {
  CProgramPrintSettings& print = GetProgramPrintSettings();
  // Cuts a long name to the size of the array and still ends it with a zero. The "%s" keeps a
  // percent sign in the name from being read as a format.
  std::snprintf(print.tableFont, sizeof print.tableFont, "%s", faceName.c_str());
  print.bodySize = bodySize;
}
