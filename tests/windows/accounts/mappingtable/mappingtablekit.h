#pragma once
// What the mapping-table tests share: an open closing of the company "Fjällgården AB" (556677-8899) for 2012 with
// a small base chart, a chart of accounts to fill, the program's offline mapping service storing common files in
// the shared folder, and the golden files.

#include <string>

#include "closing/accounts/chart/kontohanterare.h"
#include "closing/document/file/bokfdata.h"
#include "framework/filesystem/appprofile.h"
#include "tests/closing/accounts/chart/mappingtestkit.h"
#include "windows/accounts/mappingtable/kopplingsgriddata.h"

// The base chart's accounts, with the field codes of a limited company.
inline constexpr char kBaseChart[] =
    "<Accounting><Accounts>"
    "<Account><Id>1510</Id><Name>Kundfordringar</Name><SRU corporation='7251'/></Account>"
    "<Account><Id>1930</Id><Name>Företagskonto</Name><SRU corporation='7281'/></Account>"
    "<Account><Id>2440</Id><Name>Leverantörsskulder</Name><SRU corporation='7365'/></Account>"
    "<Account><Id>2641</Id><Name>Debiterad ingående moms</Name><SRU corporation='7261'/></Account>"
    "<Account><Id>2645</Id><Name>Beräknad ingående moms</Name><SRU corporation='7369'/></Account>"
    "<Account><Id>2650</Id><Name>Redovisningskonto för moms</Name><SRU corporation='7368'/></Account>"
    "<Account><Id>3001</Id><Name>Försäljning 25 %</Name><SRU corporation='7410'/><SRU2 corporation='6021'/></Account>"
    "</Accounts></Accounting>";

inline constexpr char kSharedMappingFolder[] = "C:\\Delad\\Kopplingstabell\\";

class MappingTableTest : public MappingTest {
 protected:
  MappingTableTest();
  ~MappingTableTest() override;

  // Appends an account to the chart; amounts in whole kronor, 0 for none.
  CKonto& AddAccount(int32_t number, const char* name, int32_t base, int booked = 0, int previous = 0,
                     int32_t creditBase = 0);
  CKopplingsTabell& Table() { return closing.GetMappingTable(); }
  // The bytes of a file below tests/data.
  static std::string Golden(const std::string& name);
  // The bytes of a host file below drive C:, empty when missing.
  std::string ReadHost(const std::string& below) const;

  CTestClosing closing{kChartTypeEuBas};
  CBokfData document;
};

// The dialog's side of the grid data: counts the changes and answers the modify query.
class CFakeTableOwner : public IMappingTableOwner {
 public:
  bool MayModifyTable() override { return mayModify; }
  void OnTableModified() override { ++modified; }
  bool ShowsAllAccounts() override { return showAll; }

  bool mayModify = true;
  bool showAll = true;
  int modified = 0;
};

// What a print job needs in a test: an application with its support, the virtual printer writing below drive C:,
// warnings collected instead of shown.
class CPrintSurroundings {
 public:
  explicit CPrintSurroundings(const std::string& spoolFolder);
  ~CPrintSurroundings();
  CPrintSurroundings(const CPrintSurroundings&) = delete;
  CPrintSurroundings& operator=(const CPrintSurroundings&) = delete;

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
};

class CPrintHandler;
// The texts of every recorded page of a job, in the order drawn, with " | " between pages.
std::string RecordedText(CPrintHandler& job);
