#pragma once
// The comparison of the template's report with the company's: for every heading of the template, whether the
// company's report has a heading of the same title at the same place. It lists the standard documents the company
// lacks, and joins the two: chosen missing headings are copied in template order, and every heading both have takes
// the template's alternatives it lacks and the template's help text where its own is empty.

#include <memory>
#include <vector>

class CReportDoc;
class CReportRub;

class CRepDiffRub {
 public:
  virtual ~CRepDiffRub() = default;
  int CountDescendants() const;
  bool HasXbrlAltBelow() const;
  bool HasK2AltBelow() const;
  bool IsXbrlOnly() const;
  bool IsK2Only() const;
  int GetChildCount() const { return int(children.size()); }
  CRepDiffRub* GetChild(int i) const { return i >= 0 && i < GetChildCount() ? children[size_t(i)].get() : nullptr; }

  std::vector<std::unique_ptr<CRepDiffRub>> children;
  CRepDiffRub* parent = nullptr;
  CReportRub* heading = nullptr;
  int exists = 0;
  int missing = 1;
  int chosen = 0;
  int index = -1;
};

class CRepDiffDoc {
 public:
  virtual ~CRepDiffDoc() = default;
  void SetDocuments(CReportDoc* templateDoc, CReportDoc* companyDoc);
  void Build();
  int GetNodeCount() const { return int(nodes.size()); }
  bool IsNodeIndex(int i) const { return i >= 0 && i < GetNodeCount(); }
  CRepDiffRub* GetNode(int i) const { return IsNodeIndex(i) ? nodes[size_t(i)].get() : nullptr; }
  // A heading the company already has is joined, never inserted again, so that joining twice equals joining once.
  void Apply();

  // While the editor adds standard documents, chosen headings of level 3 and deeper are inserted only below a
  // sub-heading of level 2 or less.
  bool addingStandardDocuments = false;
  // The last heading inserted below the top level by Apply, for the editor to select.
  CReportRub* lastAdded = nullptr;

 private:
  void BuildChildren(CRepDiffRub& node, const CReportRub* companyRub);
  void JoinChildren(CReportRub& companyRub, const CRepDiffRub& node, bool topLevel, bool belowLevel2);
  void JoinInto(CReportRub& companyRub, const CRepDiffRub& node, bool topLevel, bool belowLevel2);

  CReportDoc* templateDoc_ = nullptr;
  CReportDoc* companyDoc_ = nullptr;
  std::vector<std::unique_ptr<CRepDiffRub>> nodes;
};
