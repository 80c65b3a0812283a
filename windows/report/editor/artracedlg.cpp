/*
 * Edits one line of account intervals with their switches and explains what the line traces. The
 * text of the line field is the master: the interval list, the switches and the explanation are
 * derived from it, and the buttons that change it rewrite the text and derive them anew. Evaluate
 * turns the line into records and a total, which Explain makes into text. The two account boxes
 * hold only a draft until the add button writes it into the line. CloseOK hands the line over in
 * resultLine_; the cell itself is not written here.
 */
#include "windows/report/editor/artracedlg.h"

#include <cstdlib>

#include "closing/accounts/chart/konto.h"
#include "closing/accounts/chart/kontohanterare.h"
#include "closing/accounts/chart/kopplingsrecords.h"
#include "closing/accounts/chart/kopplingstabell.h"
#include "closing/accounts/chart/mappingclosing.h"
#include "framework/controls/editinput.h"
#include "framework/controls/pedit.h"
#include "framework/dialogs/pmessagebox.h"
#include "framework/gridwindows/combodialog.h"
#include "framework/gridwindows/dialogcombo.h"
#include "framework/lists/listcolumn.h"
#include "framework/values/format.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogtemplate.h"
#include "windows/report/editor/arsavequestion.h"

namespace {

constexpr DWORD kTraceStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
constexpr DWORD kTraceTab = WS_VISIBLE | WS_TABSTOP;
constexpr DWORD kTraceLabel = WS_VISIBLE | SS_LEFT;
constexpr DWORD kTraceEdit = kTraceTab | WS_BORDER | ES_AUTOHSCROLL;
// Without LBS_SORT the intervals keep their order from the line, and the row for a new one stays
// last.
constexpr DWORD kTraceList = kTraceTab | WS_BORDER | WS_VSCROLL | LBS_NOTIFY;
// Neither this style nor BS_CHECKBOX is an automatic one, so a click changes no mark by itself.
// The handlers set the marks, and what they read from a box is its state before the click.
constexpr DWORD kTraceRadio = kTraceTab | BS_RADIOBUTTON;
constexpr DWORD kTraceCheck = kTraceTab | BS_CHECKBOX;
// Item data of the row for a new interval; the other rows keep the list box's initial 0. It equals
// LB_ERR, so a failed read counts as the new row too.
constexpr int kTraceListNew = -1;
constexpr char kTraceNewItem[] = "Lägg till nytt intervall";

const DialogItemTemplate kTraceItems[] = {
    {WC_STATIC, "Kontointervall:", -1, 7, 9, 52, 8, kTraceLabel},
    {WC_EDIT, "", IDC_ART_FIRST, 60, 7, 125, 12, kTraceEdit},
    {WC_STATIC, "-", -1, 188, 9, 6, 8, kTraceLabel},
    {WC_EDIT, "", IDC_ART_LAST, 196, 7, 125, 12, kTraceEdit},
    {WC_BUTTON, "Lägg till intervall", IDC_ART_ADD, 328, 6, 75, 14, kTraceTab | BS_PUSHBUTTON},
    {WC_LISTBOX, "", IDC_ART_LIST, 60, 24, 125, 62, kTraceList},
    {WC_BUTTON, "Ta bort intervall", IDC_ART_REMOVE, 196, 24, 75, 14, kTraceTab | BS_PUSHBUTTON},
    {WC_BUTTON, "BAS-konton", IDC_ART_BASE, 196, 44, 70, 10, kTraceRadio | WS_GROUP},
    {WC_BUTTON, "Kundkonto", IDC_ART_OWN, 275, 44, 70, 10, kTraceRadio},
    {WC_BUTTON, "Innevarande års", IDC_ART_CURRENT, 196, 58, 70, 10, kTraceRadio | WS_GROUP},
    {WC_BUTTON, "Föregående års", IDC_ART_PREVIOUS, 275, 58, 70, 10, kTraceRadio},
    {WC_BUTTON, "Teckenvändning", IDC_ART_REVERSED, 196, 72, 70, 10, kTraceCheck | WS_GROUP},
    {WC_BUTTON, "Behålla saldotecken ", IDC_ART_KEEPSIGN, 275, 72, 85, 10, kTraceCheck},
    {WC_STATIC, "Beräkningsrad:", -1, 7, 94, 52, 8, kTraceLabel},
    {WC_EDIT, "", IDC_ART_LINE, 60, 92, 343, 12, kTraceEdit},
    {WC_BUTTON, "Visa enbart konto som används", IDC_ART_ONLYUSED, 60, 108, 150, 10, kTraceCheck},
    {WC_STATIC, "", IDC_LONGTEXT_TEXT, 7, 122, 343, 150, kTraceLabel},
    {WC_BUTTON, "OK", IDC_ART_OK, 358, 122, 45, 14, kTraceTab | BS_DEFPUSHBUTTON},
    {WC_BUTTON, "Avbryt", IDC_ART_CANCEL, 358, 140, 45, 14, kTraceTab | BS_PUSHBUTTON},
    {WC_BUTTON, "&Hjälp", IDC_ART_HELP, 358, 158, 45, 14, kTraceTab | BS_PUSHBUTTON},
    {WC_BUTTON, "&Skriv ut...", IDC_ART_PRINT, 358, 176, 45, 14, kTraceTab | BS_PUSHBUTTON},
};
const DialogTemplate kTraceTemplate{IDD_AR_TRACE, kTraceStyle, 0, 0, 0, 410, 279, "Spåra konto", "MS Sans Serif", 8,
                                    kTraceItems};
const CDialogTemplateRegistration kTraceRegistration("Fjolmar2012", kTraceTemplate);

const ColumnDef kTraceAccountColumns[] = {{0, 25, 1, 1, 0, "Kontonr"}, {0, 75, 1, 1, 0, "Kontonamn"}, {kColumnDefEnd}};

// Case is ignored and an empty typed text matches everything: "19" matches "1910", but "1910" does
// not match "19".
bool TraceBeginsWith(const CString& text, const CString& typed) {
  return text.Left(typed.GetLength()).CompareNoCase(typed) == 0;
}

// Null when there is no mapping closing; the callers then have no base accounts to name or offer.
CKopplingsTabell* TraceMappingTable() {
  IMappingClosing* closing = GetMappingClosing();
  return closing ? &closing->GetMappingTable() : nullptr;
}

}  // namespace

