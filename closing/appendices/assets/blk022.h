#pragma once
// CBlk022: the tax depreciation of single assets, one a row, in six variants chosen by the letter of the code the
// appendix is created with (forest roads, land improvements, machinery in rental buildings, drainage ditches,
// and the older variant D that a newer appendix replaced). A variant sets the default percentage, the share of the
// acquisition value that may be depreciated, whether that amount is typed or computed, its tax-return codes and the
// register list its import draws on. A row's depreciation is its depreciable amount times the part of the fiscal
// year the asset was held times the yearly percentage. It gives the roll-forward 016 its accumulated and year's
// depreciation.

#include <span>
#include <vector>

#include "closing/appendices/assets/assetplanform.h"

inline constexpr int kBlk022Type = 35;
inline constexpr int kBlk022Rows = 27;

enum Blk022Field : int32_t {
  kBlk022Note = 3000,
  kBlk022Depreciable = 1250,
  kBlk022DepreciableSum = 1760,
};

// 1 D or no letter, 2 A, 3 B, 4 C, 5 E, 6 F; 0 until the creation code or the record sets it.
enum Blk022Variant : int32_t { kVariantNone = 0, kVariantD = 1, kVariantA, kVariantB, kVariantC, kVariantE, kVariantF };

class CBlk022Variabler : public CAssetPlanPage {
 public:
  explicit CBlk022Variabler(CBlkData2Multi* owner)
      : CAssetPlanPage(owner, kBlk022Rows, kBlk022Depreciable, kBlk022DepreciableSum) {}
  void BindFields(int page) override;
  void LockHeaderFields(int page) override;

  std::array<CBlkDate, kBlk022Rows> date;
  CBlkNum2E rate;
  CBlkString note;
};

class CBlk022 : public CAssetPlanForm {
  DECLARE_DYNCREATE(CBlk022)

 public:
  CBlk022();
  std::unique_ptr<CBlkVariabler> CreatePage() override { return std::make_unique<CBlk022Variabler>(this); }
  void SetVariantCode(int code, const char* text) override;
  const int32_t* GetRowTables() override;
  int GetHelpContextId(int controlId) override;
  int SaveExtra(CPCacheFile& file) override;
  int LoadExtra(CPCacheFile& file) override;
  void Calculate(int group, int fieldId) override;
  void GetSubAppendixTotal(int askingType, int column, CNum& amount) override;
  void AddLinkedAccounts(CCheckList& findings) override;
  void TakeImportRecords(CBlk2Create& group, const CImportTavix& importer, int& position) override;
  CString GetFormCode() override;
  void ClearValues() override;
  void OnPagesChanged(bool flag) override;

  // What the tax-return transfer reads: the variant, the last page's acquisition-value account, and for D, E and F
  // two codes with the acquisition values of the assets bought before the fiscal year and during it, added to
  // amounts (at least two).
  Blk022Variant GetVariant() const { return variant_; }
  int32_t GetAssetAccount();
  void GetSruAmounts(int& count, std::vector<CString>& codes, std::span<CNum2> amounts);

  CBlk022Variabler& Page(int n) const { return PageAt<CBlk022Variabler>(n); }
  const CNum2& DepreciableShare() const { return share_; }
  // The year's depreciation of a row from its depreciable amount, its date and the page's percentage.
  CNum0 ComputeRowDepreciation(int page, int row);

 protected:
  std::initializer_list<int32_t> OpenedColumns() const override;
  void AfterRowLocks() override { EnableDepreciableColumn(); }
  void PlaceImportedAsset(int page, int row, const CImportValues& asset) override;

 private:
  void SetVariantDefaults();
  void SetVariantNote();
  void EnableDepreciableColumn();
  void CopyRateToPages();
  void ComputeRow(int page, int row, int32_t from);
  CNum0 DepreciableCap(const CNum& cost) const;

  Blk022Variant variant_ = kVariantNone;
  CNum2 share_;
  std::vector<int32_t> rowTable_;
};
