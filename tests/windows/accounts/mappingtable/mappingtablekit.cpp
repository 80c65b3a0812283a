#include "tests/windows/accounts/mappingtable/mappingtablekit.h"

#include <fstream>
#include <sstream>

#include "closing/accounts/chart/mappingregistration.h"
#include "testpaths.h"

const char* ScriptedMappingServiceLibrary() { return ""; }

MappingTableTest::MappingTableTest() {
  tree.MakeFolder("Delad/Kopplingstabell");
  tree.Write("fjolmar.ini", "[KAXO Fjolmar]\r\nKopplingsTabellFiler=C:\\Delad\\Kopplingstabell\r\n");
  CApplicationProfile profile;
  profile.iniPath = "C:\\fjolmar.ini";
  SetApplicationProfile(profile);
  EXPECT_EQ(RegisterMappingService(HostPathToWindows(FJOLMAR_MAPPING_SERVICE), kSharedMappingFolder), S_OK);
  state.live.customerType = 1;  // the closing document cleared the company record
  state.live.companyName = "Fjällgården AB";
  state.live.orgNumber.SetText("5566778899", false);
  document.closingName = "Bokslut 2012";
  document.fiscalYearStart.Set(2012, 1, 1);
  document.fiscalYearEnd.Set(2012, 12, 31);
  Table().ParseBaseAccounts(kBaseChart);
  GetKontoHanterare().DeleteAllAccounts();
  SetLastSavedMappingDate(CPDate());
  SetCommonTableWritten(false);
}

MappingTableTest::~MappingTableTest() {
  GetKontoHanterare().DeleteAllAccounts();
  SetApplicationProfile(CApplicationProfile());
}

CKonto& MappingTableTest::AddAccount(int32_t number, const char* name, int32_t base, int booked, int previous,
                                     int32_t creditBase) {
  CKonto& account = *GetKontoHanterare().FindOrAddAccount(number);
  account.name = name;
  account.baseAccount = base;
  Table().GetFieldCodes(base, account.fieldCode1, account.fieldCode2);
  if (booked) account.bookedBalance = CNum2(CNum(booked));
  if (previous) account.previousYearBalance = CNum2(CNum(previous));
  account.creditBaseAccount = creditBase;
  Table().GetFieldCodes(creditBase, account.creditFieldCode1, account.creditFieldCode2);
  return account;
}

std::string MappingTableTest::Golden(const std::string& name) {
  std::ifstream in(std::string(FJOLMAR_TEST_DATA) + "/" + name, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::string MappingTableTest::ReadHost(const std::string& below) const {
  std::ifstream in(tree.Host(below), std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

#include <filesystem>

#include "framework/print/printhandler.h"
#include "tests/framework/print/pagerecords.h"
#include "tests/framework/print/printjob.h"

struct CPrintSurroundings::Parts {
  CWinApp app{"Fjolmar"};
  printtest::CJobAppSupport support;
};

CPrintSurroundings::CPrintSurroundings(const std::string& spoolFolder) : parts_(std::make_unique<Parts>()) {
  std::filesystem::create_directories(spoolFolder);
  AddStringTable(GetProgramModule(), printtest::kJobStrings);
  SetVirtualPrinterFolder(spoolFolder);
  ClearPrintDialogAnswers();
  StartMessageCollection();
}

CPrintSurroundings::~CPrintSurroundings() {
  StopMessageCollection();
  SetVirtualPrinterFolder("");
  RemoveStringTable(GetProgramModule(), printtest::kJobStrings);
}

std::string RecordedText(CPrintHandler& job) {
  std::string all;
  for (int i = 0; i < job.GetStore().GetPageCount(); ++i)
    all += (i ? " | " : "") + printtest::RecordsOf(job.GetStore().GetPage(i)->metafile).AllText();
  return all;
}
