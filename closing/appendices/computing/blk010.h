#pragma once
// CBlk010: a cash count by denomination with the unbooked vouchers and cheques, compared with the ledger of the cash
// account in the header. It is a sub-appendix of the liquid-funds reconciliation (061), which lists it with its
// label and takes its balance per count; it tells that parent when the balance changes.

#include <array>

#include "closing/appendices/computing/computingform.h"

inline constexpr int kBlk010Type = 11;
// The liquid-funds reconciliation and its field that lists the count.
inline constexpr int kBlk010Parent061 = 72;
inline constexpr int kBlk010In061 = 10079;

inline constexpr int kBlk010Denominations = 8;
inline constexpr int kBlk010UnbookedRows = 6;
// Count and amount ids step by 20 from the 1000 note down to the 1 krona coin.
inline constexpr int kBlk010DenominationValues[kBlk010Denominations] = {1000, 500, 100, 50, 20, 10, 5, 1};

enum Blk010Field : int32_t {
  kBlk010Count = 1000,   // + 20 k
  kBlk010Amount = 1010,  // + 20 k
  kBlk010CountSum = 1180,
  kBlk010UnbookedText = 1190,    // + u
  kBlk010UnbookedAmount = 1200,  // + u
  kBlk010CountedBalance = 1210,  // "Saldo enligt inventering"
  kBlk010LedgerBalance = 1220,
  kBlk010Difference = 1230,
  kBlk010CountDate = 1240,
  kBlk010Established = 1250,  // "Därvid fastställes behållningen till"
  kBlk010CountedBy = 1260,
  kBlk010CertifiedBy = 1270,
};

class CBlk010 : public CComputingForm {
  DECLARE_DYNCREATE(CBlk010)

 public:
  CBlk010();
  void Calculate(int group, int fieldId) override;
  void GetSubAppendixTotal(int askingType, int column, CNum& amount) override;
  void GetSubAppendixText(int askingType, int column, CString& text) override;
  void SetAppendixNumber(const char* text) override;
  // The established balance.
  CNum2 GetTotal(int32_t /*account*/) override { return CNum2(established_); }
  int ProposeClosingTransactions(std::vector<CKontoBelopp>& lines) override { return ProposeAgainstAppendices(lines); }
  void AddLinkedAccounts(CCheckList& findings) override { CheckHeaderAccountAndLedger(findings); }
  void ClearValues() override;

 private:
  std::array<CBlkNum0E, kBlk010Denominations> counts_;
  std::array<CBlkNum2E, kBlk010Denominations> amounts_;
  CBlkNum2E countSum_;
  std::array<CBlkString, kBlk010UnbookedRows> unbookedText_;
  std::array<CBlkNum2E, kBlk010UnbookedRows> unbookedAmount_;
  CBlkNum2E counted_, ledger_, difference_, established_;
  CBlkDate countDate_;
  CBlkString countedBy_, certifiedBy_;
};
