#pragma once
// CBlkData2Multi: the base of the appendices that run over several pages of the same layout. Each page is a page
// object (blkvariabler.h) whose fields sit under the first page's ids plus page x 100000; every page but the last
// shows its total under "TRANSPORTSUMMA", the last under "SUMMA". A form has at most 62 pages.

#include <memory>
#include <vector>

#include "closing/forms/engine/blkdescr.h"
#include "closing/forms/kit/blkdata2.h"
#include "closing/forms/kit/blkvariabler.h"

inline constexpr int kMaxFormPages = 62;

class CBlkData2Multi : public CBlkData2 {
  DECLARE_DYNAMIC(CBlkData2Multi)

 public:
  explicit CBlkData2Multi(int formType);
  ~CBlkData2Multi() override;

  // The multi-page operations; the forms supply the page template and their page class.
  virtual void CreatePages(int count);
  virtual int GetPageIdOffset(int page) { return page == 0 ? 0 : 1; }
  virtual void CopyHeaderToPages();
  virtual void OnPagesChanged(bool /*flag*/) { Calculate(0, 0); }
  // The layout page ids of one page, ended by -1.
  virtual const int* GetPageTemplate() = 0;
  virtual std::unique_ptr<CBlkVariabler> CreatePage() = 0;

  // CBlkData and CBlkData2.
  // The form's own screen layout: its page count is this form's, not its type's.
  CBlkDescr* GetLayout() override { return layout_.get(); }
  int GetTabOrder(int* ids, int capacity, int fromId, int toId, int currentId) override;
  int GetMaxFieldCount() override;
  bool OfferNewPage() override;
  const int* GetPageList(int printer) override;
  int SetFieldText(int fieldId, const char* text, int flag) override;
  void UpdateHeader() override;
  int OnButton(int fieldId) override;
  int GetPageCount() override { return int(pages_.size()); }
  void SetPageCount(int count) override;
  void UpdateHeaderBalances() override;
  using CBlkData2::SetAppendixNumber;
  void SetAppendixNumber(const char* text) override;
  void UpdateStatusText() override;
  bool IsMultiPage() override { return true; }
  int GetNumPages() override { return GetPageCount(); }
  bool CanChangePages() override { return true; }
  bool AddPage(bool ask) override;
  void RemoveLastPage(bool ask) override;
  void ClearValues() override;

  // Null outside 0 to the last page.
  CBlkVariabler* GetPage(int page) const;
  void CarryForwardPage(int page);
  static int StripPageOffset(int id);
  void RebuildPages(bool flag);
  void BuildPageList(int count);

 private:
  // A loaded layout is loaded again for the current page list, as often as it was loaded.
  void ReloadLayout();

  std::vector<std::unique_ptr<CBlkVariabler>> pages_;
  std::unique_ptr<CBlkDescr> layout_;
  std::vector<int> pageList_;
  int initialPageCount_ = 1;
};

// True when id modulo 100000 is a header or footer field id.
bool IsHeaderFieldId(int id);
