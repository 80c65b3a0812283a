#include "windows/report/editor/arformatdlg.h"

#include <cstdlib>

#include "closing/report/editordata/arformatchoice.h"
#include "closing/report/model/reportalt.h"
#include "closing/report/model/reportrub.h"
#include "closing/report/model/reporttable.h"
#include "closing/statements/brrrmallnodeinfo.h"
#include "framework/dialogs/pmessagebox.h"
#include "framework/print/fontnames.h"
#include "framework/values/format.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogtemplate.h"

namespace {

constexpr DWORD kFmtStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
constexpr DWORD kFmtTab = WS_VISIBLE | WS_TABSTOP;
constexpr DWORD kFmtLabel = WS_VISIBLE | SS_LEFT;
constexpr DWORD kFmtCombo = kFmtTab | CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL;
constexpr DWORD kFmtCheck = kFmtTab | BS_AUTOCHECKBOX;
constexpr DWORD kFmtEdit = kFmtTab | WS_BORDER | ES_AUTOHSCROLL;
constexpr DWORD kFmtHidden = WS_DISABLED;

// The looks of one element: labels at x 7, combos at x 60.
#define FMT_LOOKS_ITEMS                                                                   \
  {WC_STATIC, "&Teckensnitt:", -1, 7, 9, 50, 8, kFmtLabel},                             \
      {WC_COMBOBOX, "", IDC_ARFMT_FONT, 60, 7, 110, 120, kFmtCombo},                    \
      {WC_STATIC, "&Storlek:", -1, 7, 26, 50, 8, kFmtLabel},                            \
      {WC_COMBOBOX, "", IDC_ARFMT_SIZE, 60, 24, 110, 120, kFmtCombo},                   \
      {WC_STATIC, "&Fet:", -1, 7, 43, 50, 8, kFmtLabel},                                \
      {WC_COMBOBOX, "", IDC_ARFMT_BOLD, 60, 41, 110, 60, kFmtCombo},                    \
      {WC_STATIC, "&Kursiv:", -1, 7, 60, 50, 8, kFmtLabel},                             \
      {WC_COMBOBOX, "", IDC_ARFMT_ITALIC, 60, 58, 110, 60, kFmtCombo}

const DialogItemTemplate kFmtRowItems[] = {
    FMT_LOOKS_ITEMS,
    {WC_STATIC, "Text-\n&placering:", -1, 7, 75, 50, 16, kFmtLabel},
    {WC_COMBOBOX, "", IDC_ARFMT_ALIGN, 60, 77, 110, 80, kFmtCombo},
    {WC_STATIC, "Rad&avstånd (%):", -1, 7, 96, 52, 8, kFmtLabel},
    {WC_COMBOBOX, "", IDC_ARFMT_SPACING, 60, 94, 110, 80, kFmtCombo},
    {WC_BUTTON, "Påbörja &ny summering", IDC_ARFMT_NEWSUM, 7, 114, 230, 10, kFmtCheck},
    {WC_BUTTON, "Raden ska &inte räknas med i kolumnsumma", IDC_ARFMT_NOTINSUM, 7, 128, 230, 10, kFmtCheck},
    {WC_BUTTON, "Skriv ut rad &även om tal/belopp saknas", IDC_ARFMT_PRINTEMPTY, 7, 142, 230, 10, kFmtCheck},
    {WC_BUTTON, "&OK", IDOK, 190, 7, 50, 14, kFmtTab | BS_DEFPUSHBUTTON},
    {WC_BUTTON, "Avbryt", IDCANCEL, 190, 25, 50, 14, kFmtTab | BS_PUSHBUTTON},
};

#define FMT_CELL_ITEMS                                                                              \
  FMT_LOOKS_ITEMS, {WC_STATIC, "&Understruken:", -1, 7, 77, 50, 8, kFmtLabel},                    \
      {WC_COMBOBOX, "", IDC_ARFMT_UNDERLINE, 60, 75, 110, 60, kFmtCombo},                         \
      {WC_STATIC, "Text-\n&placering:", -1, 7, 92, 50, 16, kFmtLabel},                            \
      {WC_COMBOBOX, "", IDC_ARFMT_ALIGN, 60, 94, 110, 80, kFmtCombo},                             \
      {WC_STATIC, "&Celltyp:", -1, 7, 113, 50, 8, kFmtLabel},                                     \
      {WC_COMBOBOX, "", IDC_ARFMT_KIND, 60, 111, 110, 120, kFmtCombo | CBS_DROPDOWNLIST},         \
      {WC_BUTTON, "Cell för avrundningsdifferens", IDC_ARFMT_ROUNDING, 7, 130, 160, 10, kFmtCheck}, \
      {WC_BUTTON, "Fjolmarskontroll", IDC_ARFMT_AREA, 7, 144, 233, 42, WS_VISIBLE | BS_GROUPBOX}, \
      {WC_STATIC, "Avstämning mot balans- och resultaträkning:", -1, 14, 155, 200, 8, kFmtLabel}, \
      {WC_BUTTON, "&Innevarande år", IDC_ARFMT_RECONCILE, 14, 169, 90, 10, kFmtCheck},           \
      {WC_BUTTON, "F&öregående år", IDC_ARFMT_RECONCILE_PREV, 110, 169, 90, 10, kFmtCheck},      \
      {WC_BUTTON, "&OK", IDOK, 190, 7, 50, 14, kFmtTab | BS_DEFPUSHBUTTON},                       \
      {WC_BUTTON, "Avbryt", IDCANCEL, 190, 25, 50, 14, kFmtTab | BS_PUSHBUTTON}

const DialogItemTemplate kFmtCellItems[] = {FMT_CELL_ITEMS};
const DialogItemTemplate kFmtTextItems[] = {FMT_CELL_ITEMS};
#undef FMT_CELL_ITEMS

const DialogItemTemplate kFmtTemplateRowItems[] = {
    FMT_LOOKS_ITEMS,
    {WC_STATIC, "&Radhöjd %:", -1, 7, 77, 50, 8, kFmtLabel},
    {WC_COMBOBOX, "", IDC_ARFMT_ROW_HEIGHT, 60, 75, 110, 120, kFmtCombo},
    {WC_BUTTON, "Skriv ut rubrikrad", IDC_ARFMT_HEADING_ROW, 7, 94, 233, 10, kFmtCheck},
    {WC_BUTTON, "Skriv ut rad med (0) eller (-) &även om belopp saknas", IDC_ARFMT_PRINTEMPTY, 7, 108, 233, 10,
     kFmtCheck},
    {WC_BUTTON, "Dölj rad vid utskrift om saldo är noll (0)", IDC_ARFMT_HIDE_ZERO, 7, 122, 233, 10, kFmtCheck},
    {WC_BUTTON, "Skriv &belopp fet  ", IDC_ARFMT_BOLD_AMOUNT, 7, 136, 233, 10, kFmtCheck},
    {WC_BUTTON, "&OK", IDOK, 190, 7, 50, 14, kFmtTab | BS_DEFPUSHBUTTON},
    {WC_BUTTON, "Avbryt", IDCANCEL, 190, 25, 50, 14, kFmtTab | BS_PUSHBUTTON},
};
#undef FMT_LOOKS_ITEMS

// The global settings: one line a layer, a size edit and bold and italic check boxes.
enum : int {
  kGlobHeadingFont = 9532, kGlobBodyFont = 9563, kGlobTableFont = 9565, kGlobBodySpacing = 9544,
  kGlobTableSpacing = 9545,
};
constexpr int kGlobHeadingSize[3] = {9533, 9554, 9555};
constexpr int kGlobHeadingBold[3] = {9536, 9537, 9538};
constexpr int kGlobHeadingItalic[3] = {9546, 9547, 9548};
constexpr int kGlobHiddenSizes[3] = {9558, 9559, 9560};

const DialogItemTemplate kFmtGlobalItems[] = {
    {WC_STATIC, "Teckensnitt", -1, 60, 7, 100, 8, kFmtLabel},
    {WC_STATIC, "Storlek", -1, 165, 7, 30, 8, kFmtLabel},
    {WC_STATIC, "Fet", -1, 200, 7, 20, 8, kFmtLabel},
    {WC_STATIC, "Kursiv", -1, 225, 7, 30, 8, kFmtLabel},
    {WC_STATIC, "&Rubriker:", -1, 7, 20, 50, 8, kFmtLabel},
    {WC_COMBOBOX, "", kGlobHeadingFont, 60, 18, 100, 120, kFmtCombo},
    {WC_STATIC, "Rubrik 1:", -1, 7, 36, 50, 8, kFmtLabel},
    {WC_EDIT, "", 9533, 165, 34, 25, 12, kFmtEdit},
    {WC_BUTTON, "", 9536, 202, 35, 10, 10, kFmtCheck},
    {WC_BUTTON, "", 9546, 227, 35, 10, 10, kFmtCheck},
    {WC_STATIC, "Rubrik 2:", -1, 7, 51, 50, 8, kFmtLabel},
    {WC_EDIT, "", 9554, 165, 49, 25, 12, kFmtEdit},
    {WC_BUTTON, "", 9537, 202, 50, 10, 10, kFmtCheck},
    {WC_BUTTON, "", 9547, 227, 50, 10, 10, kFmtCheck},
    {WC_STATIC, "Rubrik 3:", -1, 7, 66, 50, 8, kFmtLabel},
    {WC_EDIT, "", 9555, 165, 64, 25, 12, kFmtEdit},
    {WC_BUTTON, "", 9538, 202, 65, 10, 10, kFmtCheck},
    {WC_BUTTON, "", 9548, 227, 65, 10, 10, kFmtCheck},
    {WC_STATIC, "&Brödtext:", -1, 7, 83, 50, 8, kFmtLabel},
    {WC_COMBOBOX, "", kGlobBodyFont, 60, 81, 100, 120, kFmtCombo},
    {WC_EDIT, "", 9556, 165, 81, 25, 12, kFmtEdit},
    {WC_BUTTON, "", 9539, 202, 82, 10, 10, kFmtCheck},
    {WC_BUTTON, "", 9549, 227, 82, 10, 10, kFmtCheck},
    {WC_STATIC, "&Tabell:", -1, 7, 100, 50, 8, kFmtLabel},
    {WC_COMBOBOX, "", kGlobTableFont, 60, 98, 100, 120, kFmtCombo},
    {WC_EDIT, "", 9557, 165, 98, 25, 12, kFmtEdit},
    {WC_BUTTON, "", 9540, 202, 99, 10, 10, kFmtCheck},
    {WC_BUTTON, "", 9550, 227, 99, 10, 10, kFmtCheck},
    {WC_STATIC, "Tabellens rubrikrad:", -1, 60, 116, 100, 8, kFmtLabel},
    {WC_BUTTON, "", 9541, 202, 116, 10, 10, kFmtCheck},
    {WC_BUTTON, "", 9551, 227, 116, 10, 10, kFmtCheck},
    {WC_STATIC, "Tabellens delsummerad:", -1, 60, 130, 100, 8, kFmtLabel},
    {WC_BUTTON, "", 9542, 202, 130, 10, 10, kFmtCheck},
    {WC_BUTTON, "", 9552, 227, 130, 10, 10, kFmtCheck},
    {WC_STATIC, "Tabellens summarad:", -1, 60, 144, 100, 8, kFmtLabel},
    {WC_BUTTON, "", 9543, 202, 144, 10, 10, kFmtCheck},
    {WC_BUTTON, "", 9553, 227, 144, 10, 10, kFmtCheck},
    {WC_STATIC, "Rad&avstånd (%)", -1, 7, 162, 60, 8, kFmtLabel},
    {WC_STATIC, "i tabell:", -1, 67, 162, 32, 8, kFmtLabel},
    {WC_COMBOBOX, "", kGlobTableSpacing, 100, 160, 60, 80, kFmtCombo},
    {WC_COMBOBOX, "", kGlobBodySpacing, 100, 176, 60, 80, (kFmtCombo & ~DWORD(WS_VISIBLE)) | kFmtHidden},
    {WC_EDIT, "", 9558, 165, 176, 25, 12, kFmtHidden},
    {WC_EDIT, "", 9559, 165, 176, 25, 12, kFmtHidden},
    {WC_EDIT, "", 9560, 165, 176, 25, 12, kFmtHidden},
    {WC_BUTTON, "&OK", IDOK, 262, 7, 50, 14, kFmtTab | BS_DEFPUSHBUTTON},
    {WC_BUTTON, "Avbryt", IDCANCEL, 262, 25, 50, 14, kFmtTab | BS_PUSHBUTTON},
};

const DialogTemplate kFmtTemplates[] = {
    {int(IDD_AR_FORMAT_ROW), kFmtStyle, 0, 0, 0, 247, 160, "Egenskaper rad", "MS Sans Serif", 8, kFmtRowItems},
    {int(IDD_AR_FORMAT_CELL), kFmtStyle, 0, 0, 0, 247, 193, "Egenskaper cell", "MS Sans Serif", 8, kFmtCellItems},
    {int(IDD_AR_FORMAT_TEXT), kFmtStyle, 0, 0, 0, 247, 193, "Egenskaper text", "MS Sans Serif", 8, kFmtTextItems},
    {int(IDD_AR_FORMAT_GLOBAL), kFmtStyle, 0, 0, 0, 319, 195, "Generella inställningar årsredovisning",
     "MS Sans Serif", 8, kFmtGlobalItems},
    {int(IDD_AR_FORMAT_TEMPLATE_ROW), kFmtStyle, 0, 0, 0, 247, 154, "Egenskaper rad", "MS Sans Serif", 8,
     kFmtTemplateRowItems},
};
const CDialogTemplateRegistration kFmtRegistrations[] = {
    {"Fjolmar2012", kFmtTemplates[0]}, {"Fjolmar2012", kFmtTemplates[1]}, {"Fjolmar2012", kFmtTemplates[2]},
    {"Fjolmar2012", kFmtTemplates[3]}, {"Fjolmar2012", kFmtTemplates[4]},
};

const std::vector<const char*> kFmtFlagChoices = {"Ja", "Nej"};

int FmtFlag(bool on) { return on ? 1 : -1; }

}  // namespace

