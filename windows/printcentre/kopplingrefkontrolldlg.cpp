/*
 * Prints a list of the notes in an export file that hold connection references, and shows it as a
 * preview. The dialog is its own print data: ShowPreview adds it to a print job, Print writes the
 * body and OnNewPageEx the head of a page. Print reads the XML from sourceFile or xmlText, and
 * both must be set before the dialog opens, since the preview starts during its initialisation.
 */
#include "windows/printcentre/kopplingrefkontrolldlg.h"

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "closing/document/file/bokfdata.h"
#include "framework/dialogs/pmessagebox.h"
#include "framework/files/xmlreader.h"
#include "framework/print/previewdlg.h"
#include "framework/print/printhandler.h"
#include "framework/values/format.h"
#include "framework/values/num.h"
#include "framework/values/numtext.h"
#include "platform/base/codepage.h"
#include "platform/base/drives.h"
#include "platform/base/errors.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogtemplate.h"

namespace {

const DialogItemTemplate kRefCheckItems[] = {
    {WC_LISTBOX, "", 9714, 7, 7, 250, 136, WS_VISIBLE | WS_BORDER | WS_VSCROLL},
    {WC_BUTTON, "OK", IDOK, 267, 7, 57, 14, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON},
    {WC_BUTTON, "Avbryt", IDCANCEL, 267, 25, 57, 14, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON},
};
const DialogTemplate kRefCheckTemplate{int(IDD_REFERENCE_CHECK), WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                                       0, 0, 0, 331, 150, "Kontroll notkopplingsreferenser", "MS Sans Serif", 8,
                                       kRefCheckItems, nullptr};
const CDialogTemplateRegistration kRefCheckRegistration("Fjolmar2012", kRefCheckTemplate);

// Positions in percent of the printable width.
constexpr int kRefTextAt = 0, kRefTextWidth = 48, kRefAt = 50, kRefYearEnd = 85, kRefPreviousEnd = 100;
// Each subtotal rule is 12 percent wide and ends at its amount column's right edge: 73 to 85 and
// 88 to 100.
constexpr int kRefSubtotalFrom = 73, kRefPreviousSubtotalFrom = 88;
constexpr int kRefKeepNote = 5;

// An attribute in the system's code page (the DOM holds UTF-8).
std::string Attribute(const CXmlNode& node, const char* name) {
  // Starts empty and the result of GetAttribute is not tested, so callers check for empty text.
  // The conversion matters for Swedish letters: "å" is the two bytes C3 A5 in UTF-8 and the single
  // byte E5 afterwards.
  std::string value;
  node.GetAttribute(name, value);
  return Utf8ToCp1252(value);
}

// The node passed in counts as well; text and comments between elements are skipped, and a null
// node ends the callers' loops.
CXmlNode FirstElement(CXmlNode node) {
  while (node && node.NodeType() != XmlNodeType::Element) node = node.NextSibling();
  return node;
}

CXmlNode NextElement(const CXmlNode& node) { return FirstElement(node.NextSibling()); }

// An amount as a whole number with digit grouping; empty stays empty.
CString WholeAmount(const std::string& text) {
  if (text.empty()) return CString();
  CNum0 amount;
  // Text that is not a number is printed as it stands rather than as an amount.
  if (!amount.SetText(text.c_str(), 1, 1)) return CString(text.c_str());
  return amount.GetText(kStyleGrouped, 1, 1);
}

bool NoteHasReference(const CXmlNode& note) {
  // One row with a reference is enough, and Print then writes all rows of the note. A note without
  // rows is left out.
  for (CXmlNode row = FirstElement(note.FirstChild()); row; row = NextElement(row))
    if (!Attribute(row, "KopplingsRef").empty()) return true;
  return false;
}

}  // namespace

CKopplingRefKontrollDlg::CKopplingRefKontrollDlg() : CBaseDialog(IDD_REFERENCE_CHECK, nullptr) {}

BOOL CKopplingRefKontrollDlg::OnInitDialog() {
  CBaseDialog::OnInitDialog();
  // The preview is modal, so OnInitDialog does not return until it has been closed.
  ShowPreview();
  return TRUE;
}

