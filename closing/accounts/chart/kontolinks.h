#pragma once
// The links from form fields and form blocks to accounts and field codes, and what a form block offers the chart
// to be told of account changes. A link names its block by form type and unique id, never by pointer: the block is
// looked up in the closing's blocks on every walk, so a link whose block is gone finds nothing.

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/values/num.h"
#include "platform/base/cstring.h"

class CBlkCollection;
class CBlkData;

// What a form block that shows accounts answers; the appendix base implements it.
class IAccountBlock {
 public:
  virtual ~IAccountBlock() = default;
  // The data shown in the field changed (an account link of the field).
  virtual void OnDataChangedAt(int32_t fieldId) = 0;
  // The balances of the field code changed (a field-code link of the block).
  virtual void OnDataChanged(int32_t fieldCode) = 0;
  // Every account change, for registered listeners.
  virtual void OnBalanceExpression(int32_t account, CNum2 balance) = 0;
  // A closing appendix marks itself finished when every account it lists is finished.
  virtual void UpdateFinishedFromAccounts() {}
  // What lists of blocks show of the block: its appendix number (empty when it has none) and its status text
  // ("Klar", "Ändrad" or empty).
  virtual CString GetAppendixNumberText() { return {}; }
  virtual CString GetStatusText() { return {}; }
  // Whether one of the block's rows holds the account; only a closing appendix has rows of accounts to ask.
  virtual bool ListsAccountOnRow(int32_t /*account*/) { return true; }
};

// The windows and the report that follow the accounts; each registers itself, none is needed.
class IAccountObservers {
 public:
  virtual ~IAccountObservers() = default;
  // The account trace window shows the account's blocks again when it shows that account.
  virtual void UpdateAccountTracker(int32_t /*account*/) {}
  // The result window refreshes its four figures.
  virtual void RefreshResultWindow() {}
  virtual void RepaintAppendixList() {}
};
IAccountObservers* SetAccountObservers(IAccountObservers* observers);
IAccountObservers* GetAccountObservers();

// One link: an account link (kind 0) says that a field of the block shows the account; a field-code link (kind 1)
// that the block sums the field code.
struct CDtUnikIdo {
  enum Kind : int32_t { kAccountLink = 0, kFieldCodeLink = 1 };

  int32_t fieldId = -1;
  int32_t formType = 0;
  int32_t formUid = 0;
  int32_t account = -1;
  int32_t fieldCode = -1;
  int32_t kind = kAccountLink;
};

class CKontoToUpdate {
 public:
  // The account of the field's link before the change: 0 when it had none.
  int32_t LinkFieldToAccount(int32_t formType, int32_t uid, int32_t fieldId, int32_t account);
  // The account the field is linked to now: 0 when it has none.
  int32_t LinkedAccount(int32_t formType, int32_t uid, int32_t fieldId) const;
  void LinkBlockToFieldCode(int32_t formType, int32_t uid, int32_t fieldCode);
  // fieldId -1 removes every link of the block; a field id the account links of that field.
  void UnlinkBlockFields(int32_t formType, int32_t uid, int32_t fieldId);
  void RemoveAll() { links_.clear(); }
  const std::vector<CDtUnikIdo>& GetLinks() const { return links_; }

  // Tells the blocks found in blocks: collected first, then called, so that a called block may relink.
  void RefreshBlocksForAccount(const CBlkCollection* blocks, int32_t account) const;
  void RefreshBlocksForFieldCode(const CBlkCollection* blocks, int32_t fieldCode) const;
  // The block of the first account link of the account whose form type is the closing appendix's.
  CBlkData* FindBlockForAccount(const CBlkCollection* blocks, int32_t account) const;

 private:
  std::vector<CDtUnikIdo> links_;
};

// The form type of the closing appendix.
inline constexpr int32_t kClosingAppendixFormType = 1;
