#pragma once
// The account dialogs the mapping-table dialog runs: the create or change-account dialog in mapping-table mode and
// the choose-account dialog over the table's rows. The account dialogs install themselves here; until they do,
// both answer "cancelled".

#include <vector>

#include "closing/accounts/chart/accountdialogfields.h"
#include "closing/accounts/chart/kopplingsrecords.h"
#include "platform/base/cstring.h"

class IMappingAccountDialogs {
 public:
  virtual ~IMappingAccountDialogs() = default;
  // The create-account dialog (template 160) in mapping-table mode: it checks a new number against the rows
  // ("Kontot finns redan") and writes nothing to the chart. edited is null for a new account, else the row it is
  // filled from; startGuide when it serves a new closing's start guide. False when cancelled.
  virtual bool EditAccount(const std::vector<CKontoplanKontoInfo>& rows, const CKontoplanKontoInfo* edited,
                           bool startGuide, CAccountDialogFields& fields) = 0;
  // The choose-account dialog (template 225) listing the rows; its account field (1820) after OK. False when
  // cancelled.
  virtual bool ChooseAccount(const std::vector<CKontoplanKontoInfo>& rows, CString& accountText) = 0;
};

// Installs the dialogs (not owned; null removes them) and answers the previous ones.
IMappingAccountDialogs* SetMappingAccountDialogs(IMappingAccountDialogs* dialogs);
IMappingAccountDialogs* GetMappingAccountDialogs();