// --- shared ---

void CArFormatDialogBase::FillCombo(int id, const std::vector<const char*>& items) {
  SendDlgItemMessage(id, CB_RESETCONTENT, 0, 0);
  for (const char* item : items) SendDlgItemMessage(id, CB_ADDSTRING, 0, LPARAM(item));
}

void CArFormatDialogBase::FillFontCombo(int id) {
  CFontNameCollection fonts;
  fonts.Load();
  SendDlgItemMessage(id, CB_RESETCONTENT, 0, 0);
  for (int i = 0; i < fonts.GetCount(); ++i) SendDlgItemMessage(id, CB_ADDSTRING, 0, LPARAM(fonts.GetName(i).c_str()));
}

void CArFormatDialogBase::ShowComboText(int id, const CString& text) {
  LRESULT index = SendDlgItemMessage(id, CB_FINDSTRINGEXACT, WPARAM(-1), LPARAM(text.c_str()));
  if (index < 0 && !text.IsEmpty()) index = SendDlgItemMessage(id, CB_ADDSTRING, 0, LPARAM(text.c_str()));
  SendDlgItemMessage(id, CB_SETCURSEL, WPARAM(index), 0);
  if (index < 0) SetDlgItemText(id, text);
}

CString CArFormatDialogBase::ComboText(int id) {
  CString text;
  GetDlgItemText(id, text);
  return text;
}

