#pragma once
// CBlkVariabler: one page of a multi-page appendix (blkdata2multi.h). It holds the page's copy of the header
// fields and binds the page's own fields, all under the first page's ids plus page x 100000. The forms derive
// their page classes from it and bind their rows in BindFields.

#include <cstdint>
#include <vector>

#include "closing/forms/kit/appendixheader.h"

class CBlkData2Multi;

inline constexpr int32_t kPageIdStep = 100000;

class CBlkVariabler {
 public:
  explicit CBlkVariabler(CBlkData2Multi* owner) : owner_(owner) {}
  virtual ~CBlkVariabler() = default;
  CBlkVariabler(const CBlkVariabler&) = delete;
  CBlkVariabler& operator=(const CBlkVariabler&) = delete;

  // Page 0 uses the form's own header; a later page registers its header copies under its ids.
  virtual void BindFields(int page);
  // Removes every id the page bound from the form's registry.
  virtual void UnbindFields();
  // Only the first page's header can be edited: a later page's copies are disabled, then refreshed.
  virtual void LockHeaderFields(int page);
  // Page classes take over the amounts carried forward from the previous page.
  virtual void CarryForwardFrom(CBlkVariabler& /*previous*/) {}
  virtual void SetPageText(const char* text);
  // Prepared by and on stamped as the form's footer is.
  virtual void ClearHeader(int page);
  virtual void ClearPage(int page) = 0;
  virtual bool HasAccountField() { return true; }

  // The page's header copies take the form's values and the balances of the page's account.
  void RefreshHeader();
  // The page's copy of a header field; null for an id that is not one.
  CPTypeInfo* HeaderCopy(int32_t id) { return header_.Find(id); }
  void SetPageNumber(int number) { header_.page.SetValue(number); }
  // The page's balances take the form's.
  void TakeFormBalances();
  const std::vector<int32_t>& GetBoundIds() const { return boundIds_; }
  CBlkData2Multi* GetOwner() const { return owner_; }

 protected:
  // Records an id that the page bound, so that UnbindFields removes it.
  void NoteBound(int32_t id) { boundIds_.push_back(id); }

  CBlkString* pageTextField = nullptr;

 private:
  CBlkData2Multi* owner_;
  std::vector<int32_t> boundIds_;
  CAppendixHeader header_;
};
