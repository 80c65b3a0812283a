#pragma once
// CBlkFastighetUB: the per-property lists 127, 129 and 130, one form class for three catalog entries. A list holds
// the company's real properties of one kind (its variant, named by the letter of the form code: 127.A to 127.J,
// 129.A and 129.B, 130), 27 a page: designation, apartments, value year, owned share, whole assessed value, own
// base and the levy of the own part, each row computed through the list's kind object (fastighet.h). Row 0 of
// every later page carries the previous page's total and is no property; the last page's total is the list's.
// Every edit tells the summary 126, which sums the lists' bases and levies through SumFeeBases and SumTaxBases.
// The variant is kept after the block record as a 32-bit integer.

#include <array>
#include <memory>
#include <vector>

#include "closing/appendices/property/fastighet.h"
#include "closing/appendices/rowforms/rowform.h"

inline constexpr int kPropertyRows = 27;

class CBlkFastighetUB;

class CBlkFastighetUBVariabler : public CRowPage {
 public:
  enum Column : int32_t {
    kDesignation = 1050,
    kApartments = 1100,
    kValueYear = 1150,
    kShare = 1250,
    kWholeValue = 1350,
    kOwnBase = 1450,
    kLevy = 1550,
    kPageTotal = 1790,
  };
  using CRowPage::CRowPage;

  void BindFields(int page) override;
  // A later page's carried row is no property: its fields are closed.
  void LockHeaderFields(int page) override;
  // Row 0 takes the previous page's total.
  void CarryForwardFrom(CBlkVariabler& previous) override;
  const CNum* PageTotal() const override { return &total; }

  std::array<CBlkString, kPropertyRows> designation;
  std::array<CBlkIntE, kPropertyRows> apartments;
  std::array<CBlkIntE, kPropertyRows> valueYear;
  std::array<CBlkNum4E, kPropertyRows> share;
  std::array<CBlkNum0E, kPropertyRows> wholeValue;
  std::array<CBlkNum0E, kPropertyRows> ownBase;
  std::array<CBlkNum0E, kPropertyRows> levy;
  CBlkNum0E total;
};

class CBlkFastighetUB : public CRowForm {
  DECLARE_DYNCREATE(CBlkFastighetUB)

 public:
  CBlkFastighetUB();
  ~CBlkFastighetUB() override;

  void InitNew() override { CreatePages(1); }
  void UpdateHeader() override;
  void SetVariantCode(int code, const char* text) override;
  const int32_t* GetRowTables() override;
  int GetHelpContextId(int controlId) override;
  int SaveExtra(CPCacheFile& file) override;
  int LoadExtra(CPCacheFile& file) override;
  void Calculate(int group, int fieldId) override { RecalculateProperties(group, fieldId); }
  int ProposeClosingTransactions(std::vector<CKontoBelopp>& /*lines*/) override { return 0; }
  CNum2 GetTotal(int32_t /*account*/) override { return CNum2(CNum(0)); }
  bool UsesAccountField() override { return false; }
  bool AddPage(bool ask) override;
  CString GetFormCode() override;
  void ClearValues() override;
  std::unique_ptr<CBlkVariabler> CreatePage() override;

  // The rows of the changed field's page recomputed, the totals carried through every page; a change (group or
  // field not 0) tells the summary.
  virtual void RecalculateProperties(int group, int fieldId);
  // The rows of one page through the kind object, the page total summed; the own bases of the rows added to the
  // summary's base fields (fee lists split by year class into full and half, others into full alone).
  void RecalculatePage(int page, int changedId, CNum* fullBases, CNum* halfBases);
  // The summary's passes: every row's levy for the closing's year, each page carrying the fresh total of the one
  // before; the list's total added to total and its own bases to the base fields.
  void SumFeeBases(CNum& total, CNum& fullBases, CNum& halfBases);
  void SumTaxBases(CNum& total, CNum& bases);
  // A failed check warns and empties the cell (column is its first-page column id, row 0 to 26).
  void ValidateCell(int page, int32_t column, int row, int year);

  int GetVariant() const { return variant_; }
  void SetVariant(int variant);
  int GetRowsPerPage() { return GetPageCount() > 0 ? kPropertyRows : 0; }
  bool IsRentalDwellingList() const { return GetFormType() == 130; }
  bool HasBuildingYearColumn() const { return GetFormType() != 129; }
  CString GetKindTextForVariant() const { return KindTextForVariant(variant_); }
  CFastighet* GetKind() const { return kind_.get(); }
  CBlkFastighetUBVariabler& Page(int n) const { return PageAt<CBlkFastighetUBVariabler>(n); }

  // The variant that a form code names for the list type; -1 when it names none.
  static int GetVariantFromCode(int formType, const char* codeText);
  static int GetFormTypeForVariant(int variant);
  // The open closing's first list of the variant; null when there is none.
  static CBlkFastighetUB* FindPropertyList(int variant);

 private:
  void CreateKindObject();
  void LoadRow(const CBlkFastighetUBVariabler& page, int row);
  void NotifySummary();

  int variant_ = -1;
  std::unique_ptr<CFastighet> kind_;
  std::vector<int32_t> rowTable_;
};

// The calendar year of the open closing's closing date, by which the property forms ask the rate file.
int PropertyYear();