void CKopplingRefKontrollDlg::ShowPreview() {
  auto job = std::make_unique<CPrintHandler>();
  job->preview = true;
  job->AddWithHeader(static_cast<CPrintData*>(this), 0u);
  job->Add(this, 1);
  // The pages are recorded first; if that fails, no preview opens and the job is freed here.
  // Otherwise the preview takes over the job, and it must not be used afterwards.
  if (!job->RecordPages(1, 10000)) return;
  CModalPreviewDlg preview(std::move(job));
  preview.DoModal();
}

int CKopplingRefKontrollDlg::OnNewPageEx(uint32_t, int pageIndex) {
  if (CBokfData* closing = GetBokfData()) closing->PrintPageHeader(false, *this, "Kontroll av kopplingsreferenser", pageIndex, 0);
  LineFeed(100);
  DrawRule(0, 100, 0, 0);
  return 1;
}

// Answers 0 only when the source file cannot be found or opened, and 1 in all other cases, even
// after the warning.
int CKopplingRefKontrollDlg::Print(uint32_t) {
  CString text = xmlText;
  // A named file takes precedence over xmlText.
  if (!sourceFile.IsEmpty()) {
    std::string host;
    if (WindowsPathToHost(sourceFile, host) != ERROR_SUCCESS) return 0;
    std::ifstream file(host, std::ios::binary);
    if (!file) return 0;
    text = CString(std::string(std::istreambuf_iterator<char>(file), {}).c_str());
  }
  CPXMLReader reader;
  const bool loaded = !text.IsEmpty() && reader.Load(text);
  if (!loaded || !reader.SelectNode("Export")) {
    PMessageBoxWarning("Felaktig Zelko Fjolmars fil", "OK");
    return 1;
  }
  // An export without this section is a valid file with nothing to list, so it ends without a
  // warning. The selection also sets the node that the unit's name and the notes are read from
  // below.
  if (!reader.SelectNode("Export/ArsRedovisningKopplingsRefNot")) return 1;
  PrintLine12(Format("Enhet: %s", reader.GetAttribute("Enhet")), 0);
  const CXmlNode firstNote = FirstElement(reader.FirstChild());
  for (CXmlNode note = firstNote; note; note = NextElement(note)) {
    if (!NoteHasReference(note)) continue;
    NeedsNewPage(kRefKeepNote);
    LineFeed(100);
    PrintLine14(Attribute(note, "Namn").c_str(), 0);
    LineFeed(100);
    SetTextStyle(1);
    PrintValue(kRefTextAt, "Beskrivning", 0);
    PrintValue(kRefAt, "Referens", 0);
    PrintRight(kRefYearEnd, "Akt År", 0);
    PrintRight(kRefPreviousEnd, "Fg År", 1);
    SetTextStyle(0);
    for (CXmlNode row = FirstElement(note.FirstChild()); row; row = NextElement(row)) {
      const bool sum = Attribute(row, "IsSumma") == "1";
      // The two flags are tested separately: a sum row gets text style 1, reset after the row so
      // that it does not carry over, while a subtotal row gets rules drawn before its text.
      if (sum) SetTextStyle(1);
      if (Attribute(row, "IsDelSumma") == "1") {
        DrawRule(kRefSubtotalFrom, kRefYearEnd, 0, 0);
        DrawRule(kRefPreviousSubtotalFrom, kRefPreviousEnd, 0, 0);
      }
      CString fitted;
      // The name is fitted to 0 to 48 percent, which leaves a gap of 2 before the reference at 50.
      FitText(fitted, Attribute(row, "RadNamn").c_str(), kRefTextAt, kRefTextAt + kRefTextWidth, 0);
      PrintValue(kRefTextAt, fitted, 0);
      PrintValue(kRefAt, Attribute(row, "KopplingsRef").c_str(), 0);
      PrintRight(kRefYearEnd, WholeAmount(Attribute(row, "Saldo")), 0);
      PrintRight(kRefPreviousEnd, WholeAmount(Attribute(row, "SaldoFG")), 1);
      if (sum) SetTextStyle(0);
    }
  }
  return 1;
}