bool CArFormatDialogBase::ReadSize(int id, int& size) {
  const CString text = ComboText(id);
  size = text.IsEmpty() ? 0 : ReadChoiceNumber(text);
  if (size != 0 && size >= -1) return true;
  PMessageBoxWarning("Storlek på font saknas.", "OK");
  if (CWnd* control = GetDlgItem(id)) control->SetFocus();
  return false;
}

void CArFormatElementDlg::ShowLooks(const char* ownLayer, bool underline) {
  FillFontCombo(IDC_ARFMT_FONT);
  FillCombo(IDC_ARFMT_SIZE, FormatSizeChoices());
  FillCombo(IDC_ARFMT_BOLD, kFmtFlagChoices);
  FillCombo(IDC_ARFMT_ITALIC, kFmtFlagChoices);
  FillCombo(IDC_ARFMT_ALIGN, FormatAlignmentChoices());
  ShowComboText(IDC_ARFMT_ALIGN, kArAlignByKind);
  ShowComboText(IDC_ARFMT_FONT, FormatChoiceText(format.fontName, format.fontLabel, ownLayer));
  ShowComboText(IDC_ARFMT_SIZE, FormatChoiceNumber(format.size, format.sizeLabel, ownLayer));
  ShowComboText(IDC_ARFMT_BOLD, FormatChoiceFlag(format.bold, format.boldLabel, ownLayer));
  ShowComboText(IDC_ARFMT_ITALIC, FormatChoiceFlag(format.italic, format.italicLabel, ownLayer));
  ShowComboText(IDC_ARFMT_ALIGN, FormatChoiceText(format.alignment, format.alignmentLabel, ownLayer));
  if (!underline) return;
  FillCombo(IDC_ARFMT_UNDERLINE, kFmtFlagChoices);
  ShowComboText(IDC_ARFMT_UNDERLINE, FormatChoiceFlag(format.underline, format.underlineLabel, ownLayer));
}

