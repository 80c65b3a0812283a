#pragma once
// CIntegrationPellor: the online accounting product reached through its integration object, created by its class
// id at the first installed check and kept for the run. It checks the product's version, logs on (as a user of one
// company on an own start, for the bureau's customer on a bureau start), lists and picks the company, fetches the
// SIE file of a fiscal year, updates the closing's balances and hands the closing transactions over as vouchers.
// Every job logs on anew and off at its end. What the object answers (texts, lists, codes) is outside input.

#include <vector>

#include "platform/base/cstring.h"
#include "windows/programlinks/accountingprograms.h"

class CIntegrationPellor {
 public:
  // The first call creates the object; false (logged each time) when it cannot be had.
  static bool IsPellorInstalled();
  // Lets the object go, so that the next installed check creates it anew; the program's end and tests call it.
  static void ReleaseIntegration();

  void GetVersion(long& major, long& minor);
  // Version 5.2 or later; otherwise the user is told and the answer is false.
  bool CheckVersion();
  long InitServer();
  bool Login();
  bool BureauLogin();
  void Logout();
  long SwitchActiveFiscalYear(const CString& dateText);
  bool SelectCompany();
  void ReadCompanyList(std::vector<CCompanyInfoVendro>& companies);
  // The SIE file of the fiscal year starting on fiscalYearStartText (YYYY-MM-DD) into a temporary file.
  bool FetchSieFile(CString& path, const CString& fiscalYearStartText);
  // The closing's balances from the fiscal year's SIE file; a fetch whose export call itself failed (not the
  // product's answer) is written to the debug log as the update's failure.
  void FetchBalances();
  // The vouchers of siePath into the company's fiscal year of the closing; siePath is deleted. True when the
  // product committed them.
  bool ExportVouchers(const CString& siePath, const CString& dateText, int count);

  // The company chosen last and the user name and password given with it, for the run only.
  static const CString& GetChosenCompany();

 private:
  bool LogOn();

  bool exportCallFailed_ = false;  // the last SIE export failed as a call
};
