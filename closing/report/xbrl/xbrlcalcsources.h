#pragma once
// What one table computation of the XBRL writers reads: a fresh account buffer and row-balance reader, holding
// the closing's balances of this moment, and the report owner's named fields.

#include <memory>

#include "closing/report/model/arfieldexpand.h"

class CKontoBuf;
class CSaldoFromRadID;
class IReportCtrl;

class CXbrlCalcSources {
 public:
  explicit CXbrlCalcSources(IReportCtrl* ctrl);
  ~CXbrlCalcSources();
  CXbrlCalcSources(const CXbrlCalcSources&) = delete;
  CXbrlCalcSources& operator=(const CXbrlCalcSources&) = delete;

  const CRepCalcContext& Context() const { return context_; }

 private:
  std::unique_ptr<CKontoBuf> kontoBuf_;
  std::unique_ptr<CSaldoFromRadID> saldo_;
  CRepCalcContext context_;
};