void CArFormatElementDlg::ReadLooks(CRepTextFormat& looks, int size, bool underline) {
  looks.fontName = ReadChoiceText(ComboText(IDC_ARFMT_FONT));
  looks.fontSize = size;
  looks.bold = ReadChoiceNumber(ComboText(IDC_ARFMT_BOLD));
  looks.italic = ReadChoiceNumber(ComboText(IDC_ARFMT_ITALIC));
  looks.underline = underline ? ReadChoiceNumber(ComboText(IDC_ARFMT_UNDERLINE)) : -1;
  looks.textPlacement = ReadChoiceText(ComboText(IDC_ARFMT_ALIGN));
}

// A missing size keeps the dialog open; so does a target that no longer exists.
void CArFormatElementDlg::OnOK() {
  int size = 0;
  if (!ReadSize(IDC_ARFMT_SIZE, size)) return;
  if (Write(size)) EndDialog(IDOK);
}

// --- row ---

IMPLEMENT_DYNAMIC(CEgenskaperRadDlg, CBaseDialog)
BEGIN_MESSAGE_MAP(CEgenskaperRadDlg, CBaseDialog)
END_MESSAGE_MAP()

BOOL CEgenskaperRadDlg::OnInitDialog() {
  CBaseDialog::OnInitDialog();
  ShowLooks(kArLabelRow, false);
  FillCombo(IDC_ARFMT_SPACING, FormatLineSpacingChoices());
  ShowComboText(IDC_ARFMT_SPACING, FormatChoiceNumber(format.lineSpacing, format.lineSpacingLabel, kArLabelRow));
  SetChecked(IDC_ARFMT_NEWSUM, format.newSum == 1);
  SetChecked(IDC_ARFMT_NOTINSUM, format.notInSum == 1);
  SetChecked(IDC_ARFMT_PRINTEMPTY, format.printWithoutAmount == 1);
  return TRUE;
}

