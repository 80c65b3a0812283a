#include "bench/benchclosing.h"

#include <memory>
#include <string>

#include "closing/accounts/chart/accountclosingsection.h"
#include "closing/document/data/closingsections.h"
#include "closing/document/file/bokfdata.h"
#include "closing/forms/engine/formblocksection.h"
#include "closing/forms/kit/blkegenbilaga.h"
#include "closing/settings/appfolders.h"
#include "closing/transactions/transhanterare.h"
#include "framework/filesystem/appprofile.h"

CNum2 BenchHundredths(int64_t hundredths) {
  CNum2 amount;
  amount.SetRaw(hundredths * 10000, false, 6);
  return amount;
}

int32_t BenchMainAccount(int i) { return 1010 + (i % kBenchMainAccounts) * 10; }

int32_t BenchAccountNumber(int i) {
  const int round = i / kBenchMainAccounts;
  return round == 0 ? BenchMainAccount(i) : BenchMainAccount(i) * 100 + round;
}

CBenchClosingFolder::CBenchClosingFolder() {
  CApplicationProfile profile;
  profile.iniPath = "C:\\FJOLMAR.INI";
  SetApplicationProfile(profile);
  SetProgramBaseFolder("C:\\Program\\Fjolmar\\");
  tree_.MakeFolder(std::string(kBenchClosingBelowDrive) + "/bin");
  state_.standaloneStart = true;
  state_.live.writeAccess = 1;
  state_.live.dataFolder = kBenchClosingFolder;
  state_.scratch.dataFolder = kBenchClosingFolder;
  state_.live.companyName = "Exempelbolaget AB";
  state_.live.signature = "Eva E";
}

CBenchClosingFolder::~CBenchClosingFolder() {
  GetKontoHanterare().DeleteAllAccounts();
  SetProgramBaseFolder("");
  SetApplicationProfile(CApplicationProfile());
}

CBenchTransactionStore::CBenchTransactionStore() {
  previousSums_ = SetTransactionSums(&GetTransHanterare());
  GetTransHanterare().SetNumbering(CTransNumbering{});
}

CBenchTransactionStore::~CBenchTransactionStore() {
  GetTransHanterare().Clear();
  GetTransHanterare().SetNumbering(std::nullopt);
  SetTransactionSums(previousSums_);
}

void MakeBenchChart(int count, const std::function<int32_t(int)>& number, const std::function<void(int, CKonto&)>& fill) {
  CKontoHanterare& chart = GetKontoHanterare();
  chart.DeleteAllAccounts();
  for (int i = 0; i < count; ++i) {
    CKonto& account = *chart.FindOrAddAccount(number(i));
    account.name = ("Konto " + std::to_string(account.number)).c_str();
    fill(i, account);
  }
  chart.SortAccounts();
}

void MakeBenchTransactions(int count, int accounts, bool withObjects) {
  CTransHanterare& store = GetTransHanterare();
  store.Clear();
  for (int i = 0; i < count; ++i) {
    auto transaction = std::make_unique<CTrans>();
    transaction->Id = i + 1;
    transaction->VerNrBokas = i + 1;
    transaction->Text = "Periodisering";
    transaction->Datum = CPDate(2023, 12, 31);
    CTransRad debit, credit;
    debit.TransId = credit.TransId = transaction->Id;
    debit.Konto = BenchAccountNumber(i * 7 % accounts);
    debit.Debet = BenchHundredths(100 + i);
    credit.Konto = BenchAccountNumber((i * 13 + 5) % accounts);
    credit.Kredit = BenchHundredths(100 + i);
    if (withObjects && i % 5 == 0) debit.ResEnh = std::to_string(i % 40).c_str();
    if (withObjects && i % 7 == 0) credit.Proj = ("P" + std::to_string(i % 90)).c_str();
    transaction->Rows = {debit, credit};
    store.Append(std::move(transaction));
  }
  store.SortIndex();
}

namespace {

int32_t ClosingAccountNumber(int i) { return 1000 + i * 17 / 10; }

void MakeClosingChart(int accounts) {
  MakeBenchChart(accounts, ClosingAccountNumber, [](int i, CKonto& account) {
    const int32_t number = account.number;
    account.name = ("Konto " + std::to_string(number) + " för löpande händelser").c_str();
    account.baseAccount = number;
    account.fieldCode1 = 7200 + number % 100;
    account.bookedBalance = BenchHundredths((int64_t(number) * 7919 % 10000000) - 5000000);
    account.previousYearBalance = BenchHundredths(int64_t(number) * 104729 % 10000000);
    if (i % 10 == 0) account.appendixText = "Avser avskrivning enligt plan";
    account.inStatements = i % 2 == 0;
  });
}

}  // namespace

CBenchClosingOnDisk::CBenchClosingOnDisk(int accounts, int forms) : accounts_(accounts), forms_(forms) {
  RegisterAccountSection();
  RegisterFormBlockSection();
  RegisterAppendixKitForms();
}

CBenchClosingOnDisk::~CBenchClosingOnDisk() {
  RegisterClosingSection(EClosingSection::kAccounts, nullptr);
  RegisterClosingSection(EClosingSection::kFormBlocks, nullptr);
}

bool CBenchClosingOnDisk::Generate(CBokfData& closing) {
  closing.loadedState = 1;
  closing.closingName = "2023";
  MakeClosingChart(accounts_);
  for (int i = 0; i < forms_; ++i) {
    const int index = closing.AddForm(kEgenBilagaType, false, true);
    if (index < 0) return false;
    if (i % 2 == 1) closing.GetForm(kEgenBilagaType, index)->SetParent(kEgenBilagaType, index - 1);
  }
  return closing.Save();
}

bool CBenchClosingOnDisk::Written() {
  CBokfData written;
  return Generate(written);
}

std::uintmax_t CBenchClosingOnDisk::FileSize() const {
  return std::filesystem::file_size(folder_.Tree().Host(std::string(kBenchClosingBelowDrive) + "/bin/BlkData.bin"));
}
