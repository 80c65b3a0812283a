#pragma once
// The account dialogs the mapping-table dialog runs: the create or change-account dialog in mapping-table mode and
// the choose-account dialog over the table's rows. The account dialogs install themselves here; until they do,
// both answer "cancelled".

#include <vector>

#include "accounts/kopplingsrecords.h"
#include "platform/base/cstring.h"

// The texts of the create-account dialog's fields after OK.
struct CAccountDialogFields {
  CString account;      // 1820
  CString name;         // 1821
  CString base;         // 1961: the base account is its leading digits
  CString code1;        // 1766: a whole number at its start
  CString code2;        // 1772
  bool creditByBalance = false;  // 2083 "&Baskonto beroende på debet- eller kreditsaldo"
  CString creditBase;   // 2039
  CString creditCode1;  // 1767
  CString creditCode2;  // 1773
};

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
