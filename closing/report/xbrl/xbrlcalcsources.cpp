/*
 * Loads the accounts on construction and bundles them with the balance reader and the fields into
 * one context, which points into this object and must not outlive it.
 */
#include "closing/report/xbrl/xbrlcalcsources.h"

#include "closing/report/data/saldofromradid.h"
#include "closing/report/model/reportctrl.h"
#include "closing/statements/kontobuf.h"

CXbrlCalcSources::CXbrlCalcSources(IReportCtrl* ctrl)
    : kontoBuf_(std::make_unique<CKontoBuf>()), saldo_(std::make_unique<CSaldoFromRadID>()) {
  kontoBuf_->LoadAccounts();
  auto* owner = dynamic_cast<CReportCtrl*>(ctrl);
  // The fields are null without a CReportCtrl.
  context_ = {saldo_.get(), kontoBuf_.get(), owner ? &owner->GetFieldMan() : nullptr};
}

// The buffer's copies of the accounts go with the computation.
CXbrlCalcSources::~CXbrlCalcSources() { kontoBuf_->Clear(); }
