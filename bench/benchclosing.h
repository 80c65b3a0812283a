#pragma once
// What the benchmarks of the closing's data share: a company's closing folder on a scratch drive with the program
// pointed at it, the closing-transaction store set up for numbering, a chart and closing transactions made in code
// (the same on every run), and amounts in hundredths.

#include <cstdint>
#include <filesystem>
#include <functional>

#include "closing/accounts/chart/kontohanterare.h"
#include "closing/settings/startstate.h"
#include "framework/messages/messageboxservice.h"
#include "framework/values/num.h"
#include "tests/support/scratchtree.h"

class ITransactionSums;

// The closing's folder on the scratch drive, and that folder below the drive.
constexpr char kBenchClosingFolder[] = "C:\\Data\\5566778899\\2023\\";
constexpr char kBenchClosingBelowDrive[] = "Data/5566778899/2023";

CNum2 BenchHundredths(int64_t hundredths);

constexpr int kBenchMainAccounts = 800;
// Main accounts 1010 to 8990 in steps of ten for the first 800, then their six-digit sub-accounts round after round
// (101001 ... 899001, 101002 ...).
int32_t BenchMainAccount(int i);
int32_t BenchAccountNumber(int i);

// A company's closing on a scratch drive: the profile, the program's folder and the start state point into it for
// the life of the object, which writes to it as a user with write access; message boxes are answered by script.
// The chart is emptied at the end.
class CBenchClosingFolder {
 public:
  CBenchClosingFolder();
  ~CBenchClosingFolder();
  CBenchClosingFolder(const CBenchClosingFolder&) = delete;
  CBenchClosingFolder& operator=(const CBenchClosingFolder&) = delete;

  const CScratchTree& Tree() const { return tree_; }

 private:
  CScratchTree tree_;
  CStartState state_;
  CScriptedMessageBox boxes_;
};

// The closing-transaction store counted in the accounts' balances and numbering its transactions, for the life of
// the object; emptied at the end.
class CBenchTransactionStore {
 public:
  CBenchTransactionStore();
  ~CBenchTransactionStore();
  CBenchTransactionStore(const CBenchTransactionStore&) = delete;
  CBenchTransactionStore& operator=(const CBenchTransactionStore&) = delete;

 private:
  ITransactionSums* previousSums_ = nullptr;
};

// A chart of the accounts 0 to count - 1 of number(i), each named "Konto <number>" and then filled by the caller;
// sorted at the end.
void MakeBenchChart(int count, const std::function<int32_t(int)>& number, const std::function<void(int, CKonto&)>& fill);

// Closing transactions "Periodisering" on the year's last day, each two rows of an amount between two of the
// accounts 0 to accounts - 1 (BenchAccountNumber); with objects, a unit on every fifth and a project on every seventh.
void MakeBenchTransactions(int count, int accounts, bool withObjects);

class CBokfData;

// The size of the closing that CBenchClosingOnDisk makes unless told otherwise.
constexpr int kBenchClosingAccounts = 5000;
constexpr int kBenchClosingForms = 200;

// A company's closing in the closing folder of a scratch drive, with the account and form-block rooms registered:
// accounts 1000 upwards, one in two in the income statement's classes, with balances and appendix texts that vary
// by number, and appendix forms of the kit's own kind, every second one a child of the one before it.
class CBenchClosingOnDisk {
 public:
  explicit CBenchClosingOnDisk(int accounts = kBenchClosingAccounts, int forms = kBenchClosingForms);
  ~CBenchClosingOnDisk();
  CBenchClosingOnDisk(const CBenchClosingOnDisk&) = delete;
  CBenchClosingOnDisk& operator=(const CBenchClosingOnDisk&) = delete;

  // Fills the closing in memory and saves it; false when the save failed.
  bool Generate(CBokfData& closing);
  // Generates the closing into a closing document of its own and saves it; false when the save failed.
  bool Written();
  std::uintmax_t FileSize() const;
  const CScratchTree& Tree() const { return folder_.Tree(); }

 private:
  int accounts_;
  int forms_;
  CBenchClosingFolder folder_;
};