bool CEgenskaperRadDlg::Write(int size) {
  if (!target.table || (target.row != -1 && !target.table->GetRad(target.row))) return false;
  CRepRowFormat row;
  ReadLooks(row, size, false);
  row.rowSpacing = ReadChoiceNumber(ComboText(IDC_ARFMT_SPACING));
  row.newSum = FmtFlag(IsChecked(IDC_ARFMT_NEWSUM));
  row.notInSum = FmtFlag(IsChecked(IDC_ARFMT_NOTINSUM));
  row.subHeading = FmtFlag(IsChecked(IDC_ARFMT_PRINTEMPTY));
  if (target.row == -1) target.table->SetHeaderFormat(row);
  else target.table->GetRad(target.row)->SetFormat(*target.table, row);
  return true;
}

// --- cell, column heading, text, heading ---

IMPLEMENT_DYNAMIC(CEgenskaperCellDlg, CBaseDialog)
BEGIN_MESSAGE_MAP(CEgenskaperCellDlg, CBaseDialog)
END_MESSAGE_MAP()

CEgenskaperCellDlg::CEgenskaperCellDlg(UINT templateId, bool tableContext, bool editable, CWnd* parent)
    : CArFormatElementDlg(templateId, parent), tableContext_(tableContext), editable_(editable) {}

