#pragma once
// CBlk071 and CBlk076: the certificates on the stock that the company's representatives sign for the auditor.
// 071 sums the stock by kind (counted value, obsolescence, booked value) and certifies the valuation; 076
// certifies the physical count. Both carry a fixed declaration, which a new closing restores, and one or two
// signatures ("Två underskrifter").

#include <array>

#include "closing/forms/kit/blkdata2.h"

inline constexpr int kBlk071Type = 89;
inline constexpr int kBlk076Type = 98;

// The signature block both certificates share: the check box, the second line and the name under it.
class CStockCertificate : public CBlkData2 {
  DECLARE_DYNAMIC(CStockCertificate)

 public:
  static constexpr int kTwoSignatures = 1500;
  static constexpr int kNumbering = 2010;
  static constexpr int kDeclaration = 2000;

  CNum2 GetTotal(int32_t /*account*/) override { return CNum2(); }
  void AddLinkedAccounts(CCheckList& /*findings*/) override {}

 protected:
  // Binds the declaration, the check box and the signature lines at the certificate's ids.
  void BindSignatures(int firstLine, int secondLine, int firstName, int secondName);
  void UpdateSecondSignature();
  // Step one of the calculation: the header account validated on a full recalculation or its own change.
  void CheckHeaderAccount(int group, int fieldId);

  CBlkString numbering_, declaration_;
  CBlkBoolF twoSignatures_;
  CBlkString firstLine_, secondLine_, firstName_, secondName_;
};

class CBlk071 : public CStockCertificate {
  DECLARE_DYNCREATE(CBlk071)

 public:
  static constexpr int kRows = 6;
  enum : int { kKind = 1100, kCounted = 1200, kDeduction = 1300, kBooked = 1400 };
  static constexpr int kTotals[] = {114, 115, 116};

  CBlk071();

  void Calculate(int group, int fieldId) override;
  void ClearValues() override;
  void SetDeclarationTexts();

 private:
  CBlkDate stockDate_, certifiedDate_, signedDate_;
  std::array<CBlkString, 9> heads_;
  std::array<CBlkString, kRows> kinds_;
  std::array<CBlkNum2E, kRows> counted_, deduction_, booked_;
  CBlkNum2E countedTotal_, deductionTotal_, bookedTotal_;
  CBlkString place_;
  std::array<CBlkString, 4> unshown_;
};

class CBlk076 : public CStockCertificate {
  DECLARE_DYNCREATE(CBlk076)

 public:
  CBlk076();

  void Calculate(int group, int fieldId) override;
  void ClearValues() override;
  void SetDeclarationTexts();

 private:
  CBlkDate stockDate_, countBegun_, countEnded_, signedDate_;
  CBlkString place_;
};