IMPLEMENT_DYNAMIC(CARSparaKontoDlg, CMLTextDlg)

BEGIN_MESSAGE_MAP(CARSparaKontoDlg, CMLTextDlg)
  ON_COMMAND(IDC_ART_ADD, OnAddInterval)
  ON_COMMAND(IDC_ART_REMOVE, OnRemoveInterval)
  ON_COMMAND(IDC_ART_BASE, OnBaseAccounts)
  ON_COMMAND(IDC_ART_OWN, OnOwnAccounts)
  ON_COMMAND(IDC_ART_CURRENT, OnCurrentYear)
  ON_COMMAND(IDC_ART_PREVIOUS, OnPreviousYear)
  ON_COMMAND(IDC_ART_REVERSED, OnReversed)
  ON_COMMAND(IDC_ART_KEEPSIGN, OnKeepSign)
  ON_COMMAND(IDC_ART_ONLYUSED, OnOnlyUsed)
  ON_LBN_SELCHANGE(IDC_ART_LIST, OnListChange)
  ON_COMMAND(IDC_ART_OK, OnOkCommand)
  ON_COMMAND(IDC_ART_CANCEL, OnCancelCommand)
  ON_COMMAND(IDC_ART_PRINT, OnPrintCommand)
  ON_COMMAND(IDC_ART_HELP, OnHelpCommand)
END_MESSAGE_MAP()

CARSparaKontoDlg::CARSparaKontoDlg(const CString& cellText)
    : CMLTextDlg(false, IDD_AR_TRACE, 780), cellText_(cellText), names_(&ClosingTraceNames()) {
  SetTitle("Spåra konto");
  SetPrintTitle("Spåra konton");
  SetInitialHeight(500);
}

CARSparaKontoDlg::~CARSparaKontoDlg() = default;

