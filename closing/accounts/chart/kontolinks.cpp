/*
 * Keeps one flat list of links from form fields to accounts and from form blocks to field codes,
 * and uses it to tell blocks when an account or a field code changes. Linking and unlinking edit
 * the list; the refresh methods pick the matching links, resolve each one to a block in the
 * collection they are given, and then make the calls. Links that resolve to nothing are passed
 * over and stay in the list until they are unlinked. The observer functions stand apart from the
 * list and hold one program-wide hook for the windows that follow accounts.
 */
#include "closing/accounts/chart/kontolinks.h"

#include <algorithm>
#include <utility>

#include "closing/forms/engine/blkcollection.h"
#include "closing/forms/engine/blkdata.h"
#include "platform/base/hook.h"

namespace {

using Observers = CHook<IAccountObservers*, struct ObserversTag>;

// Null for a missing collection, for a block that is gone and for a block that does not implement
// IAccountBlock; the refresh methods skip all three alike.
IAccountBlock* FindAccountBlock(const CBlkCollection* blocks, const CDtUnikIdo& link) {
  if (!blocks) return nullptr;
  return dynamic_cast<IAccountBlock*>(blocks->FindFormByUid(link.formType, link.formUid));
}

bool IsFieldsAccountLink(const CDtUnikIdo& link, int32_t formType, int32_t uid, int32_t fieldId) {
  return link.kind == CDtUnikIdo::kAccountLink && link.formType == formType && link.formUid == uid &&
         link.fieldId == fieldId;
}

}  // namespace

IAccountObservers* SetAccountObservers(IAccountObservers* observers) { return Observers::Set(observers); }

IAccountObservers* GetAccountObservers() { return Observers::Get(); }

int32_t CKontoToUpdate::LinkFieldToAccount(int32_t formType, int32_t uid, int32_t fieldId, int32_t account) {
  const auto found = std::find_if(links_.begin(), links_.end(), [&](const CDtUnikIdo& link) {
    return IsFieldsAccountLink(link, formType, uid, fieldId);
  });
  if (found == links_.end()) {
    links_.push_back(CDtUnikIdo{fieldId, formType, uid, account, -1, CDtUnikIdo::kAccountLink});
    return 0;
  }
  if (account == 0) {
    UnlinkBlockFields(formType, uid, fieldId);
    return 0;
  }
  // The old account goes back so that the caller can update both sides: a field moved from 1510 to
  // 1930 stores 1930 and returns 1510.
  return std::exchange(found->account, account);
}

int32_t CKontoToUpdate::LinkedAccount(int32_t formType, int32_t uid, int32_t fieldId) const {
  const auto found = std::find_if(links_.begin(), links_.end(), [&](const CDtUnikIdo& link) {
    return IsFieldsAccountLink(link, formType, uid, fieldId);
  });
  return found == links_.end() ? 0 : found->account;
}

void CKontoToUpdate::LinkBlockToFieldCode(int32_t formType, int32_t uid, int32_t fieldCode) {
  // RefreshBlocksForFieldCode makes one call per link, so a second identical link would have the
  // block called twice for one change. A block may still be linked to several different codes.
  const bool linked = std::any_of(links_.begin(), links_.end(), [&](const CDtUnikIdo& link) {
    return link.kind == CDtUnikIdo::kFieldCodeLink && link.formType == formType && link.formUid == uid &&
           link.fieldCode == fieldCode;
  });
  if (!linked) links_.push_back(CDtUnikIdo{-1, formType, uid, -1, fieldCode, CDtUnikIdo::kFieldCodeLink});
}

void CKontoToUpdate::UnlinkBlockFields(int32_t formType, int32_t uid, int32_t fieldId) {
  std::erase_if(links_, [&](const CDtUnikIdo& link) {
    if (fieldId == -1) return link.formType == formType && link.formUid == uid;
    return IsFieldsAccountLink(link, formType, uid, fieldId);
  });
}

void CKontoToUpdate::RefreshBlocksForAccount(const CBlkCollection* blocks, int32_t account) const {
  // A relink during a call can grow or shrink links_ and invalidate an iterator over it, hence the
  // separate list. A block that shows the account in two fields is entered twice, once with each
  // field id.
  std::vector<std::pair<IAccountBlock*, int32_t>> calls;
  for (const CDtUnikIdo& link : links_) {
    if (link.kind != CDtUnikIdo::kAccountLink || link.account != account) continue;
    if (IAccountBlock* block = FindAccountBlock(blocks, link)) calls.emplace_back(block, link.fieldId);
  }
  for (const auto& [block, fieldId] : calls) block->OnDataChangedAt(fieldId);
}

void CKontoToUpdate::RefreshBlocksForFieldCode(const CBlkCollection* blocks, int32_t fieldCode) const {
  std::vector<IAccountBlock*> calls;
  for (const CDtUnikIdo& link : links_) {
    if (link.kind != CDtUnikIdo::kFieldCodeLink || link.fieldCode != fieldCode) continue;
    if (IAccountBlock* block = FindAccountBlock(blocks, link)) calls.push_back(block);
  }
  for (IAccountBlock* block : calls) block->OnDataChanged(fieldCode);
}

CBlkData* CKontoToUpdate::FindBlockForAccount(const CBlkCollection* blocks, int32_t account) const {
  // 0 means no account here, as in LinkedAccount, so it is not searched for.
  if (account == 0 || !blocks) return nullptr;
  for (const CDtUnikIdo& link : links_) {
    if (link.kind == CDtUnikIdo::kAccountLink && link.account == account &&
        link.formType == kClosingAppendixFormType)
      return blocks->FindFormByUid(link.formType, link.formUid);
  }
  return nullptr;
}
