/*
 * Shows the print-selection dialog and turns its controls into a CPageSelection with zero-based
 * pages. InitSelection connects the controls once they exist, and the message handlers then keep
 * the radio buttons, the page fields and the copies in step. ReadSelection interprets the controls
 * and has to run while they still exist: OnCommand calls it for PDF and mail, OnDestroy for the
 * other ways of ending. The result stays in endedSelection_, with ended_ marking it as final, so
 * that GetSelection can still answer after the window is gone.
 */
#include "framework/print/previewseldlg.h"

#include <cstdlib>

#include "framework/controls/ctrlmessages.h"
#include "framework/controls/editinput.h"
#include "framework/controls/spin.h"
#include "framework/dialogs/printerchoice.h"
#include "framework/print/printstrings.h"
#include "framework/text/textres.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogtemplate.h"
#include "platform/ui/styles.h"

namespace {

constexpr DWORD kPreviewseldlgTab = WS_VISIBLE | WS_TABSTOP;
constexpr int kNumberFlags = kEditEditable | kEditInteger | kEditNoMinus;
// The zero-based last page of a selection without an upper limit.
constexpr int kEndOfDocument = 32767;

// Both templates use this one list and differ in the PDF and mail texts, with or without a
// mnemonic. The order matters: WS_GROUP on the first radio button opens the arrow-key group and
// WS_GROUP on the first page field ends it, so an item placed between them joins the group.
#define FJ_SELECTION_ITEMS(pdfText, mailText)                                                                   \
  {WC_BUTTON, "Sidintervall", -1, 6, 4, 130, 58, WS_VISIBLE | BS_GROUPBOX},                                     \
  {WC_BUTTON, "&Alla", IDC_SEL_ALL, 12, 16, 60, 10, kPreviewseldlgTab | WS_GROUP | BS_RADIOBUTTON},                          \
  {WC_BUTTON, "Aktuell si&da", IDC_SEL_CURRENT, 12, 28, 70, 10, WS_VISIBLE | BS_RADIOBUTTON},                   \
  {WC_BUTTON, "Sido&r:", IDC_SEL_RANGE, 12, 42, 36, 10, WS_VISIBLE | BS_RADIOBUTTON},                           \
  {WC_EDIT, "", IDC_SEL_FIRST, 50, 41, 28, 12, kPreviewseldlgTab | WS_GROUP | WS_BORDER | ES_AUTOHSCROLL},                   \
  {WC_STATIC, "till", -1, 84, 43, 12, 8, WS_VISIBLE},                                                           \
  {WC_EDIT, "", IDC_SEL_LAST, 98, 41, 28, 12, kPreviewseldlgTab | WS_BORDER | ES_AUTOHSCROLL},                               \
  {WC_BUTTON, "Kopior", -1, 6, 66, 130, 28, WS_VISIBLE | BS_GROUPBOX},                                          \
  {WC_STATIC, "Antal &kopior:", -1, 12, 79, 50, 8, WS_VISIBLE},                                                 \
  {WC_EDIT, "", IDC_SEL_COPIES, 64, 77, 28, 12, kPreviewseldlgTab | WS_BORDER | ES_AUTOHSCROLL},                             \
  {WC_STATIC, "Skriv &ut:", -1, 6, 102, 34, 8, WS_VISIBLE},                                                     \
  {WC_COMBOBOX, "", IDC_SEL_PARITY, 42, 100, 94, 60, kPreviewseldlgTab | CBS_DROPDOWNLIST | WS_VSCROLL},                     \
  {WC_BUTTON, "&Skriv ut", IDC_SEL_PRINT, 146, 6, 58, 14, kPreviewseldlgTab | BS_DEFPUSHBUTTON},                             \
  {WC_BUTTON, pdfText, IDC_PREVIEW_PDF, 146, 24, 58, 14, kPreviewseldlgTab | BS_PUSHBUTTON},                                 \
  {WC_BUTTON, mailText, IDC_PREVIEW_MAIL, 146, 42, 58, 14, kPreviewseldlgTab | BS_PUSHBUTTON},                               \
  {WC_BUTTON, "Avbryt", IDCANCEL, 146, 60, 58, 14, kPreviewseldlgTab | BS_PUSHBUTTON},                                       \
  {WC_BUTTON, "&Hj\xE4lp", 57670, 146, 78, 58, 14, kPreviewseldlgTab | BS_PUSHBUTTON},

const DialogItemTemplate kSelectionItems[] = {FJ_SELECTION_ITEMS("&PDF-fil ...", "&E-post ...")};
const DialogItemTemplate kPlainSelectionItems[] = {FJ_SELECTION_ITEMS("PDF-fil ...", "E-post ...")};
#undef FJ_SELECTION_ITEMS

constexpr DWORD kDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE;
const DialogTemplate kSelectionTemplate{int(IDD_PRINT_SELECTION), kDialogStyle, 0, 0, 0, 210, 120,
                                        "Skriv ut - urval", "MS Sans Serif", 8, kSelectionItems, nullptr};
const DialogTemplate kPlainSelectionTemplate{int(IDD_PRINT_SELECTION_PLAIN), kDialogStyle, 0, 0, 0, 210, 120,
                                             "Skriv ut - urval", "MS Sans Serif", 8, kPlainSelectionItems, nullptr};
const CDialogTemplateRegistration kSelectionRegistration("Fjolmar2012", kSelectionTemplate);
const CDialogTemplateRegistration kPlainSelectionRegistration("Fjolmar2012", kPlainSelectionTemplate);

// The items of a tab-separated text.
std::vector<CString> TabItems(const CString& text) {
  // What follows the last tab is an item too: two tabs give three items, and an empty text gives
  // one empty item.
  std::vector<CString> items;
  int start = 0;
  for (int tab; (tab = text.Find('\t', start)) >= 0; start = tab + 1) items.push_back(text.Mid(start, tab - start));
  items.push_back(text.Mid(start));
  return items;
}

}  // namespace