DWORD CEgenskaperCellDlg::GetHelpContextId() {
  if (mode == 1) return IDD_AR_FORMAT_CELL;
  if (mode == 2) return IDD_AR_FORMAT_TEXT;
  return 822;
}

BOOL CEgenskaperCellDlg::OnInitDialog() {
  CBaseDialog::OnInitDialog();
  ShowLooks(nullptr, true);
  if (target.heading) SetWindowText("Egenskaper rubrik");
  FillCombo(IDC_ARFMT_KIND, FormatKindChoices());
  SendDlgItemMessage(IDC_ARFMT_KIND, CB_SETCURSEL, WPARAM(FormatKindEntry(format.kind)), 0);
  SetChecked(IDC_ARFMT_ROUNDING, format.roundingCell == 1);
  SetChecked(IDC_ARFMT_RECONCILE, format.reconcileNote == 1);
  SetChecked(IDC_ARFMT_RECONCILE_PREV, format.reconcileNotePrev == 1);
  const int tableOnly[] = {IDC_ARFMT_ALIGN, IDC_ARFMT_ROUNDING, IDC_ARFMT_KIND, IDC_ARFMT_RECONCILE,
                           IDC_ARFMT_RECONCILE_PREV, -1};
  // A heading keeps its alignment; text items have none of the table's controls.
  if (!tableContext_ && !target.heading) ShowControls(tableOnly, false);
  if (target.heading) {
    const int cellOnly[] = {IDC_ARFMT_ROUNDING, IDC_ARFMT_KIND, IDC_ARFMT_RECONCILE, IDC_ARFMT_RECONCILE_PREV, -1};
    ShowControls(cellOnly, false);
    EnableControl(IDC_ARFMT_KIND, FALSE);
  }
  ShowControl(IDC_ARFMT_AREA, tableContext_ && target.row >= 0);
  if (target.row == -1)
    for (int id : {IDC_ARFMT_ROUNDING, IDC_ARFMT_RECONCILE, IDC_ARFMT_RECONCILE_PREV}) EnableControl(id, FALSE);
  if (!editable_)
    for (int id : {IDC_ARFMT_FONT, IDC_ARFMT_SIZE, IDC_ARFMT_BOLD, IDC_ARFMT_ITALIC, IDC_ARFMT_UNDERLINE,
                   IDC_ARFMT_ALIGN, IDC_ARFMT_ROUNDING, IDC_ARFMT_KIND})
      EnableControl(id, FALSE);
  return TRUE;
}

bool CEgenskaperCellDlg::Write(int size) {
  CRepTextFormat looks;
  ReadLooks(looks, size, true);
  const int kind = FormatKindOfEntry(int(SendDlgItemMessage(IDC_ARFMT_KIND, CB_GETCURSEL, 0, 0)));
  if (target.heading) {
    target.heading->SetFormat(looks);
    return true;
  }
  if (target.text) {
    looks.textPlacement.Empty();
    target.text->SetFormat(looks);
    return true;
  }
  if (!target.table) return false;
  if (target.row == -1) {
    CRepTabellKol* column = target.table->GetKol(target.column);
    if (!column) return false;
    column->SetFormat(*target.table, looks, column->titleFlag);
    if (kind != -1) column->kind = kind;
    return true;
  }
  CRepTabellCell* cell = target.table->GetCell(target.column, target.row);
  if (!cell) return false;
  cell->SetFormat(*target.table, looks, FmtFlag(IsChecked(IDC_ARFMT_RECONCILE)),
                  FmtFlag(IsChecked(IDC_ARFMT_RECONCILE_PREV)), FmtFlag(IsChecked(IDC_ARFMT_ROUNDING)), kind);
  return true;
}

// --- global settings ---

IMPLEMENT_DYNAMIC(CEgenskaperGlobalDlg, CBaseDialog)
BEGIN_MESSAGE_MAP(CEgenskaperGlobalDlg, CBaseDialog)
END_MESSAGE_MAP()

