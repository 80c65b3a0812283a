#pragma once
// The closing check's findings on paper: on every page the closing's page header titled "Fjolmarskontroll" and
// the headings "Referens" and "Text"; then each group's heading, each finding's type and description, and the
// references of the finding and its chain with their details beside them.

#include <memory>

#include "framework/print/printdata.h"

class CCheckList;

class CCheckDeklPrint : public CPrintData {
 public:
  // The findings are not owned and must outlive the print.
  explicit CCheckDeklPrint(const CCheckList& findings) : findings_(findings) {}

  int OnNewPageEx(uint32_t option, int pageIndex) override;
  int Print(uint32_t option) override;

 private:
  const CCheckList& findings_;
};

// The whole check run afresh with the done marks applied, as a print that owns its findings (the print centre's).
std::unique_ptr<CPrintData> NewClosingCheckPrint();
