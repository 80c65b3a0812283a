#pragma once
// The records of the fixed-asset register's asset document: one asset (CImportValues) and one tax-depreciation
// summary (CImportTaxValues). They keep every value as the text the document holds; the forms that receive them
// parse the texts. Attribute names are the document's own (Windows-1252).

#include <array>

#include "framework/values/intvalue.h"
#include "platform/base/cstring.h"

class CBlk2Create;
class CXmlNode;

// The asset's texts, in the order of the document's attributes.
enum ImportField : int {
  kImpAssetNumber,         // TILLGÅNGSNUMMER
  kImpName,                // BENÄMNING
  kImpGroup,               // GRUPP
  kImpKind,                // AVSKRIVNINGSTYP, or AVSKRIVNINGSTYP2006 when the first is empty
  kImpAcquired,            // ANSKAFFNINGSDATUM
  kImpCost,                // ANSKAFFNINGSPRIS
  kImpLifeMonths,          // LIVSLÄNGDMÅNADER
  kImpVoucher,             // VERIFIKATIONSNUMMER
  kImpStatus,              // TILLGÅNGSTATUS
  kImpDisposed,            // AVYTTRINGSDATUM
  kImpSalesPrice,          // FÖRSÄLJNINGSPRIS
  kImpAppendix,            // FJOLMARSBILAGA
  kImpOpeningTaxBase,      // IBAVSKRIVNINGSUNDERLAG
  kImpYearTaxBase,         // ÅRETSAVSKRIVNINGSUNDERLAG
  kImpOpeningDepreciation, // IBVÄRDEMINSKNING
  kImpYearWriteDown,       // ÅRETSVÄRDEMINSKNING
  kImpYearDepreciation,    // ÅRETSAVSKRIVNING
  kImpResidual,            // RESTVÄRDE
  kImpWriteOffToResidual,  // SKRIVAVTILLRESTVÄRDE
  kImpTaxBase,             // SKATTEMÄSSIGTAVSKRIVNINGSUNDERLAG
  kImportFieldCount
};

// The accounts of an asset by the role its KONTO element names.
enum ImportAccountRole : int {
  kImpAssetAccount,          // "Tillgångskonto"
  kImpAccumulatedAccount,    // "Värdeminskningskonto"
  kImpDepreciationAccount,   // "Avskrivningskonto"
  kImpExcessAccumulated,     // "Ack Överavskrivningar"
  kImpExcessResult,          // "Överavskrivning resultaträkning"
  kImpGainAccount,           // "Reavinstkonto"
  kImpLossAccount,           // "Reaförlustkonto"
  kImpRevaluationAccount,    // "Uppskrivningsfond"
  kImpWriteDownAccount,      // "Nedskrivningskonto"
  kImpReversalAccount,       // "Återföringskonto"
  kImportAccountRoleCount
};

// The attribute name of a field and the role text of an account role.
const char* ImportFieldName(ImportField field);
const char* ImportAccountRoleName(ImportAccountRole role);

class CImportValues {
 public:
  CImportValues();
  CImportValues(const CXmlNode& asset);

  const CString& Get(ImportField field) const { return texts_[size_t(field)]; }
  void Set(ImportField field, const CString& text) { texts_[size_t(field)] = text; }
  // The account of the role; 0 when the document named none.
  int32_t GetAccount(ImportAccountRole role) const { return accounts_[size_t(role)]; }
  const CInt& Account(ImportAccountRole role) const { return accounts_[size_t(role)]; }
  void SetAccount(ImportAccountRole role, int32_t account) { accounts_[size_t(role)].SetValue(account); }
  // The asset is in use (TILLGÅNGSTATUS "AKTIV").
  bool IsActive() const;

  // The form group the asset was sorted into; not owned.
  CBlk2Create* group = nullptr;

 private:
  std::array<CString, kImportFieldCount> texts_;
  std::array<CInt, kImportAccountRoleCount> accounts_;
};

// One year of the complementary rule.
struct CImportTaxYear {
  CString acquisitions;  // ANSKAFFNINGAR
  CString adjustment;    // JUSTERING
  CString base;          // UNDERLAG
  CString percent;       // PROCENT
  CString residual;      // RESTVÄRDE
  bool present = false;
};

// The report types of the summaries.
enum ImportTaxKind : int { kTaxMachinery = 0, kTaxPatents = 1, kTaxTotal = 2, kImportTaxKindCount };
const char* ImportTaxReportType(ImportTaxKind kind);

class CImportTaxValues {
 public:
  static constexpr int kYearCount = 5;

  explicit CImportTaxValues(ImportTaxKind kind) : kind_(kind) {}

  // Reads a SKATTEMÄSSIGAAVSKRIVNINGAR element: present and selected; a later element of the same type is read
  // over the earlier one, a year it lacks keeping what it held.
  void Read(const CXmlNode& summary);
  bool IsPresent() const { return present_; }
  ImportTaxKind GetKind() const { return kind_; }
  // The report name, or a title by the kind; in single quotes.
  CString GetTitle() const;

  CString reportName;         // RAPPORTNAMN
  CString lowestResidualRule; // REGELMEDLÄGSTARESTVÄRDE
  CString lowestResidual;     // LÄGSTARESTVÄRDE
  CString openingResidual;    // IBRESTVÄRDE
  CString acquisitions;       // ANSKAFFNINGAR
  CString disposals;          // AVYTTRINGAR
  CString adjustment;         // JUSTERING
  CString totalAssets;        // SUMMATILLGÅNGAR
  CString percent;            // PROCENT
  CString residual;           // RESTVÄRDE
  CString summedResidual;     // SUMMERINGRESTVÄRDE
  // BESKATTNINGSÅRET, FÖREGÅENDEÅR, TVÅÅRFÖRE, TREÅRFÖRE, FYRAÅRFÖRE.
  std::array<CImportTaxYear, kYearCount> years;
  bool selected = false;

 private:
  ImportTaxKind kind_;
  bool present_ = false;
};
