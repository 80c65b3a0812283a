#pragma once
// Walks for the editor's table grid: the note headings a note-reference cell may name, and the check of the rows
// whose first cell is chosen from a fixed list, which the electronic filing refuses when one is left empty or the
// same choice is made twice in one heading.

#include <vector>

#include "closing/report/model/repvisitor.h"

// One entry of the note list: the numbered title shown and the note's document id kept.
struct CNoteChoice {
  CString display;
  CString docId;
};

// The note headings of the working document, then (after a separator line when a list is filled for a combo)
// those of the shipped template.
class CRepVisitorGetNotID : public CRepVisitorAllData {
 public:
  static constexpr const char* kSeparator = "-----------------";

  explicit CRepVisitorGetNotID(bool forCombo = true) : comboAttached(forCombo) {}
  void VisitCtrl(IReportCtrl* ctrl) override;
  void VisitDoc(CReportDoc& doc) override;
  void VisitRub(CReportRub& rub) override;

  bool comboAttached = true;
  std::vector<CNoteChoice> entries;
};

// The XBRL rows whose first cell must be one choice of a list, and that choice once a heading.
inline constexpr const char* kShareCapitalKindElement = "UpplysningarAktiekapitalBeloppsslag";
inline constexpr const char* kDebtMaturityElement = "ForfallotiderSkulderSkuldpost";

// Lines "heading\talternative\tvalue" for every empty or repeated choice, in report order.
class CRepVisitorVersionTypeUnique : public CRepVisitorAllData {
 public:
  static constexpr const char* kNoTextChosen = "<ingen text vald>";

  void VisitCtrl(IReportCtrl* ctrl) override;
  void VisitDoc(CReportDoc& doc) override;
  void VisitRub(CReportRub& rub) override;

  std::vector<CString> lines;
};
