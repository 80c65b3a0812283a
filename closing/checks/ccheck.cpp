#include "closing/checks/ccheck.h"

#include "closing/accounts/chart/accountnumbers.h"
#include "closing/checks/checknavigator.h"
#include "closing/document/file/bokfdata.h"
#include "closing/forms/tree/bilagetree.h"
#include "platform/base/hook.h"

namespace {

using Navigator = CHook<ICheckNavigator*, struct NavigatorTag>;

// The findings of these checks concern the income statement's template even for a balance-sheet account.
constexpr int32_t kIncomeTemplateCheckIds[] = {28, 37};

// The pages findings lead to.
enum CheckPage : int32_t {
  kCheckPageReportBasics = 11003,      // "Grunduppgifter årsredovisning"
  kCheckPageAccounts = 11004,          // "Kontoplan och saldon"
  kCheckPageBalanceTemplate = 11005,   // "Balansräkningsmall"
  kCheckPageIncomeTemplate = 11006,    // "Resultaträkningsmall", by kind of cost or abbreviated
  kCheckPageFunctionTemplate = 11007,  // "Resultaträkningsmall", by function
  kCheckPageTransactions = 12003,      // "Fjolmarstransaktioner"
  kCheckPageGeneralActions = 12004,    // "Generella åtgärder, Reko"
  kCheckPageReportActions = 13003,     // "Åtgärder årsredovisning, Reko"
};
enum IncomeStatementKind : int32_t { kIncomeByNature = 0, kIncomeByFunction = 1, kIncomeAbbreviated = 2 };

void OpenPage(int32_t pageId) {
  if (ICheckNavigator* navigator = Navigator::Get()) navigator->NavigateToPage(pageId);
}

int32_t ClosingIncomeStatementKind() {
  const CBokfData* closing = GetBokfData();
  return closing ? int32_t(int(closing->incomeStatementKind)) : kIncomeByNature;
}

}  // namespace

ICheckNavigator* SetCheckNavigator(ICheckNavigator* navigator) { return Navigator::Set(navigator); }

ICheckNavigator* GetCheckNavigator() { return Navigator::Get(); }

int32_t LeadingReferenceNumber(const CString& reference) {
  int64_t number = 0;
  for (int i = 0; i < reference.GetLength() && reference[i] >= '0' && reference[i] <= '9'; ++i)
    if (number < 100000000) number = number * 10 + (reference[i] - '0');
  return int32_t(number);
}

CCheck::CCheck(int32_t kind, int32_t id, const CString& text, const CString& reference, int32_t helpTextId,
               int32_t chainKey, int32_t extra)
    : text(text), reference(reference), kind(kind), helpTextId(helpTextId), chainKey(chainKey), extra(extra),
      id(id) {}

CCheck::~CCheck() {
  // A long chain goes one link at a time, not by recursion.
  std::unique_ptr<CCheck> link = std::move(next_);
  while (link) link = std::move(link->next_);
}

// The walk starts at the last link this one appended, so that a chain grows at a constant cost; it still goes on
// to the true end, should a link further down have been appended to.
void CCheck::AppendToChain(std::unique_ptr<CCheck> check) {
  CCheck* last = tail_ ? tail_ : this;
  while (last->next_) last = last->next_.get();
  last->next_ = std::move(check);
  tail_ = last->next_.get();
}

CHeaderCheck::CHeaderCheck(int32_t kind, const CString& heading)
    : CCheck(kind, -1, heading, CString(), -1, -1, -1) {}

CBilageCheck::CBilageCheck(int32_t kind, int32_t id, const CString& text, const CString& reference,
                           int32_t helpTextId, int32_t formType, int32_t formIndex, int32_t fieldId, int32_t chainKey)
    : CCheck(kind, id, text, reference, helpTextId, chainKey, -1),
      formType(formType), formIndex(formIndex), fieldId(fieldId) {}

