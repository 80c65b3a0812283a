#pragma once
// The print of an action list: on every page the closing's page header with the list's title, then the column
// headings and one block per row (the check, its status when done, the comment and the reference side by side,
// each wrapped in its column), the rows chosen by the selection, and last the list's note when it has one.

#include "framework/print/printdata.h"
#include "platform/base/cstring.h"

class CAtgardLista;

class CResAtgardsPrint : public CPrintData {
 public:
  enum Selection : int { kAll = 0, kNotDone = 1, kDone = 2 };
  enum Kind : int { kGeneral = 0, kAnnualReport = 1, kAppendixRows = 2 };

  // The list is not owned and must outlive the print; a selection outside the three counts as all.
  CResAtgardsPrint(int selection, const CAtgardLista& list, int kind);

  // The note of one appendix's rows; the two standard lists print the note the closing keeps for each.
  void SetNote(const CString& note) { note_ = note; }
  CString GetNote() const;
  int GetSelection() const { return selection_; }
  int GetKind() const { return kind_; }
  const CAtgardLista& GetList() const { return list_; }

  int OnNewPageEx(uint32_t option, int pageIndex) override;
  int Print(uint32_t option) override;

 private:
  void PrintRow(int index);

  int selection_;
  const CAtgardLista& list_;
  int kind_;
  CString note_;
};
