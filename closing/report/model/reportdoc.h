#pragma once
// The root of an annual report: its top-level headings in report order, its named fields, the page texts and the
// data file's header. The report's owner keeps two: the template read from the template file and the company's
// data document, which is the one edited, printed and filed.

#include <memory>
#include <vector>

#include "closing/accounts/chart/reportaccountcheck.h"
#include "closing/report/model/reportrub.h"

// The report's own named fields (FÄLTDEF): keys and values at the same places; keys compare exactly.
class CRepFieldTab : public CReportElement {
 public:
  CRepFieldTab() = default;
  CRepFieldTab(const CRepFieldTab& other) : CReportElement(other), keys(other.keys), values(other.values) {}

  // Entries, iteration index and the element's marks.
  void Assign(const CRepFieldTab& other);
  void Clear();
  // A new key also sets the closing's company field of that name, where the closing has one.
  void SetValue(const CString& key, const CString& value);
  // Keys that are company fields take the closing's current texts.
  void RefreshFromCompany();
  void Rewind() { current = 0; }
  bool IsValidIndex(int i) const { return i >= 0 && i < int(keys.size()) && i < int(values.size()); }

  std::vector<CString> keys;
  std::vector<CString> values;
  int current = -1;
};

class CReportDoc : public CReportItem, public IReportDocument {
 public:
  explicit CReportDoc(const CString& docName) : CReportItem(docName) {}
  // The texts and the field table only, which becomes attached company data; no heading.
  CReportDoc(const CReportDoc& other);
  ~CReportDoc() override;

  void Accept(CRepVisitorBase& visitor);
  CRepRubIter& InitRubIter(CRepRubIter& iter);
  void MarkAttached();
  void MarkFromData();

  int GetRubCount() const { return int(rubs.size()); }
  CReportRub* GetRub(int i) const;
  void AddRub(std::unique_ptr<CReportRub> rub) { rubs.push_back(std::move(rub)); }
  // Only before an existing heading: an index equal to the count is refused.
  bool InsertRub(int i, std::unique_ptr<CReportRub> rub);
  bool DeleteRub(int i);
  std::unique_ptr<CReportRub> RemoveRub(int i);
  CReportRub* FindRub(const CString& rubName) const;
  int FindRubIndex(const CString& rubName) const;
  // A heading steps past an adjacent anchor, or else lands beside the anchor on the side it came from.
  bool MoveRubDown(const CString& rubName, const CString& anchor);
  bool MoveRubUp(const CString& rubName, const CString& anchor);
  void SetContentsHeadings(const CString& left, const CString& right);

  // The report as the chart of accounts walks it; loaded once it holds a heading.
  bool IsLoaded() const override { return !rubs.empty(); }
  int GetHeadingCount() const override { return GetRubCount(); }
  IReportHeading* GetHeading(int index) override { return GetRub(index); }

  CString formatVersion;
  CString customerNo;
  CString closingName;
  std::vector<std::unique_ptr<CReportRub>> rubs;
  CRepFieldTab fieldTab;
  CString footer;
  CString pageHeader;
  CString contentsLeft;
  CString contentsRight;
};