BOOL CARSparaKontoDlg::OnInitDialog() {
  SetTextSource(explanation_.c_str());
  CMLTextDlg::OnInitDialog();
  static const CRegisterDialogCombo comboClass;  // the class of the framework's combos, once a run
  firstBox_ = std::make_unique<CPDialogCombo>();
  lastBox_ = std::make_unique<CPDialogCombo>();
  firstBox_->Create(this, IDC_ART_FIRST, nullptr);
  lastBox_->Create(this, IDC_ART_LAST, nullptr);
  lineEdit_ = std::make_unique<CPEdit>();
  lineEdit_->Attach(this, IDC_ART_LINE, kEditText | kEditEditable);
  CString line = cellText_;
  // OnCancel trims the cell's text the same way, so an untouched line with leading blanks does not
  // count as changed.
  line.TrimLeft();
  lineEdit_->SetText(line);
  // Must be set before the first Evaluate, since Explain reads the box. The line field is filled
  // earlier for the same reason: the interval list and the evaluation both read it.
  CheckDlgButton(IDC_ART_ONLYUSED, BST_CHECKED);
  FillIntervalList();
  const bool traceable = Evaluate();
  // An empty cell starts a new line without a question; only content that can't be traced needs
  // consent to be overwritten.
  if (!cellText_.IsEmpty() && !traceable) {
    const CString question = Format(
        "Du har valt \"Spåra konto\" till en cell som innehåller referensen '%s'.\r\nDet gamla innehållet i cellen "
        "kommer att skrivas över.\r\n\r\nVill du fortsätt ändå?",
        cellText_);
    if (PMessageBoxQuestion(question, "OK;Avbryt", 2, 2) != 1) {
      EndDialog(IDCANCEL);
      return TRUE;
    }
    // Only the field is emptied. cellText_ keeps the old reference, so a later cancel finds a
    // difference and asks about saving even if nothing more was done.
    ShowLine("");
    FillIntervalList();
    Evaluate();
  }
  return TRUE;
}

// Empty until OnInitDialog has made the field.
CString CARSparaKontoDlg::Line() { return lineEdit_ ? lineEdit_->GetText() : CString(); }

void CARSparaKontoDlg::ShowLine(const CString& line) {
  if (lineEdit_) lineEdit_->SetText(line);
}

// Only OnInitDialog uses the answer; the other callers want the refreshed records and explanation.
bool CARSparaKontoDlg::Evaluate() {
  const bool traceable = EvaluateTraceLine(Line(), accounts_, records_, total_);
  Explain();
  return traceable;
}

// The switches shown are those of the placeholder that they act on.
void CARSparaKontoDlg::Explain() {
  const bool onlyUsed = IsDlgButtonChecked(IDC_ART_ONLYUSED) == BST_CHECKED;
  const int traced = TracedPlaceholder(Line(), SelectedInterval());
  const CTraceExplanation explanation = BuildTraceExplanation(records_, total_, onlyUsed, traced, *names_);
  explanation_ = explanation.text;
  // With nothing valid in the line, switches_ keeps the user's last choice, which OnAddInterval
  // then gives to the next new interval.
  if (explanation.anyValid) switches_ = explanation.switches;
  // The assignment above may have moved the string's buffer, so the text source must be set again
  // each time.
  SetTextSource(explanation_.c_str());
  ShowSwitches();
}

