#pragma once
// CBrRrMallNodeInfo: one row of a balance-sheet or income-statement template: a heading, sum, line, blank row, page
// break or an account row built from the chart of accounts, with its row id, account intervals, note reference,
// XBRL id, rounding-row marks, print looks and this year's and last year's amounts. Rows live in a
// CBrRrTreeNodePtrList, which gives the outline: a row's parent is the nearest preceding row of a lower level.

#include <cstdint>
#include <memory>

#include "framework/trees/nodeinfo.h"
#include "framework/values/num.h"

class CBrRrTreeNodePtrList;
class CSieFile;

// Row kinds beyond the generic node's: headings at level 0 are kNodeRot, deeper ones kNodeMap; an account row is
// kNodeDok and is never stored in a template.
inline constexpr int32_t kTemplateRowTopHeading = kNodeRot;
inline constexpr int32_t kTemplateRowHeading = kNodeMap;
inline constexpr int32_t kTemplateRowAccount = kNodeDok;
inline constexpr int32_t kTemplateRowSum = kNodeSum;
inline constexpr int32_t kTemplateRowLine = kNodeLinje;
inline constexpr int32_t kTemplateRowBlank = kNodeTomrad;
inline constexpr int32_t kTemplateRowEnd = kNodeSlut;
inline constexpr int32_t kTemplateRowPageBreak = kNodeSidbryt;

// Sign filters of account rows.
enum SignFilter : int32_t {
  kSignFilterAll = 0,
  kSignFilterDebit = 1,   // the balance counts only above zero ("Debet")
  kSignFilterCredit = 2,  // only below zero ("Kredit")
};

class CBrRrMallNodeInfo : public CNodeInfo {
  DECLARE_DYNCREATE(CBrRrMallNodeInfo)
 public:
  CBrRrMallNodeInfo();
  ~CBrRrMallNodeInfo() override;
  CBrRrMallNodeInfo(const CBrRrMallNodeInfo&) = delete;
  CBrRrMallNodeInfo& operator=(const CBrRrMallNodeInfo&) = delete;

  // Every field, the owned sub-list copied deeply when both rows have one.
  void Assign(const CBrRrMallNodeInfo& other);

  // The generic tree-text form: level, caption, and intervals "@" note reference in field 3.
  void ReadFromText(CSieFile& file, const CString& line) override;
  // The legacy binary row of the oldest closings: the base record, intervals and note reference as one text split
  // at "@", the sign filter; the rounding marks follow from the closing's rounding-row ids.
  bool ReadFromCache(CPCacheFile& file) override;
  // Rows are never written in the binary form.
  bool WriteToCache(CPCacheFile& file) const override;
  bool IsVisible(CTreeNodePtrList* list, int flag) const override;
  HICON GetIcon(int variant) const override;

  // Whether the tree shows the row: always with the closing's show-all setting, a display mark, or as a sub-heading
  // or heading row; a heading when some row of its subtree is shown; an account row unless both its balances are
  // zero.
  bool IsShown(const CBrRrTreeNodePtrList& list) const;
  bool IsSubHeading() const { return subHeading != 0 || headingRow != 0; }
  bool IsHeading() const { return kind == kTemplateRowTopHeading || kind == kTemplateRowHeading; }
  // The caption begins with a number other than 0.
  bool HasAccountNumber() const;
  bool HasRoundingMarkThisYear() const { return roundingThisYear != 0 || roundingThisYearLiability != 0; }
  bool HasRoundingMarkLastYear() const { return roundingLastYear != 0 || roundingLastYearLiability != 0; }

  // The row's lines in the template text; nothing for account and end rows.
  bool WriteToText(CSieFile& file) const;

  CString intervals;  // comma-separated base accounts and ranges, ".." between range ends
  int32_t signFilter = kSignFilterAll;
  CString noteRef;
  CNum2 amount;
  CNum2 amountPrev;
  int32_t zeroFlag = 0;
  int32_t nonZeroFlag = 0;
  int32_t roundingThisYear = 0;  // on the asset side in a balance sheet
  int32_t roundingLastYear = 0;
  int32_t roundingThisYearLiability = 0;
  int32_t roundingLastYearLiability = 0;
  int32_t assetSide = 0;
  int32_t fontSize = -1;   // -1: by level
  int32_t rowHeight = -1;  // hundredths of a line; -1: 100
  int32_t bold = -1;       // -1: by level
  int32_t italic = -1;     // -1: by level
  int32_t subHeading = 0;
  int32_t boldSum = 0;
  int32_t hideZeroBalance = 0;
  int32_t headingRow = 0;
  CString xbrlId;
  int32_t instant = 0;
  int32_t credit = 0;
  std::unique_ptr<CBrRrTreeNodePtrList> subList;
};
