#pragma once
// The list of the template's standard documents that the standard-document dialog shows: a flat, depth-first list
// built from the comparison of the template with the company's report and filtered by the closing's regime, with
// the two ways of choosing entries that the join then inserts.

#include <memory>
#include <vector>

#include "platform/base/cstring.h"

class CRepDiffDoc;
class CRepDiffRub;
struct CReportRegime;

// A comparison node and its depth (1 for a top-level document).
class CArSItem {
 public:
  CArSItem(CRepDiffRub* diffNode, int itemDepth) : node(diffNode), depth(itemDepth) {}
  virtual ~CArSItem() = default;

  CRepDiffRub* node;
  int depth;
};

class CArSTree {
 public:
  virtual ~CArSTree() = default;

  void Build(const CRepDiffDoc& diff);
  void Clear();

  int GetCount() const { return int(items_.size()); }
  // Per entry; an index outside the list is the caller's error.
  int GetDepth(int i) const { return Item(i).depth; }
  bool Exists(int i) const;
  bool IsMissing(int i) const;
  CString GetDocId(int i) const;
  CString GetTitle(int i) const;
  CString GetDefaultText(int i) const;
  bool HasDefault(int i) const;
  bool IsChosen(int i) const;

  // The entry and its parent chapters.
  void Choose(int i);
  // The entry and everything below it.
  void ChooseWithSubtree(int i);
  bool IsSomethingChosen() const { return somethingChosen_; }
  bool HasEntries() const { return hasEntries_; }

  // Whether the regime lists a comparison node (and so the nodes below it).
  static bool IsListed(const CRepDiffRub& node, const CReportRegime& regime);

 private:
  const CArSItem& Item(int i) const { return *items_[size_t(i)]; }
  void Add(CRepDiffRub& node, const CReportRegime& regime);

  std::vector<std::unique_ptr<CArSItem>> items_;
  bool somethingChosen_ = false;
  bool hasEntries_ = false;
  int depth_ = 0;
};
