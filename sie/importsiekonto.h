#pragma once
// CImportSIEKonto: reads the chart of accounts and the balances of an SIE file into import records and compares
// them with the open closing's chart, for the changed-accounts dialog to apply. A short-lived object: the caller
// makes it, calls Parse, then UpdateBalances, and drops it.

#include <cstdint>
#include <functional>
#include <vector>

#include "sie/impkonto.h"

struct CKonto;

// What differs between a record and the chart, as the changed-accounts dialog reads the flags.
enum SieImportChange : uint32_t {
  kSieImportNewAccount = 1,
  kSieImportNameChanged = 2,
  kSieImportBalanceChanged = 4,
  kSieImportPreviousYearChanged = 8,
  kSieImportBudgetChanged = 16,
};

class CImportSIEKonto {
 public:
  CImportSIEKonto();
  virtual ~CImportSIEKonto() = default;
  CImportSIEKonto(const CImportSIEKonto&) = delete;
  CImportSIEKonto& operator=(const CImportSIEKonto&) = delete;

  int GetRecordCount() const { return records_.GetRecordCount(); }
  CImpKonto* GetRecord(int index) const { return records_.GetRecord(index); }
  int GetPeriodFile() const { return records_.periodFile; }
  bool HasPreviousPeriods() const { return records_.hasPreviousPeriods != 0; }

  // Reads the file; false only when it cannot be opened. chartType (may be null) is set from #KPTYP, or asked for
  // when the file names none and it is 0. The period texts are dates or empty for the closing's own; rarText
  // receives the year's "start-end".
  bool Parse(const CString& path, int* chartType, CString yearStartText, CString periodEndText,
             CString previousStartText, CString previousEndText, CString& rarText);
  // Fills the records from the base chart of the closing's mapping table instead of a file; always true.
  bool LoadBaseChart();
  // Adds the chart's accounts the file lacks (their balance proposed to become zero), compares, and lets the
  // changed-accounts dialog apply the differences; false when there is nothing to compare.
  bool UpdateBalances(bool withPreviousYear);
  // Sets the flags of what differs between the record and the chart; whether anything does.
  bool CompareWithChart(const CImpKonto& record, uint32_t& flags, bool withPreviousYear) const;

  // The booked balance and last year's balance the record offers the chart.
  CNum2 OfferedBalance(const CImpKonto& record) const;
  CNum2 OfferedPreviousYear(const CImpKonto& record) const;

  static CString DateToPeriodText(const CString& text, const class CPDate& date);

 private:
  CImpKontoList records_;
};

// The changed-accounts dialog, run by UpdateBalances with the rows that differ and their flags; the dialog's room
// installs it. Answers the previous one.
using SieChangedAccountsRunner = std::function<void(CImportSIEKonto& import, const std::vector<int32_t>& rows,
                                                    const std::vector<uint32_t>& flags, bool withPreviousYear)>;
SieChangedAccountsRunner SetSieChangedAccountsRunner(SieChangedAccountsRunner runner);
// The question which base chart a file without #KPTYP is built on: 1, 2 or 3, 0 when the user gave no answer.
// The dialogs' room installs it; until then the chart type stays unset.
using SieChartTypeQuestion = std::function<int()>;
SieChartTypeQuestion SetSieChartTypeQuestion(SieChartTypeQuestion question);