void CBilageCheck::GoTo() {
  ICheckNavigator* navigator = Navigator::Get();
  if (!navigator) return;
  // The own and OLE-object appendices have no window of their own: the appendix list opens.
  if (formType == kOwnAppendixType || formType == kOleAppendixType) {
    navigator->PostMainCommand(kCmdAppendixList);
    return;
  }
  navigator->OpenForm(formType, formIndex);
  if (fieldId != 0) navigator->FocusField(formType, formIndex, fieldId);
}

CDlgCheckFjolmar::CDlgCheckFjolmar(int32_t kind, int32_t id, const CString& text, const CString& reference,
                                   int32_t helpTextId, int32_t commandId, int32_t chainKey)
    : CCheck(kind, id, text, reference, helpTextId, chainKey, -1), commandId(commandId) {}

void CDlgCheckFjolmar::GoTo() {
  if (ICheckNavigator* navigator = Navigator::Get()) navigator->PostMainCommand(commandId);
}

CNotCheck::CNotCheck(int32_t kind, int32_t id, const CString& text, const CString& reference, int32_t helpTextId,
                     int32_t chainKey, const CString& noteName)
    : CCheck(kind, id, text, reference, helpTextId, chainKey, -1), noteName(noteName) {}

void CNotCheck::GoTo() {
  if (ICheckNavigator* navigator = Navigator::Get()) navigator->OpenNote(noteName);
}

CPageCheck::CPageCheck(int32_t kind, int32_t id, const CString& text, const CString& reference, int32_t helpTextId,
                       int32_t pageId, int32_t chainKey)
    : CCheck(kind, id, text, reference, helpTextId, chainKey, -1), pageId_(pageId) {}

void CPageCheck::GoTo() { OpenPage(pageId_); }

CGenerellaAtgarderCheck::CGenerellaAtgarderCheck(int32_t kind, int32_t id, const CString& text,
                                                 const CString& reference, int32_t helpTextId)
    : CPageCheck(kind, id, text, reference, helpTextId, kCheckPageGeneralActions, -1) {}

CDeltagarinformationCheck::CDeltagarinformationCheck(int32_t kind, int32_t id, const CString& text,
                                                     const CString& reference, int32_t helpTextId)
    : CPageCheck(kind, id, text, reference, helpTextId, kCheckPageReportBasics, -1) {}

CAtgarderArsredovisningCheck::CAtgarderArsredovisningCheck(int32_t kind, int32_t id, const CString& text,
                                                           const CString& reference, int32_t helpTextId)
    : CPageCheck(kind, id, text, reference, helpTextId, kCheckPageReportActions, -1) {}

CRrFunkCheck::CRrFunkCheck(int32_t kind, int32_t id, const CString& text, const CString& reference,
                           int32_t helpTextId, int32_t chainKey)
    : CPageCheck(kind, id, text, reference, helpTextId, kCheckPageFunctionTemplate, chainKey) {}

CBrBalansCheck::CBrBalansCheck(int32_t kind, int32_t id, const CString& text, const CString& reference,
                               int32_t helpTextId, int32_t chainKey)
    : CPageCheck(kind, id, text, reference, helpTextId, kCheckPageAccounts, chainKey) {}

CXBRLUnderskrifterCheck::CXBRLUnderskrifterCheck(int32_t kind, int32_t id, const CString& text,
                                                 const CString& reference, int32_t helpTextId)
    : CCheck(kind, id, text, reference, helpTextId, -1, -1) {}

void CXBRLUnderskrifterCheck::GoTo() {
  if (ICheckNavigator* navigator = Navigator::Get()) navigator->OpenNote("Undertecknande av årsredovisning");
}

CAtgarderBilagorCheck::CAtgarderBilagorCheck(int32_t kind, int32_t id, const CString& text,
                                             const CString& reference, int32_t helpTextId, int32_t chainKey)
    : CCheck(kind, id, text, reference, helpTextId, chainKey, -1) {}

void CAtgarderBilagorCheck::GoTo() {
  if (ICheckNavigator* navigator = Navigator::Get()) navigator->SendMainCommand(kCmdAppendixList);
}