void CARSparaKontoDlg::ShowSwitches() {
  // CheckRadioButton clears every button in the id range before marking one, so no other control
  // may have an id between the two ends of either range.
  CheckRadioButton(IDC_ART_BASE, IDC_ART_OWN, switches_.baseAccounts ? IDC_ART_BASE : IDC_ART_OWN);
  CheckRadioButton(IDC_ART_CURRENT, IDC_ART_PREVIOUS, switches_.currentYear ? IDC_ART_CURRENT : IDC_ART_PREVIOUS);
  CheckDlgButton(IDC_ART_REVERSED, switches_.reversed ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(IDC_ART_KEEPSIGN, switches_.keepSign ? BST_CHECKED : BST_UNCHECKED);
}

// Keeps the choice in switches_ first, so that it is there even when the line has no interval to
// change, then applies it to the line and evaluates the result.
void CARSparaKontoDlg::OnSwitch(ETraceSwitch which, int value) {
  switch (which) {
    case ETraceSwitch::kBaseAccounts:
      switches_.baseAccounts = value;
      break;
    case ETraceSwitch::kCurrentYear:
      switches_.currentYear = value;
      break;
    case ETraceSwitch::kReversed:
      switches_.reversed = value;
      // Reversed and keepSign exclude each other: with keepSign at 1, turning reversed on gives 1
      // and 0. Turning one off leaves the other alone, so both may be 0.
      if (value) switches_.keepSign = 0;
      break;
    case ETraceSwitch::kKeepSign:
      switches_.keepSign = value;
      if (value) switches_.reversed = 0;
      break;
  }
  ShowSwitches();
  ShowLine(ApplyTraceSwitch(Line(), SelectedInterval(), which, value));
  Evaluate();
}

void CARSparaKontoDlg::OnReversed() {
  // A box that was checked sends 0 and an unchecked one 1; ShowSwitches then draws the new mark.
  OnSwitch(ETraceSwitch::kReversed, IsDlgButtonChecked(IDC_ART_REVERSED) == BST_CHECKED ? 0 : 1);
}

void CARSparaKontoDlg::OnKeepSign() {
  OnSwitch(ETraceSwitch::kKeepSign, IsDlgButtonChecked(IDC_ART_KEEPSIGN) == BST_CHECKED ? 0 : 1);
}

void CARSparaKontoDlg::OnOnlyUsed() {
  const bool checked = IsDlgButtonChecked(IDC_ART_ONLYUSED) == BST_CHECKED;
  // The handler has to flip the mark itself. The box is no part of the line and only filters the
  // explanation, so Explain is enough and the records need no new evaluation.
  CheckDlgButton(IDC_ART_ONLYUSED, checked ? BST_UNCHECKED : BST_CHECKED);
  Explain();
}

// The list is rebuilt from the line and ends with the row for a new interval selected, so an
// earlier selection is lost, also after a change to that interval.
void CARSparaKontoDlg::FillIntervalList() {
  SendDlgItemMessage(IDC_ART_LIST, LB_RESETCONTENT, 0, 0);
  for (const CString& interval : TraceIntervals(Line()))
    SendDlgItemMessage(IDC_ART_LIST, LB_ADDSTRING, 0, LPARAM(interval.c_str()));
  const LRESULT last = SendDlgItemMessage(IDC_ART_LIST, LB_ADDSTRING, 0, LPARAM(kTraceNewItem));
  SendDlgItemMessage(IDC_ART_LIST, LB_SETITEMDATA, WPARAM(last), LPARAM(kTraceListNew));
  SendDlgItemMessage(IDC_ART_LIST, LB_SETCURSEL, WPARAM(last), 0);
  // LB_SETCURSEL sends no LBN_SELCHANGE, so the boxes and buttons must be brought in line by hand.
  OnIntervalSelected();
}

// Empty with "Lägg till nytt intervall" selected.
CString CARSparaKontoDlg::SelectedInterval() {
  const LRESULT selected = SendDlgItemMessage(IDC_ART_LIST, LB_GETCURSEL, 0, 0);
  if (selected < 0 || SendDlgItemMessage(IDC_ART_LIST, LB_GETITEMDATA, WPARAM(selected), 0) == kTraceListNew)
    return CString();
  CString text;
  const LRESULT length = SendDlgItemMessage(IDC_ART_LIST, LB_GETTEXTLEN, WPARAM(selected), 0);
  if (length <= 0) return text;
  // LB_GETTEXTLEN leaves out the terminating null, hence the extra character. ReleaseBuffer then
  // sets the string's length from the text written.
  SendDlgItemMessage(IDC_ART_LIST, LB_GETTEXT, WPARAM(selected), LPARAM(text.GetBuffer(int(length) + 1)));
  text.ReleaseBuffer();
  return text;
}

void CARSparaKontoDlg::OnListChange() { OnIntervalSelected(); }

void CARSparaKontoDlg::OnIntervalSelected() {
  const CString interval = SelectedInterval();
  int from = 0, to = 0;
  const bool adding = interval.IsEmpty();
  // Zero bounds make SetAccount empty both boxes. An interval whose bounds can't be read also
  // shows empty boxes, but can still be removed, as the remove button follows the selection alone.
  if (adding || !TraceIntervalBounds(interval, from, to)) from = to = 0;
  SetAccount(IDC_ART_FIRST, from);
  SetAccount(IDC_ART_LAST, to);
  EnableControl(IDC_ART_REMOVE, !adding);
  SetDlgItemText(IDC_ART_ADD, adding ? "Lägg till intervall" : "Ändra intervall");
}

// The base-account switch decides where a number is looked up: in the mapping table or in the
// closing's own chart. An unknown number gives an empty name, and the box then shows "1910 - ".
CString CARSparaKontoDlg::AccountName(int number) {
  if (switches_.baseAccounts) {
    CKopplingsTabell* table = TraceMappingTable();
    CKopplingsKontoInfo record;
    return table && table->FindBaseAccount(number, &record) ? record.name : CString();
  }
  CKonto* account = GetKontoHanterare().FindAccount(number);
  return account ? account->name : CString();
}

void CARSparaKontoDlg::SetAccount(int id, int number) {
  CPDialogCombo* box = id == IDC_ART_FIRST ? firstBox_.get() : lastBox_.get();
  if (!box) return;
  if (number <= 0) {
    box->SetKeyText("");
    box->SetText("");
    return;
  }
  // The text leads with the number; no key, so that a number typed over it later stands as typed.
  box->SetKeyText("");
  box->SetText(Format("%d - %s", number, AccountName(number)));
}

// The chosen account's number, or the number typed at the start of the text; 0 when empty.
int CARSparaKontoDlg::AccountOf(int id) {
  CPDialogCombo* box = id == IDC_ART_FIRST ? firstBox_.get() : lastBox_.get();
  if (!box) return 0;
  CString text, key;
  box->GetText(text);
  if (text.IsEmpty()) return 0;
  // The text starts with the number, also when typed over a chosen row whose key is still the old one.
  const int number = std::atoi(text);
  // The conversion stops at the first character that is no digit, so "1910 - Kassa" gives 1910.
  // Text that starts with a name gives 0 and falls back on the key.
  if (number > 0) return number;
  box->GetKeyText(key);
  return std::atoi(key);
}

LRESULT CARSparaKontoDlg::OnCtrlCommitted(WPARAM wParam, LPARAM lParam) {
  const LRESULT result = CMLTextDlg::OnCtrlCommitted(wParam, lParam);
  const int id = LOWORD(DWORD(wParam));
  // A line typed by hand may hold quite other intervals, so everything derived from it is rebuilt.
  if (id == IDC_ART_LINE) {
    FillIntervalList();
    Evaluate();
    return result;
  }
  if (id != IDC_ART_FIRST && id != IDC_ART_LAST) return result;
  const int first = AccountOf(IDC_ART_FIRST);
  const int last = AccountOf(IDC_ART_LAST);
  // The box just committed wins, so the interval never runs backwards: first 3000 with last empty
  // or 2000 sets last to 3000, and last 1500 with first 3000 sets first to 1500. An empty
  // committed box leaves the other alone.
  if (id == IDC_ART_FIRST && first > 0 && (last == 0 || last < first)) SetAccount(IDC_ART_LAST, first);
  if (id == IDC_ART_LAST && last > 0 && (first == 0 || last < first)) SetAccount(IDC_ART_FIRST, last);
  return result;
}

void CARSparaKontoDlg::FillComboDialogList(int id, CPComboDialogList* list, const char* typedText, bool notTyped) {
  if (!list) return;
  list->ResetContent();
  const CString typed = typedText ? typedText : "";
  // An account is offered when the typed text begins its number or its name; with notTyped all are
  // offered.
  const auto offer = [&](int number, const CString& name) {
    const CString text = Format("%d", number);
    if (notTyped || TraceBeginsWith(name, typed) || TraceBeginsWith(text, typed))
      list->AddStringWithText(Format("%d\t%s", number, name), text);
  };
  if (switches_.baseAccounts) {
    CKopplingsTabell* table = TraceMappingTable();
    CKopplingsKontoInfo record;
    // Ends at the first index the table has no account for, or at once without a table.
    for (int index = 0; table && table->GetBaseAccountAt(index, &record); ++index) offer(record.number, record.name);
  } else {
    CKontoHanterare& chart = GetKontoHanterare();
    for (int index = 0; index < chart.GetAccountCount(); ++index)
      if (const CKonto* account = chart.GetAccountAt(index)) offer(account->number, account->name);
  }
  const int count = list->GetCount();
  if (count == 0) return;
  int select = 0;
  // Selects the row whose shown form equals the text, otherwise the first. A full text such as
  // "1910 - Kassa" normally begins neither a number nor a name, so it finds its row in the
  // unfiltered list.
  for (int index = 0; count > 1 && index < count; ++index) {
    CString line, shown;
    list->GetText(index, line);
    FormatComboDialogText(shown, id, line);
    if (shown.CompareNoCase(typed) == 0) {
      select = index;
      break;
    }
  }
  list->SetCurSel(select);
}

// A row "number\tname" shows in the combo as "number - name".
void CARSparaKontoDlg::FormatComboDialogText(CString& text, int, const char* rowText) {
  text = rowText ? rowText : "";
  text.Replace("\t", " - ");
}

void CARSparaKontoDlg::GetComboDialogHeader(CString& header, int) { header = "Kontonr\tKontonamn"; }

const ColumnDef* CARSparaKontoDlg::GetComboDialogColumns(int) { return kTraceAccountColumns; }

// One button both adds and changes: with an interval selected in the list it replaces that one,
// otherwise it adds. Nothing happens until both boxes give a number.
void CARSparaKontoDlg::OnAddInterval() {
  const int first = AccountOf(IDC_ART_FIRST);
  const int last = AccountOf(IDC_ART_LAST);
  if (first <= 0 || last <= 0) return;
  // Two equal ends are written as the single account "1910", others as "1910..1930".
  const CString interval = first == last ? Format("%d", first) : Format("%d..%d", first, last);
  const CString selected = SelectedInterval();
  const CString line = Line();
  // The selected interval is left out of the comparison since it is being replaced; otherwise
  // narrowing 3000..3999 to 3000..3899 would warn about itself. Any answer but "OK" leaves the
  // line as it was.
  if (CKontoBuf::IntervalsOverlap(interval, TraceOtherIntervals(line, selected)) &&
      PMessageBoxQuestion("Något konto i det nya intervallet finns redan i befintligt kontointervall.\r\n\r\n"
                          "Fortsätt ändå?",
                          "OK;Avbryt", 2, 2) != 1)
    return;
  // Only an added interval is given the current switches; a change passes just the old and the new
  // interval.
  ShowLine(selected.IsEmpty() ? AddTraceInterval(line, interval, switches_)
                              : ChangeTraceInterval(line, selected, interval));
  Evaluate();
  FillIntervalList();
}

void CARSparaKontoDlg::OnRemoveInterval() {
  const CString selected = SelectedInterval();
  // With the row for a new interval selected there is nothing to remove.
  if (selected.IsEmpty()) return;
  ShowLine(RemoveTraceInterval(Line(), selected));
  Evaluate();
  FillIntervalList();
}

void CARSparaKontoDlg::CloseOK() {
  // The line must be copied before the dialog ends, because the field goes with the window.
  resultLine_ = Line();
  EndDialog(IDOK);
}

// A change of case alone is no change.
void CARSparaKontoDlg::OnCancel() {
  CString given = cellText_;
  given.TrimLeft();
  if (Line().CompareNoCase(given) == 0) {
    EndDialog(IDCANCEL);
    return;
  }
  // "Ja" comes back through CloseOK and so fills resultLine_ like the OK button.
  CancelWithSaveQuestion(*this, "Ska de ändringar du gjort sparas?");
}