IMPLEMENT_DYNAMIC(CPreviewSelBaseDlg, CPDialog2)
IMPLEMENT_DYNAMIC(CPrintSelectionDlg, CPreviewSelBaseDlg)

CPreviewSelBaseDlg::CPreviewSelBaseDlg(UINT templateId, CWnd* parent) : CPDialog2(templateId, parent) {
  RegisterPrintStrings();
}

// Runs after the dialog's controls are created, since it attaches to them. The ids are kept for
// the handlers and ReadSelection to compare with. The parity text needs its items in a fixed
// order: item 1 selects odd pages, item 2 even pages, and item 0, the initial choice, both.
void CPreviewSelBaseDlg::InitSelection(int pdfId, int mailId, int allId, int currentId, int rangeId, int firstId,
                                       int lastId, int copiesId, int parityId, UINT parityStringId) {
  pdfId_ = pdfId;
  mailId_ = mailId;
  allId_ = allId;
  currentId_ = currentId;
  rangeId_ = rangeId;
  parityStringId_ = parityStringId;
  range_.AttachGroup(this, allId, currentId, rangeId);
  for (auto [edit, id] : {std::pair{&first_, firstId}, std::pair{&last_, lastId}, std::pair{&copies_, copiesId}}) {
    edit->Attach(this, id, kNumberFlags);
    CPMScroll::AttachTo(edit, true);
  }
  // The text from SetCopiesText is read here, so it must be set before this call; CheckCopies
  // below then corrects a text such as 0 or 50.
  copies_.SetText(copiesText_);
  parity_.Attach(this, parityId);
  for (const CString& item : TabItems(LoadResString(parityStringId))) parity_.AddString(item);
  parity_.SetCurSel(0);
  range_.SelectValue(allId);
  CheckCopies();
}

void CPreviewSelBaseDlg::CheckCopies() {
  // Forces the field into 1 to kMaxCopies: 0 becomes 1 and 35 becomes 20. The literal 20 must
  // follow kMaxCopies if that changes.
  const int copies = int(copies_.GetInt());
  if (copies <= 0) copies_.SetText("1");
  if (copies > kMaxCopies) copies_.SetText("20");
}

void CPreviewSelBaseDlg::SelectRadioForRange() {
  // One filled field is enough for a range, because ReadSelection treats the empty one as open;
  // clearing both goes back to all pages.
  const bool empty = first_.GetText().IsEmpty() && last_.GetText().IsEmpty();
  range_.SelectValue(empty ? allId_ : rangeId_);
}