CKopplingsCheck::CKopplingsCheck(int32_t kind, int32_t id, const CString& text, const CString& reference,
                                 int32_t helpTextId, int32_t chainKey)
    : CCheck(kind, id, text, reference, helpTextId, chainKey, -1) {}

void CKopplingsCheck::GoTo() {
  ICheckNavigator* navigator = Navigator::Get();
  if (!navigator) return;
  navigator->NavigateToPage(kCheckPageAccounts);
  navigator->OpenMappingDialog(LeadingReferenceNumber(reference));
}

CBrRrCheck::CBrRrCheck(int32_t kind, int32_t id, const CString& text, const CString& reference, int32_t helpTextId,
                       int32_t chainKey, int32_t extra)
    : CCheck(kind, id, text, reference, helpTextId, chainKey, extra) {}

void CBrRrCheck::GoTo() {
  const int32_t main = GetMainAccountNumber(LeadingReferenceNumber(reference));
  if (main <= 2999) {
    const bool income = id == kIncomeTemplateCheckIds[0] || id == kIncomeTemplateCheckIds[1];
    OpenPage(income ? kCheckPageIncomeTemplate : kCheckPageBalanceTemplate);
    return;
  }
  switch (ClosingIncomeStatementKind()) {
    case kIncomeByNature:
    case kIncomeAbbreviated: OpenPage(kCheckPageIncomeTemplate); break;
    case kIncomeByFunction: OpenPage(kCheckPageFunctionTemplate); break;
    default: break;
  }
}

CTransDlgCheck::CTransDlgCheck(int32_t kind, int32_t id, const CString& text, const CString& reference,
                               int32_t helpTextId, int32_t chainKey, int32_t extra, int32_t transactionIndex)
    : CCheck(kind, id, text, reference, helpTextId, chainKey, extra), transactionIndex(transactionIndex) {}

void CTransDlgCheck::GoTo() {
  ICheckNavigator* navigator = Navigator::Get();
  if (!navigator) return;
  navigator->NavigateToPage(kCheckPageTransactions);
  if (transactionIndex >= 0) navigator->GoToTransaction(transactionIndex);
}

void CCheckList::AddCheck(std::unique_ptr<CCheck> check) {
  if (!check) return;
  if (check->chainKey != -1) {
    if (CCheck* head = FindChainHead(check->chainKey)) {
      head->AppendToChain(std::move(check));
      return;
    }
    chainHeads_[check->chainKey] = checks_.size();
  }
  checks_.push_back(std::move(check));
}

// The first element with the key. The remembered one is taken while it still carries the key; otherwise the
// elements are searched, as a key changed after the finding was added leaves the remembered head behind.
CCheck* CCheckList::FindChainHead(int32_t chainKey) {
  const auto known = chainHeads_.find(chainKey);
  if (known != chainHeads_.end() && known->second < checks_.size() && checks_[known->second]->chainKey == chainKey)
    return checks_[known->second].get();
  for (size_t i = 0; i < checks_.size(); ++i) {
    if (checks_[i]->chainKey != chainKey) continue;
    chainHeads_[chainKey] = i;
    return checks_[i].get();
  }
  return nullptr;
}

int CCheckList::CountErrorsAndWarnings(int& errors, int& warnings) const {
  errors = 0;
  warnings = 0;
  const auto count = [&errors, &warnings](const CCheck& check) {
    if (check.done) return;
    if (check.kind == kCheckWarning) ++warnings;
    if (check.kind == kCheckError) ++errors;
  };
  int total = 0;
  for (const std::unique_ptr<CCheck>& element : checks_) {
    for (const CCheck* chained = element->GetNext(); chained; chained = chained->GetNext()) {
      if (chained->done || (chained->kind != kCheckWarning && chained->kind != kCheckError)) continue;
      count(*chained);
      ++total;
    }
    if (element->IsHeader()) continue;
    count(*element);
    if (!element->done) ++total;
  }
  return total;
}

bool CCheckList::HasOnlyHeaders() const {
  for (const std::unique_ptr<CCheck>& element : checks_)
    if (!element->IsHeader()) return false;
  return true;
}
