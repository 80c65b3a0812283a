#pragma once
// What the annual report's model asks of the closing: its regime (K2, electronic filing, their forced marks, the
// amount unit, whether a previous year exists), whether a DEFAULT condition of an alternative holds, and the
// statement rows that note definitions refer to. The model reads it through one registered source, so that tests
// give it a regime and rows of their own; without a registration the open closing answers.

#include <memory>

#include "platform/base/cstring.h"

class CBokfData;
class IConditionBalances;

struct CReportRegime {
  bool k2 = false;
  bool electronicFiling = false;
  // The marks the user cannot switch off, where the closing has forced them.
  bool k2Forced = false;
  bool electronicFilingForced = false;
  int amountUnit = 1;
  bool hasPreviousYear = true;

  bool IsElectronicK2() const { return k2 && electronicFiling; }
  bool IsK2WithoutElectronicFiling() const { return k2 && !electronicFiling; }
  // Each flag counts as set only when it holds 1, as the closing's own tests read it.
  static CReportRegime FromClosing(const CBokfData& closing);
};

class IReportData {
 public:
  virtual ~IReportData() = default;
  virtual CReportRegime GetRegime() const = 0;
  // Whether an alternative's DEFAULT text holds for the closing.
  virtual bool EvaluateDefaultCondition(const CString& condition) const = 0;
  // The id of the statement row with that reference name ("@..."), balance sheet first; -1 when none.
  virtual int FindRowIdByRef(const CString& refName) const = 0;
  // The reference name of the row with that id, balance sheet first; empty when none has one.
  virtual CString GetRowRefName(int id) const = 0;
};

// The registered source (not owned) and the previous one; null returns to the open closing.
IReportData* SetReportData(IReportData* data);
const IReportData& GetReportData();
inline CReportRegime GetReportRegime() { return GetReportData().GetRegime(); }

// The statement rows' balances that a DEFAULT condition's digit words are tested against after the accounts, made
// afresh for each test by the room that reads them; without a maker such a word holds. The previous maker back.
using RowBalancesMaker = std::unique_ptr<IConditionBalances> (*)();
RowBalancesMaker SetRowBalancesMaker(RowBalancesMaker maker);
