#pragma once
// CBlk009: the value of one project in progress: used material, work performed, indirect costs by three surcharges
// and invoiced advances. It is a sub-appendix: the inventory valuation (024), the work-in-progress summary (038) and
// the purchase and sale forms of inventories (017, 018) list it as a row and take its text and totals through the
// sub-appendix slots; it tells its parent when they change. A project has no account.

#include <array>

#include "closing/appendices/computing/computingform.h"

inline constexpr int kBlk009Type = 10;

// The parents that list a project, by form type, and the fields through which they ask.
inline constexpr int kBlk009Parent017 = 30;
inline constexpr int kBlk009Parent018 = 31;
inline constexpr int kBlk009Parent024 = 37;
inline constexpr int kBlk009Parent038 = 47;
enum Blk009ParentField : int {
  kBlk009In017Text = 1100,     // text
  kBlk009In017Total = 1500,    // direct and indirect costs: material + indirect + work
  kBlk009In018Text = 1150,
  kBlk009In018Total = 1350,
  kBlk009In024Text = 1010,
  kBlk009In024Total = 1210,
  kBlk009In024Number = 1110,   // the appendix number as text
  kBlk009In038Text = 1020,
  kBlk009In038Material = 1120,  // totals: material, work
  kBlk009In038Indirect = 1320,  // totals: indirect costs, invoiced advances
};

enum Blk009Field : int32_t {
  kBlk009Project = 1000,
  kBlk009Description = 1010,
  kBlk009SalesPrice = 1020,
  kBlk009CalculatedPrice = 1030,
  kBlk009MaterialText = 1040,  // + m, m = 0 to 7
  kBlk009Quantity = 1050,
  kBlk009UnitPrice = 1060,
  kBlk009MaterialAmount = 1070,
  kBlk009MaterialTotal = 1080,
  kBlk009WorkText = 1090,  // + w, w = 0 to 6
  kBlk009Hours = 1100,
  kBlk009HourPrice = 1110,
  kBlk009WorkAmount = 1120,
  kBlk009HoursTotal = 1130,
  kBlk009HourPriceTotal = 1140,  // never computed
  kBlk009WorkTotal = 1150,
  kBlk009DirectCosts = 1155,
  kBlk009MaterialBase = 1160,
  kBlk009MaterialPercent = 1170,
  kBlk009MaterialOverhead = 1180,
  kBlk009LabourBase = 1190,
  kBlk009LabourPercent = 1200,
  kBlk009LabourOverhead = 1210,
  kBlk009OverheadHours = 1220,
  kBlk009OverheadRate = 1230,
  kBlk009HourlyOverhead = 1240,
  kBlk009IndirectCosts = 1250,
  kBlk009ProjectCost = 1255,
  kBlk009AdvanceText = 1260,  // + a, a = 0 to 4
  kBlk009QuotedAmount = 1270,
  kBlk009AdvanceDate = 1280,
  kBlk009InvoicedAmount = 1290,
  kBlk009AdvancesTotal = 1300,
};
inline constexpr int kBlk009MaterialRows = 8;
inline constexpr int kBlk009WorkRows = 7;
inline constexpr int kBlk009AdvanceRows = 5;

class CBlk009 : public CComputingForm {
  DECLARE_DYNCREATE(CBlk009)

 public:
  CBlk009();
  const int32_t* GetRowTables() override;
  void Calculate(int group, int fieldId) override;
  void GetSubAppendixTotals2(int askingType, int column, CNum& a, CNum& b) override;
  void GetSubAppendixTotal(int askingType, int column, CNum& amount) override;
  void GetSubAppendixText(int askingType, int column, CString& text) override;
  CNum2 GetTotal(int32_t /*account*/) override { return CNum2(); }
  void SetAppendixNumber(const char* text) override;
  void AddLinkedAccounts(CCheckList& findings) override;
  // A project has no account: the header account is emptied and its field closed.
  bool UsesAccountField() override;
  void ClearValues() override;

 private:
  // Material, work and advance rows; false when the id lies in none of their columns.
  bool CalculateMaterial(int fieldId);
  bool CalculateWork(int fieldId);
  bool CalculateAdvances(int fieldId);
  void CalculateOverheads(int fieldId, bool full);
  // Material + indirect costs + work, what 017, 018 and 024 show.
  CNum2 ProjectValue() const;
  std::vector<CNum2> ComputedValues() const;

  CBlkString project_, description_;
  CBlkNum0E salesPrice_, calculatedPrice_;
  std::array<CBlkString, kBlk009MaterialRows> materialText_;
  std::array<CBlkNum2E, kBlk009MaterialRows> quantity_, unitPrice_, materialAmount_;
  CBlkNum2E materialTotal_;
  std::array<CBlkString, kBlk009WorkRows> workText_;
  std::array<CBlkNum2E, kBlk009WorkRows> hours_, hourPrice_, workAmount_;
  CBlkNum2E hoursTotal_, hourPriceTotal_, workTotal_, directCosts_;
  CBlkNum2E materialBase_, materialPercent_, materialOverhead_;
  CBlkNum2E labourBase_, labourPercent_, labourOverhead_;
  CBlkNum2E overheadHours_, overheadRate_, hourlyOverhead_;
  CBlkNum2E indirectCosts_, projectCost_;
  std::array<CBlkString, kBlk009AdvanceRows> advanceText_;
  std::array<CBlkNum2E, kBlk009AdvanceRows> quotedAmount_, invoicedAmount_;
  std::array<CBlkDate, kBlk009AdvanceRows> advanceDate_;
  CBlkNum2E advancesTotal_;
};
