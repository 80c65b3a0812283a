#include "closing/assetimport/importvalues.h"

#include "closing/accounts/chart/accountnumbers.h"
#include "closing/accounts/chart/mappingxml.h"
#include "closing/assetimport/xmlreader.h"
#include "framework/values/format.h"
#include "platform/xml/xmlnode.h"

namespace {

constexpr const char* kFieldNames[kImportFieldCount] = {
    "TILLGÅNGSNUMMER", "BENÄMNING", "GRUPP", "AVSKRIVNINGSTYP", "ANSKAFFNINGSDATUM", "ANSKAFFNINGSPRIS",
    "LIVSLÄNGDMÅNADER", "VERIFIKATIONSNUMMER", "TILLGÅNGSTATUS", "AVYTTRINGSDATUM", "FÖRSÄLJNINGSPRIS",
    "FJOLMARSBILAGA", "IBAVSKRIVNINGSUNDERLAG", "ÅRETSAVSKRIVNINGSUNDERLAG", "IBVÄRDEMINSKNING",
    "ÅRETSVÄRDEMINSKNING", "ÅRETSAVSKRIVNING", "RESTVÄRDE", "SKRIVAVTILLRESTVÄRDE",
    "SKATTEMÄSSIGTAVSKRIVNINGSUNDERLAG"};
constexpr const char* kRoleNames[kImportAccountRoleCount] = {
    "Tillgångskonto", "Värdeminskningskonto", "Avskrivningskonto", "Ack Överavskrivningar",
    "Överavskrivning resultaträkning", "Reavinstkonto", "Reaförlustkonto", "Uppskrivningsfond",
    "Nedskrivningskonto", "Återföringskonto"};
constexpr const char* kReportTypes[kImportTaxKindCount] = {"Maskiner/Inventarier", "Patent mm", "Total"};
constexpr const char* kYearNames[CImportTaxValues::kYearCount] = {"BESKATTNINGSÅRET", "FÖREGÅENDEÅR", "TVÅÅRFÖRE",
                                                                  "TREÅRFÖRE", "FYRAÅRFÖRE"};

int RoleOf(const CString& role) {
  for (int r = 0; r < kImportAccountRoleCount; ++r)
    if (role.CompareNoCase(kRoleNames[r]) == 0) return r;
  return -1;
}

CXmlNode FirstChildNamed(const CXmlNode& parent, const char* name) {
  return CXMLReader::FindSibling(CXMLReader::FirstChild(parent), name);
}

}  // namespace

const char* ImportFieldName(ImportField field) { return kFieldNames[field]; }
const char* ImportAccountRoleName(ImportAccountRole role) { return kRoleNames[role]; }
const char* ImportTaxReportType(ImportTaxKind kind) { return kReportTypes[kind]; }

CImportValues::CImportValues() {
  for (CInt& account : accounts_) account.SetNull();
}

CImportValues::CImportValues(const CXmlNode& asset) : CImportValues() {
  for (int f = 0; f < kImportFieldCount; ++f) texts_[size_t(f)] = CXMLReader::GetAttribute(asset, kFieldNames[f]);
  if (Get(kImpKind).IsEmpty()) Set(kImpKind, CXMLReader::GetAttribute(asset, "AVSKRIVNINGSTYP2006"));
  for (CXmlNode account = FirstChildNamed(asset, "KONTO"); account;
       account = CXMLReader::FindSibling(account.NextSibling(), "KONTO")) {
    const int role = RoleOf(CXMLReader::GetAttribute(account, "TYP"));
    const int32_t number = ReadLeadingNumber(CXMLReader::GetAttribute(account, "KONTONUMMER"));
    const int32_t main = GetMainAccountNumber(number);
    if (role >= 0 && main >= 0 && main <= 10000) accounts_[size_t(role)].SetValue(number);
  }
}

bool CImportValues::IsActive() const { return Get(kImpStatus).CompareNoCase("AKTIV") == 0; }

void CImportTaxValues::Read(const CXmlNode& summary) {
  present_ = true;
  selected = true;
  const CXmlNode mainRule = FirstChildNamed(summary, "HUVUDREGEL");
  const CXmlNode complementary = FirstChildNamed(summary, "KOMPLETTERINGSREGEL");
  reportName = CXMLReader::GetAttribute(summary, "RAPPORTNAMN");
  lowestResidualRule = CXMLReader::GetAttribute(summary, "REGELMEDLÄGSTARESTVÄRDE");
  lowestResidual = CXMLReader::GetAttribute(summary, "LÄGSTARESTVÄRDE");
  if (mainRule) {
    openingResidual = CXMLReader::GetAttribute(mainRule, "IBRESTVÄRDE");
    acquisitions = CXMLReader::GetAttribute(mainRule, "ANSKAFFNINGAR");
    disposals = CXMLReader::GetAttribute(mainRule, "AVYTTRINGAR");
    adjustment = CXMLReader::GetAttribute(mainRule, "JUSTERING");
    totalAssets = CXMLReader::GetAttribute(mainRule, "SUMMATILLGÅNGAR");
    percent = CXMLReader::GetAttribute(mainRule, "PROCENT");
    residual = CXMLReader::GetAttribute(mainRule, "RESTVÄRDE");
  }
  if (!complementary) return;
  // The register writes the summed residual value on the main rule's element.
  summedResidual = CXMLReader::GetAttribute(mainRule, "SUMMERINGRESTVÄRDE");
  for (int y = 0; y < kYearCount; ++y) {
    const CXmlNode element = FirstChildNamed(complementary, kYearNames[y]);
    if (!element) continue;
    CImportTaxYear& year = years[size_t(y)];
    year.acquisitions = CXMLReader::GetAttribute(element, "ANSKAFFNINGAR");
    year.adjustment = CXMLReader::GetAttribute(element, "JUSTERING");
    year.base = CXMLReader::GetAttribute(element, "UNDERLAG");
    year.percent = CXMLReader::GetAttribute(element, "PROCENT");
    year.residual = CXMLReader::GetAttribute(element, "RESTVÄRDE");
    year.present = true;
  }
}

CString CImportTaxValues::GetTitle() const {
  static constexpr const char* kSuffixes[kImportTaxKindCount] = {" maskiner & inventarier", " patent", ""};
  const CString title =
      reportName.IsEmpty() ? CString("Skattemässiga avskrivningar") + kSuffixes[kind_] : reportName;
  return Format("'%s'", title);
}