CEgenskaperGlobalDlg::CEgenskaperGlobalDlg(CArEgenskaper& settings, CWnd* parent)
    : CArFormatDialogBase(IDD_AR_FORMAT_GLOBAL, parent), settings_(settings) {}

BOOL CEgenskaperGlobalDlg::OnInitDialog() {
  CBaseDialog::OnInitDialog();
  const CArEgenskaper& s = settings_;
  for (int id : {int(kGlobHeadingFont), int(kGlobBodyFont), int(kGlobTableFont)}) FillFontCombo(id);
  ShowComboText(kGlobHeadingFont, s.rubrikFont.IsEmpty() ? CString("Arial") : s.rubrikFont);
  ShowComboText(kGlobBodyFont, s.bodyFont.IsEmpty() ? CString("Arial") : s.bodyFont);
  ShowComboText(kGlobTableFont, s.tableFont.IsEmpty() ? CString("Arial") : s.tableFont);
  for (int level = 0; level < 3; ++level) {
    SetDlgItemText(kGlobHeadingSize[level], Format("%d", s.rubrikSize[level]));
    SetChecked(kGlobHeadingBold[level], s.rubrikBold[level] != 0);
    SetChecked(kGlobHeadingItalic[level], s.rubrikItalic[level] != 0);
    SetDlgItemText(kGlobHiddenSizes[level], Format("%d", s.rubrikSize[level]));
  }
  SetDlgItemText(9556, Format("%d", s.bodySize));
  SetDlgItemText(9557, Format("%d", s.tableSize));
  const struct {
    int id;
    int value;
  } checks[] = {{9539, s.bodyBold},         {9549, s.bodyItalic},         {9540, s.tableBold},
                {9550, s.tableItalic},      {9541, s.tableHeadingBold},   {9551, s.tableHeadingItalic},
                {9542, s.tableDelSumBold},  {9552, s.tableDelSumItalic},  {9543, s.tableSumBold},
                {9553, s.tableSumItalic}};
  for (const auto& check : checks) SetChecked(check.id, check.value != 0);
  FillCombo(kGlobTableSpacing, FormatLineSpacingChoices());
  FillCombo(kGlobBodySpacing, FormatLineSpacingChoices());
  ShowComboText(kGlobTableSpacing, Format("%d", s.tableLineSpacing));
  ShowComboText(kGlobBodySpacing, Format("%d", s.bodyLineSpacing));
  return TRUE;
}

void CEgenskaperGlobalDlg::OnOK() {
  CArEgenskaper& s = settings_;
  const auto number = [this](int id) {
    CString text;
    GetDlgItemText(id, text);
    return std::atoi(text);
  };
  s.rubrikFont = ComboText(kGlobHeadingFont);
  s.bodyFont = ComboText(kGlobBodyFont);
  s.tableFont = ComboText(kGlobTableFont);
  for (int level = 0; level < 3; ++level) {
    s.rubrikSize[level] = number(kGlobHeadingSize[level]);
    s.rubrikBold[level] = IsChecked(kGlobHeadingBold[level]) ? 1 : 0;
    s.rubrikItalic[level] = IsChecked(kGlobHeadingItalic[level]) ? 1 : 0;
  }
  s.bodySize = number(9556);
  s.tableSize = number(9557);
  const struct {
    int id;
    int* value;
  } checks[] = {{9539, &s.bodyBold},        {9549, &s.bodyItalic},        {9540, &s.tableBold},
                {9550, &s.tableItalic},     {9541, &s.tableHeadingBold},  {9551, &s.tableHeadingItalic},
                {9542, &s.tableDelSumBold}, {9552, &s.tableDelSumItalic}, {9543, &s.tableSumBold},
                {9553, &s.tableSumItalic}};
  for (const auto& check : checks) *check.value = IsChecked(check.id) ? 1 : 0;
  s.tableLineSpacing = number(kGlobTableSpacing);
  s.bodyLineSpacing = number(kGlobBodySpacing);
  EndDialog(IDOK);
}

// --- template row ---