BOOL CPreviewSelBaseDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(DWORD(wParam));
  if (HIWORD(DWORD(wParam)) == BN_CLICKED && (id == pdfId_ || id == mailId_)) {
    // The selection is read before EndDialog, and ended_ keeps OnDestroy from reading it again.
    // The button's id becomes the dialog's result, which tells PDF and mail apart from printing.
    endedSelection_ = ReadSelection();
    ended_ = true;
    EndDialog(id);
    return TRUE;
  }
  if (HIWORD(DWORD(wParam)) == BN_CLICKED && id == IDC_SEL_PRINT) {
    CloseOK();
    return TRUE;
  }
  return CPDialog2::OnCommand(wParam, lParam);
}

LRESULT CPreviewSelBaseDlg::OnCtrlCommitted(WPARAM wParam, LPARAM lParam) {
  // The copies are corrected on commit rather than on each change, so a half-typed or emptied
  // field is left alone while the user edits.
  if (LOWORD(DWORD(wParam)) == copies_.GetDlgCtrlID()) CheckCopies();
  return CPDialog2::OnCtrlCommitted(wParam, lParam);
}

LRESULT CPreviewSelBaseDlg::OnCtrlChanged(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(DWORD(wParam));
  if (id == first_.GetDlgCtrlID() || id == last_.GetDlgCtrlID()) SelectRadioForRange();
  return CPDialog2::OnCtrlChanged(wParam, lParam);
}

// The scroller of a page field steps the range as a whole, keeping it ordered.
LRESULT CPreviewSelBaseDlg::OnCtrlSpin(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(DWORD(wParam));
  if (id != first_.GetDlgCtrlID() && id != last_.GetDlgCtrlID()) return CPDialog2::OnCtrlSpin(wParam, lParam);
  // The step is the high word read as a signed SHORT; without that cast a downward step would
  // arrive as a large positive number. The index 1 or 0 says which of the two fields was stepped.
  StepPageRange(id == last_.GetDlgCtrlID() ? 1 : 0, first_, last_, SHORT(HIWORD(DWORD(wParam))));
  SelectRadioForRange();
  return 1;
}

void CPreviewSelBaseDlg::OnDestroy() {
  // Covers OK, cancel and closing the window. It must come before the base call, while the
  // controls can still be read.
  if (!ended_) endedSelection_ = ReadSelection();
  ended_ = true;
  CPDialog2::OnDestroy();
}

CPageSelection CPreviewSelBaseDlg::GetSelection() { return ended_ ? endedSelection_ : ReadSelection(); }

CPageSelection CPreviewSelBaseDlg::ReadSelection() {
  CPageSelection selection;
  const int choice = range_.GetValue();
  // Pages typed from 1 become zero-based: 3 to 5 gives first 2 and last 4. An empty first field
  // means from the start, and an empty last field means to the end.
  if (choice == rangeId_) {
    selection.first = first_.GetText().IsEmpty() ? 0 : std::max(0, int(first_.GetInt()) - 1);
    selection.last = last_.GetText().IsEmpty() ? kEndOfDocument : int(last_.GetInt()) - 1;
  } else if (choice == currentId_) {
    // An unknown current page, -1, falls back to the first page, index 0.
    selection.first = selection.last = (currentPage_ < 1 ? 1 : currentPage_) - 1;
  } else {
    selection.first = 0;
    selection.last = kEndOfDocument;
  }
  const int copies = int(copies_.GetInt());
  // The dialog can end before a typed count was corrected, so the range is tested again; a count
  // such as 25 is passed on as 0.
  selection.copies = copies < 0 || copies > kMaxCopies ? 0 : copies;
  CString parity;
  if (const int index = parity_.GetCurSel(); index >= 0) parity_.GetLBText(index, parity);
  const std::vector<CString> items = TabItems(LoadResString(parityStringId_));
  // The choice is matched by its text against the same resource that filled the box. Item 2
  // switches odd pages off and item 1 switches even pages off; no choice, or a text with too few
  // items, leaves both on.
  selection.odd = !(items.size() > 2 && parity == items[2]);
  selection.even = !(items.size() > 1 && parity == items[1]);
  return selection;
}

BOOL CPrintSelectionDlg::OnInitDialog() {
  CPDialog2::OnInitDialog();
  InitSelection(IDC_PREVIEW_PDF, IDC_PREVIEW_MAIL, IDC_SEL_ALL, IDC_SEL_CURRENT, IDC_SEL_RANGE, IDC_SEL_FIRST,
                IDC_SEL_LAST, IDC_SEL_COPIES, IDC_SEL_PARITY, IDS_PAGE_PARITY);
  return TRUE;
}
