#include "windows/forms/appendices/appendixproposal.h"

#include <vector>

#include "closing/document/file/bokfdata.h"
#include "closing/forms/kit/blkdata2.h"
#include "framework/dialogs/pmessagebox.h"
#include "platform/ui/messages.h"
#include "windows/forms/appendices/appendixseams.h"

namespace {

// Removed in this order; "spec" stands as a word only where no longer phrase begins with it.
const char* const kProposalNoiseWords[] = {"specifikation",   "spec",          "efter anskaffningsdatum", "sammanställning",
                                           "spec, brutet år", "spec, kalenderår", "avstämning"};

constexpr char kProposalBusy[] =
    "Inmatning eller ändring av en fjolmarstransaktion pågår för närvarande i ett annat fönster.\n\n"
    "Avsluta denna transaktion och välj sedan föreslå igen.\n";

bool ProposalWordEnds(const CString& text, int end) { return end >= text.GetLength() || text[end] == ' '; }

// The first occurrence of the word that stands as a whole word, from the start; -1 when there is none. A part of a
// longer word is passed over, so that a later whole word is still found.
int ProposalWholeWordAt(const CString& text, const char* word) {
  const int length = CString(word).GetLength();
  for (int at = text.Find(word); at >= 0; at = text.Find(word, at + 1))
    if ((at == 0 || text[at - 1] == ' ') && ProposalWordEnds(text, at + length)) return at;
  return -1;
}

void ProposalCapitalise(CString& text) {
  if (text.IsEmpty()) return;
  CString first = text.Left(1);
  first.MakeUpper();
  text = first + text.Mid(1);
}

}  // namespace

CString ProposalDescription(const CString& appendixName) {
  CString text = appendixName;
  text.Trim(' ');
  for (const char* word : kProposalNoiseWords) {
    text.MakeLower();
    for (int at = ProposalWholeWordAt(text, word); at >= 0; at = ProposalWholeWordAt(text, word)) {
      const int from = at > 0 ? at - 1 : 0;  // a word after others goes with the blank before it
      text = text.Left(from) + text.Mid(at + CString(word).GetLength());
      text.Trim(' ');
    }
    ProposalCapitalise(text);
  }
  return text;
}

bool ProposeAppendixTransaction(CBlkData2* appendix) {
  if (IsTransactionBeingChanged()) {
    PMessageBoxInfo(kProposalBusy, "OK");
    return false;
  }
  CBokfData* closing = GetBokfData();
  if (!appendix || !closing || !closing->BeginEdit(kLockPartClosing)) return false;
  std::vector<CKontoBelopp> rows;
  if (appendix->ProposeClosingTransactions(rows) < 0) return false;
  if (ProposeTransactionOf(ProposalDescription(appendix->GetTitleText()), rows) == IDCANCEL) return false;
  appendix->MarkProposalBooked();
  appendix->SetModified();
  appendix->RefreshAccountRows();
  return true;
}