IMPLEMENT_DYNAMIC(CEgenskapBrRrRad, CBaseDialog)
BEGIN_MESSAGE_MAP(CEgenskapBrRrRad, CBaseDialog)
END_MESSAGE_MAP()

CEgenskapBrRrRad::CEgenskapBrRrRad(CBrRrMallNodeInfo& row, int statement, bool locked, CWnd* parent)
    : CArFormatDialogBase(IDD_AR_FORMAT_TEMPLATE_ROW, parent), row_(row), statement_(statement), locked_(locked) {}

BOOL CEgenskapBrRrRad::OnInitDialog() {
  CBaseDialog::OnInitDialog();
  const CString captions = "Egenskaper rad i balansräkningen;Egenskaper rad i resultaträkningen";
  const int split = captions.Find(';');
  SetWindowText(statement_ != 0 ? captions.Left(split) : captions.Mid(split + 1));
  // The template's defaults go by the row's level; a value the row does not set shows as "Standard".
  ShowComboText(IDC_ARFMT_FONT, kArLabelStandard);
  EnableControl(IDC_ARFMT_FONT, FALSE);
  FillCombo(IDC_ARFMT_SIZE, FormatSizeChoices());
  FillCombo(IDC_ARFMT_BOLD, kFmtFlagChoices);
  FillCombo(IDC_ARFMT_ITALIC, kFmtFlagChoices);
  FillCombo(IDC_ARFMT_ROW_HEIGHT, FormatRowHeightChoices());
  const auto own = [](int value, const CString& text) { return value == -1 ? CString(kArLabelStandard) : text; };
  ShowComboText(IDC_ARFMT_SIZE, own(row_.fontSize, Format("%d", row_.fontSize)));
  ShowComboText(IDC_ARFMT_BOLD, own(row_.bold, row_.bold ? "Ja" : "Nej"));
  ShowComboText(IDC_ARFMT_ITALIC, own(row_.italic, row_.italic ? "Ja" : "Nej"));
  ShowComboText(IDC_ARFMT_ROW_HEIGHT, row_.rowHeight == -1 ? CString("Standard (100)") : Format("%d", row_.rowHeight));
  SetChecked(IDC_ARFMT_HEADING_ROW, row_.headingRow != 0);
  SetChecked(IDC_ARFMT_PRINTEMPTY, row_.zeroFlag != 0);
  SetChecked(IDC_ARFMT_HIDE_ZERO, row_.hideZeroBalance != 0);
  SetChecked(IDC_ARFMT_BOLD_AMOUNT, row_.boldSum != 0);
  if (locked_)
    for (int id : {IDC_ARFMT_FONT, IDC_ARFMT_SIZE, IDC_ARFMT_BOLD, IDC_ARFMT_ITALIC, IDC_ARFMT_ROW_HEIGHT,
                   IDC_ARFMT_HEADING_ROW, IDC_ARFMT_PRINTEMPTY, IDC_ARFMT_HIDE_ZERO, IDC_ARFMT_BOLD_AMOUNT})
      EnableControl(id, FALSE);
  return TRUE;
}

void CEgenskapBrRrRad::OnOK() {
  if (locked_) {
    EndDialog(IDCANCEL);
    return;
  }
  int size = 0;
  if (!ReadSize(IDC_ARFMT_SIZE, size)) return;
  row_.fontSize = size;
  row_.bold = ReadChoiceNumber(ComboText(IDC_ARFMT_BOLD));
  row_.italic = ReadChoiceNumber(ComboText(IDC_ARFMT_ITALIC));
  row_.rowHeight = ReadChoiceNumber(ComboText(IDC_ARFMT_ROW_HEIGHT));
  row_.headingRow = IsChecked(IDC_ARFMT_HEADING_ROW) ? 1 : 0;
  row_.zeroFlag = IsChecked(IDC_ARFMT_PRINTEMPTY) ? 1 : 0;
  row_.hideZeroBalance = IsChecked(IDC_ARFMT_HIDE_ZERO) ? 1 : 0;
  row_.boldSum = IsChecked(IDC_ARFMT_BOLD_AMOUNT) ? 1 : 0;
  EndDialog(IDOK);
}

void ShowOutOfMemory() { PMessageBoxWarning("Minnesbrist!", "OK"); }
