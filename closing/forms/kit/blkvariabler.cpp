/*
 * Binds, locks and refills a later page's copies of the form header. Binding records the ids so
 * that unbinding can take them out of the form's registry; locking disables the copies and then
 * refreshes them. A refresh pulls the form's values through HeaderValue into the page's own
 * header, then looks up both balances by the account the page holds.
 */
#include "closing/forms/kit/blkvariabler.h"

#include "closing/accounts/chart/kontohanterare.h"
#include "closing/document/data/basebokfdata.h"
#include "closing/forms/kit/blkdata2multi.h"
#include "framework/values/format.h"

namespace {

// Header ids in the order a later page binds them; 60 only where the page has an account field.
constexpr int32_t kBindOrder[] = {kFieldCompany, kFieldStatus, kFieldClosingDate, kFieldAppendixNumber, kFieldPage,
                                  kFieldAccount, kFieldTitle, kFieldPreparedBy, kFieldPreparedOn,
                                  kFieldBalanceCaption, kFieldPrevBalanceCaption, kFieldBalance, kFieldPrevBalance};
// The copies the form's header gives a page.
constexpr int32_t kCopiedIds[] = {kFieldCompany, kFieldClosingDate, kFieldAppendixNumber, kFieldAccount,
                                  kFieldTitle, kFieldPreparedBy, kFieldPreparedOn};
// Has the page number besides the copied ids: it is locked too, but set through SetPageNumber
// instead of being copied from the form.
constexpr int32_t kLockedIds[] = {kFieldCompany, kFieldClosingDate, kFieldAppendixNumber, kFieldPage,
                                  kFieldAccount, kFieldTitle, kFieldPreparedBy, kFieldPreparedOn};

// Copies value and state between two header members of the same kind, through their setters.
void CopyFieldValue(CPTypeInfo* to, CPTypeInfo* from) {
  if (!to || !from) return;
  // The target's type picks the branch, and a source that does not fit that branch leaves the
  // target unchanged. An invalid date is copied as empty text.
  if (auto* text = dynamic_cast<CBlkString*>(to)) {
    if (auto* source = dynamic_cast<CBlkString*>(from)) text->AssignFrom(*source);
  } else if (auto* date = dynamic_cast<CBlkDate*>(to)) {
    if (auto* source = dynamic_cast<CBlkDate*>(from))
      date->SetText(source->IsValid() ? source->GetText(2, '-') : CString());
  } else if (auto* whole = dynamic_cast<CBlkLong*>(to)) {
    if (auto* source = dynamic_cast<CLong*>(from)) *whole = *source;
  } else if (auto* number = dynamic_cast<CBlkInt*>(to)) {
    if (auto* source = dynamic_cast<CInt*>(from)) source->IsNull() ? number->SetNull() : number->SetValue(int(*source));
  } else if (auto* amount = dynamic_cast<CNum*>(to)) {
    if (auto* source = dynamic_cast<CNum*>(from)) amount->Assign(*source);
  }
}

}  // namespace

void CBlkVariabler::BindFields(int page) {
  if (page == 0) return;
  for (const int32_t id : kBindOrder) {
    // On page 2, field 60 gets the id 2 x 100000 + 60 = 200060.
    const int32_t pageId = page * kPageIdStep + id;
    NoteBound(pageId);
    if (id != kFieldAccount || HasAccountField()) header_.Bind(owner_, id, pageId);
  }
}

void CBlkVariabler::UnbindFields() {
  for (const int32_t id : boundIds_)
    if (id > 0) owner_->RemoveField(id);
  // Emptied so that a second call removes nothing and the next BindFields starts a new list.
  boundIds_.clear();
}

void CBlkVariabler::LockHeaderFields(int page) {
  if (page <= 0) return;
  for (const int32_t id : kLockedIds)
    if (id != kFieldAccount || HasAccountField()) owner_->EnableField(page * kPageIdStep + id, false);
  RefreshHeader();
}

void CBlkVariabler::SetPageText(const char* text) {
  if (pageTextField) pageTextField->AssignText(text);
}

void CBlkVariabler::ClearHeader(int /*page*/) {
  header_.preparedBy.AssignString(GetUserSignature());
  CPDate today;
  today.SetToday();
  header_.preparedOn.SetText(today.GetText(2, '-'));
}

void CBlkVariabler::RefreshHeader() {
  for (const int32_t id : kCopiedIds)
    if (id != kFieldAccount || HasAccountField()) CopyFieldValue(HeaderCopy(id), owner_->HeaderValue(id));
  // Without closing data the captions keep their earlier text.
  if (const CBaseBokfData* closing = GetClosingData()) {
    header_.balanceCaption.AssignString(Format("Saldo %D", static_cast<const CPDate&>(closing->periodEnd)));
    header_.prevBalanceCaption.AssignString(Format("Saldo %D", static_cast<const CPDate&>(closing->prevPeriodEnd)));
  }
  // Read after the copy loop, which may just have changed the account. An empty account, or one
  // the chart lacks, gets empty balances instead of zeros or the previous account's figures.
  const int32_t account = header_.account.GetValue();
  if (!header_.account.IsNull() && GetKontoHanterare().FindAccount(account)) {
    header_.balance = owner_->GetAccountBalance(account);
    header_.prevBalance = owner_->GetAccountBalancePrevYear(account);
  } else {
    header_.balance.SetNull();
    header_.prevBalance.SetNull();
  }
  CopyFieldValue(&header_.statusText, owner_->HeaderValue(kFieldStatus));
}

// Puts the form's own balances in place of those looked up by account. RefreshHeader looks them up
// again, so this has to run after it for the form's figures to stay.
void CBlkVariabler::TakeFormBalances() {
  CopyFieldValue(&header_.balance, owner_->HeaderValue(kFieldBalance));
  CopyFieldValue(&header_.prevBalance, owner_->HeaderValue(kFieldPrevBalance));
}
