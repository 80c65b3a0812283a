#include "closing/report/xbrl/xbrlinstance.h"

#include <cstring>
#include <set>
#include <string>
#include <utility>

#include "closing/document/file/bokfdata.h"
#include "closing/report/data/statementfacts.h"
#include "closing/report/model/arfieldman.h"
#include "closing/report/xbrl/xbrlfacts.h"
#include "closing/report/xbrl/xbrltaxyears.h"
#include "closing/settings/styrelsekontakt.h"
#include "closing/statements/brrrtreenodeptrlist.h"
#include "framework/dialogs/pmessagebox.h"
#include "framework/values/format.h"
#include "framework/values/xmlwriter.h"
#include "platform/base/cfile.h"
#include "platform/base/drives.h"
#include "platform/base/hook.h"

namespace {

// The addresses the documents name. The hosts are those their owners publish: the XBRL 2.1 instance, linkbase and
// ISO 4217 namespaces, the W3C XLink namespace, the Swedish taxonomy's namespaces and schema files, the auditors'
// institute's namespace of the audit report, and the Companies Registration Office's namespaces, schema files and
// entity-identifier scheme.
enum XbrlAddress {
  kXbrlInstance,
  kXbrlLinkbase,
  kXbrlXlink,
  kXbrlIso4217,
  kXbrlTaxonomyNamespaces,
  kXbrlTaxonomySchemas,
  kXbrlAuditNamespaces,
  kXbrlRegistryNamespaces,
  kXbrlRegistrySchemas,
  kXbrlRegistryScheme,
};
constexpr const char* kXbrlAddresses[] = {
    "http://www.xbrl.org/2003/instance",
    "http://www.xbrl.org/2003/linkbase",
    "http://www.w3.org/1999/xlink",
    "http://www.xbrl.org/2003/iso4217",
    "http://www.taxonomier.se",
    "http://xbrl.taxonomier.se",
    "http://www.far.se",
    "http://www.bolagsverket.se",
    "http://www.bolagsverket.se",
    "http://www.bolagsverket.se",
};

CString Address(XbrlAddress host, const char* path = "") { return CString(kXbrlAddresses[host]) + path; }

// The documents' namespaces, in the order they stand on the root.
struct XbrlNamespace {
  const char* prefix;
  XbrlAddress host;
  const char* path;
};
constexpr XbrlNamespace kXbrliNs{"xbrli", kXbrlInstance, ""};
constexpr XbrlNamespace kLinkNs{"link", kXbrlLinkbase, ""};
constexpr XbrlNamespace kXlinkNs{"xlink", kXbrlXlink, ""};
// The annual report's and the audit report's: the taxonomy of 2017-09-30, whose elements the documents use.
constexpr XbrlNamespace kCdBaseNs{"se-cd-base", kXbrlTaxonomyNamespaces, "/se/fr/cd-base/2017-09-30"};
constexpr XbrlNamespace kGenBaseNs{"se-gen-base", kXbrlTaxonomyNamespaces, "/se/fr/gen-base/2017-09-30"};
constexpr XbrlNamespace kIsoNs{"iso4217", kXbrlIso4217, ""};
constexpr XbrlNamespace kArBaseNs{"se-ar-base", kXbrlAuditNamespaces, "/se/fr/ar/base/2017-09-30"};
// The registration office's part of that taxonomy: the certificate of adoption filed with the annual report.
constexpr XbrlNamespace kCompBaseNs{"se-comp-base", kXbrlRegistryNamespaces, "/se/fr/comp-base/2017-09-30"};
// The schema files of that taxonomy as it is published: the annual report names the K2 entry point of its income
// statement (full, or abbreviated from the gross profit), each with the full balance sheet; the audit report the
// audit report's entry point, and the base schema of the company facts that entry point does not bring.
constexpr const char* kK2FullIncomeSchema = "/se/fr/gaap/k2/risbs/2017-09-30/se-k2-risbs-2017-09-30.xsd";
constexpr const char* kK2AbbreviatedIncomeSchema = "/se/fr/gaap/k2/raibs/2017-09-30/se-k2-raibs-2017-09-30.xsd";
// The certificate of adoption's entry point, which brings the registration office's elements: named beside the
// report's own where the instance files the certificate.
constexpr const char* kK2CertificateSchema = "/se/fr/gaap/k2/rcoa/2017-09-30/se-k2-rcoa-2017-09-30.xsd";
constexpr const char* kAuditReportSchema = "/se/fr/ar/rar/2017-09-30/se-ar-rar-2017-09-30.xsd";
constexpr const char* kCdBaseSchema = "/se/common/base/se-cd-base/2017-09-30/se-cd-base-2017-09-30.xsd";
constexpr XbrlNamespace kProcBaseNs{"se-proc-base", kXbrlRegistryNamespaces, "/se/br/proc-base/2009-09-10"};
constexpr XbrlNamespace kProcExtNs{"se-proc-ext", kXbrlRegistryNamespaces, "/se/br/proc-ext/2009-09-10"};

using XbrlServices = CHook<CXbrlExportServices, struct XbrlServicesTag>;

void StartDocument(CPXMLWriter& writer, std::initializer_list<XbrlNamespace> namespaces, XbrlAddress schemaHost,
                   std::initializer_list<const char*> schemaPaths) {
  writer.Empty();
  // Every character above 127 becomes a reference, so the text is plain ASCII and the file UTF-8 as declared.
  writer.AsciiOnly = true;
  writer.Append("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
  writer.StartElement("xbrli:xbrl");
  for (const XbrlNamespace& ns : namespaces)
    writer.WriteAttribute(CString("xmlns:") + ns.prefix, Address(ns.host, ns.path));
  writer.EndStartTag();
  for (const char* schemaPath : schemaPaths) {
    writer.StartElement("link:schemaRef");
    writer.WriteAttribute("xlink:type", "simple");
    writer.WriteAttribute("xlink:href", Address(schemaHost, schemaPath));
    writer.EndElement("link:schemaRef");
  }
}

CString XbrlDate(const CPDate& date) { return date.HasValue() ? date.GetText(3, '-') : CString("###"); }


// Contexts of one document; the entity of each is the company by its organisation number.
class CXbrlContexts {
 public:
  CXbrlContexts(CPXMLWriter& writer, const CString& orgNumber) : writer_(writer), orgNumber_(orgNumber) {}
  void Duration(const char* id, const CPDate& start, const CPDate& end) { Write(id, start, &end); }
  void Instant(const char* id, const CPDate& date) { Write(id, date, nullptr); }

 private:
  void Write(const char* id, const CPDate& start, const CPDate* end) {
    writer_.StartElement("xbrli:context");
    writer_.WriteAttribute("id", id);
    writer_.EndStartTag();
    writer_.StartElement("xbrli:entity");
    writer_.EndStartTag();
    writer_.WriteElementWithAttribute("xbrli:identifier", "scheme", Address(kXbrlRegistryScheme), orgNumber_);
    writer_.EndElement("xbrli:entity");
    writer_.StartElement("xbrli:period");
    writer_.EndStartTag();
    if (end) {
      writer_.WriteElement("xbrli:startDate", XbrlDate(start));
      writer_.WriteElement("xbrli:endDate", XbrlDate(*end));
    } else {
      writer_.WriteElement("xbrli:instant", XbrlDate(start));
    }
    writer_.EndElement("xbrli:period");
    writer_.EndElement("xbrli:context");
  }
  CPXMLWriter& writer_;
  const CString orgNumber_;
};

// The years of the annual report: this year always, the years before only with a previous fiscal year, and two to
// four years back only where the multi-year overview has a column for them.
void WriteAnnualContexts(CPXMLWriter& writer, CBokfData& closing, const CRepVisitorXBRLGetTaxYears& years) {
  CXbrlContexts contexts(writer, closing.GetOrgNumberText());
  const bool previousYear = closing.prevFiscalYearStart.HasValue() && closing.prevFiscalYearEnd.HasValue();
  const CPDate& prevStart = closing.prevFiscalYearStart;
  const CPDate& prevEnd = closing.prevFiscalYearEnd;
  contexts.Duration("RES0", years.GetStartDate(0, closing.fiscalYearStart),
                years.GetEndDate(0, closing.fiscalYearEnd));
  if (previousYear) {
    contexts.Duration("RES-1", years.GetStartDate(1, prevStart), years.GetEndDate(1, prevEnd));
    for (int k = 2; k <= 4; ++k) {
      if (years.IsStartNull(k)) continue;
      contexts.Duration(Format("RES-%d", k), years.GetStartDate(k, prevStart.AddMonths(0, 12 * (k - 1))),
                    years.GetEndDate(k, prevEnd.AddMonths(0, 12 * (k - 1))));
    }
  }
  contexts.Instant("UB0", years.GetEndDate(0, closing.fiscalYearEnd));
  if (!prevEnd.HasValue()) return;
  contexts.Instant("UB-1", years.GetEndDate(1, prevEnd));
  for (int k = 2; k <= 4; ++k) {
    if (years.IsEndNull(k)) continue;
    contexts.Instant(Format("UB-%d", k), years.GetEndDate(k, prevEnd.AddMonths(0, 12 * (k - 1))));
  }
}

// The taxonomy declares no measure of its own: a count, as the employees', is a plain number like a ratio.
void WriteUnits(CPXMLWriter& writer) {
  static const char* const kUnits[][2] = {
      {"valuta", "iso4217:SEK"}, {"antal", "xbrli:pure"}, {"andelar", "xbrli:shares"}, {"procent", "xbrli:pure"}};
  for (const auto& unit : kUnits) {
    writer.StartElement("xbrli:unit");
    writer.WriteAttribute("id", unit[0]);
    writer.EndStartTag();
    writer.WriteElement("xbrli:measure", unit[1]);
    writer.EndElement("xbrli:unit");
  }
}

// The ids that the document's facts name in attribute (" contextRef='" or " unitRef='").
std::set<std::string> ReferencedIds(const std::string& text, const std::string& attribute) {
  std::set<std::string> ids;
  for (size_t at = text.find(attribute); at != std::string::npos; at = text.find(attribute, at + 1)) {
    const size_t from = at + attribute.size();
    const size_t end = text.find('\'', from);
    if (end != std::string::npos) ids.insert(text.substr(from, end - from));
  }
  return ids;
}

// Removes each declaration of element (a context or a unit) whose id no fact names, with the line break after it:
// contexts and units are declared for the years and measures a report may use, a receiver expects only those used.
std::string DropUnreferenced(const std::string& text, const std::string& element, const std::set<std::string>& used) {
  const std::string open = "<" + element + " id='";
  const std::string close = "</" + element + ">";
  std::string kept;
  size_t copied = 0;
  for (size_t at = text.find(open); at != std::string::npos; at = text.find(open, at + 1)) {
    const size_t idEnd = text.find('\'', at + open.size());
    size_t end = text.find(close, at);
    if (idEnd == std::string::npos || end == std::string::npos) break;
    end += close.size();
    while (end < text.size() && (text[end] == '\r' || text[end] == '\n')) ++end;
    if (used.count(text.substr(at + open.size(), idEnd - at - open.size()))) continue;
    kept.append(text, copied, at - copied);
    copied = end;
  }
  kept.append(text, copied, std::string::npos);
  return kept;
}

void DropUnusedDeclarations(CPXMLWriter& writer) {
  std::string text = writer.str();
  text = DropUnreferenced(text, "xbrli:context", ReferencedIds(text, " contextRef='"));
  text = DropUnreferenced(text, "xbrli:unit", ReferencedIds(text, " unitRef='"));
  writer.Empty();
  writer.Append(text.c_str());
}

// A schema whose elements the document uses, named after the schema references it has: its reference line is the
// first one's with the schema's address.
void NameSchemaOfPrefix(CPXMLWriter& writer, const char* prefix, XbrlAddress host, const char* schemaPath) {
  std::string text = writer.str();
  if (text.find(std::string("<") + prefix + ":") == std::string::npos) return;
  const size_t first = text.find("<link:schemaRef");
  const size_t href = text.find("xlink:href='", first);
  const size_t lineEnd = text.find('\n', first);
  if (first == std::string::npos || href == std::string::npos || lineEnd == std::string::npos) return;
  const size_t from = href + std::strlen("xlink:href='");
  const size_t to = text.find('\'', from);
  std::string line = text.substr(first, lineEnd + 1 - first);
  line.replace(from - first, to - from, Address(host, schemaPath).str());
  text.insert(lineEnd + 1, line);
  writer.Empty();
  writer.Append(text.c_str());
}

void WriteCoverFact(CPXMLWriter& writer, const char* element, const char* context, const CString& value) {
  writer.WriteElementWithAttribute(element, "contextRef", context, value);
}

void WriteCompanyFacts(CPXMLWriter& writer, CBokfData& closing) {
  WriteCoverFact(writer, "se-cd-base:ForetagetsNamn", "RES0", closing.GetCompanyName());
  WriteCoverFact(writer, "se-cd-base:Organisationsnummer", "RES0", closing.GetOrgNumberText());
  WriteCoverFact(writer, "se-cd-base:Sprak", "RES0", "sv");
  WriteCoverFact(writer, "se-cd-base:Land", "RES0", "SE");
}

// Findings of the closing check may stop the export, or take the user to them.
bool AcceptCheckFindings() {
  int errors = 0, warnings = 0;
  if (XbrlServices::Get().countCheckFindings) XbrlServices::Get().countCheckFindings(errors, warnings);
  if (errors == 0 && warnings == 0) return true;
  const int answer = PMessageBoxInfo(
      "Det finns varningar och/eller fel i Fjolmarskontrollen. Om dessa inte åtgärdas finns det risk att "
      "filen inte kan inlämnas till Bolagsverkets tjänst elektronisk inlämning.\n\nVill du ändå "
      "fortsätta med exporten?",
      "&OK;&Avbryt;&Gå till Fjolmarskontrollen", 3, 2);
  if (answer == 3 && XbrlServices::Get().openClosingCheck) XbrlServices::Get().openClosingCheck();
  return answer == 1;
}

// A balance sheet whose sides differ cannot be filed: the closing check's finding may be passed over, this may
// not. A copy computes, so that the closing's rows keep the amounts they show.
bool AcceptBalanceSheet() {
  const CBrRrTreeNodePtrList* balance = GetBrTreeList();
  if (!balance) return true;
  CBrRrTreeNodePtrList copy;
  copy.Assign(*balance);
  CNum2 totals[CBrRrTreeNodePtrList::kRoundingTotalCount];
  copy.GetRoundingTotals(totals);
  static const struct {
    int assets;
    int liabilities;
    const char* year;
  } kYears[] = {{CBrRrTreeNodePtrList::kAssetUnrounded, CBrRrTreeNodePtrList::kLiabilityUnrounded, "innevarande"},
                {CBrRrTreeNodePtrList::kAssetUnroundedPrev, CBrRrTreeNodePtrList::kLiabilityUnroundedPrev,
                 "f\xf6reg\xe5" "ende"}};
  for (const auto& year : kYears) {
    const CNum2& assets = totals[year.assets];
    const CNum2& liabilities = totals[year.liabilities];
    if (!assets.IsValid() || !liabilities.IsValid() || assets.GetRaw() == liabilities.GetRaw()) continue;
    PMessageBoxWarning(Format("Balansr\xe4kningen %s \xe5r balanserar inte: tillg\xe5ngar %E kr, eget kapital och "
                              "skulder %E kr. \xc5rsredovisningen kan inte exporteras f\xf6rr\xe4n den balanserar.",
                              year.year, assets, liabilities),
                       "OK");
    return false;
  }
  return true;
}

bool CheckAlternatives(bool auditReport, bool& foundAuditReport) {
  foundAuditReport = true;
  return !XbrlServices::Get().checkAlternatives || XbrlServices::Get().checkAlternatives(auditReport, foundAuditReport);
}

void RecalcStatements(int balanceFlags, int incomeFlags) {
  if (CBrRrTreeNodePtrList* balance = GetBrTreeList()) balance->RecalcAll(balanceFlags);
  if (CBrRrTreeNodePtrList* income = GetRrTreeList()) income->RecalcAll(incomeFlags);
}

bool WriteDocumentFile(const CString& path, const CPXMLWriter& text) {
  try {
    CFile file(path, CFile::modeCreate | CFile::modeReadWrite | CFile::typeBinary);
    file.Write(text.c_str(), UINT(text.GetLength()));
    file.Close();
    return true;
  } catch (const CFileException&) {
    PMessageBoxWarning(Format("Kan ej skapa '%s'.", PathAsUserKnowsIt(path.c_str())), "OK");
    return false;
  }
}

using XbrlBuilder = bool (*)(CPXMLWriter&);

bool WriteXbrlFile(const CString& path, XbrlBuilder build) {
  CPXMLWriter writer;
  return build(writer) && WriteDocumentFile(path, writer);
}

// Income-statement kinds of the closing.
constexpr int kXbrlIncomeAbbreviated = 2;

}  // namespace

CXbrlExportServices SetXbrlExportServices(CXbrlExportServices services) {
  return XbrlServices::Set(std::move(services));
}

bool BuildAnnualReportXbrl(CPXMLWriter& writer) {
  CBokfData* closing = GetBokfData();
  if (!closing) return false;
  bool foundAuditReport = false;
  if (!CheckAlternatives(false, foundAuditReport)) return false;
  if (XbrlServices::Get().checkDuplicates && !XbrlServices::Get().checkDuplicates()) return false;
  if (!AcceptBalanceSheet() || !AcceptCheckFindings()) return false;
  CRepVisitorXBRLGetTaxYears years;
  years.VisitCtrl(GetReportCtrl());
  if (!years.badYearsText.IsEmpty()) {
    PMessageBoxWarning(
        Format("En eller flera av kolumnerna i flerårsöversikten har felaktigt period (%s)", years.badYearsText.c_str()),
        "OK");
    return false;
  }
  const bool abbreviated = int(closing->incomeStatementKind) == kXbrlIncomeAbbreviated;
  StartDocument(writer, {kXbrliNs, kLinkNs, kXlinkNs, kCdBaseNs, kGenBaseNs, kCompBaseNs, kIsoNs},
                kXbrlTaxonomySchemas, {abbreviated ? kK2AbbreviatedIncomeSchema : kK2FullIncomeSchema});
  WriteAnnualContexts(writer, *closing, years);
  WriteUnits(writer);
  WriteCompanyFacts(writer, *closing);
  WriteCoverFact(writer, "se-cd-base:Beloppsformat", "RES0",
                 closing->amountUnit == kAmountUnitThousands ? "TUSENTAL" : "NORMALFORM");
  WriteCoverFact(writer, "se-cd-base:Redovisningsvaluta", "RES0", "SEK");
  WriteCoverFact(writer, "se-cd-base:RakenskapsarForstaDag", "RES0", XbrlDate(closing->fiscalYearStart));
  WriteCoverFact(writer, "se-cd-base:RakenskapsarSistaDag", "RES0", XbrlDate(closing->fiscalYearEnd));
  RecalcStatements(6, abbreviated ? 15 : 7);
  WriteStatementFacts(&writer, {closing->GetGrossProfitIntervals(), "BruttoresultatKostnadsslagsindelad", false});
  CRepVisitorXBRLExport(&writer, 0).VisitCtrl(GetReportCtrl());
  writer.EndElement("xbrli:xbrl");
  DropUnusedDeclarations(writer);
  NameSchemaOfPrefix(writer, kCompBaseNs.prefix, kXbrlTaxonomySchemas, kK2CertificateSchema);
  RecalcStatements(0, 1);
  return true;
}

bool BuildAuditReportXbrl(CPXMLWriter& writer) {
  CBokfData* closing = GetBokfData();
  if (!closing) return false;
  bool foundAuditReport = false;
  if (!CheckAlternatives(true, foundAuditReport)) return false;
  if (!foundAuditReport) {
    PMessageBoxWarning("Det finns ingen Revisionsberättelse skapad i årsredovisningen. Denna måste vara "
                       "skapad innan export till Bolagsverket kan genomföras.",
                       "OK");
    return false;
  }
  StartDocument(writer, {kXbrliNs, kLinkNs, kXlinkNs, kCdBaseNs, kArBaseNs}, kXbrlTaxonomySchemas,
                {kAuditReportSchema, kCdBaseSchema});
  CXbrlContexts(writer, closing->GetOrgNumberText()).Duration("RES0", closing->fiscalYearStart, closing->fiscalYearEnd);
  WriteCompanyFacts(writer, *closing);
  CRepVisitorXBRLExport(&writer, 1).VisitCtrl(GetReportCtrl());
  writer.EndElement("xbrli:xbrl");
  return true;
}

namespace {

// A person's number: ten digits with '-' (or '+' past a hundred years), "#" when not valid, empty when not given.
CString ParticipantNumber(const CStyrelseKontakt& person) {
  const CPOrgNoEx number = person.GetPersonNumber();
  if (number.IsEmpty()) return CString();
  return number.HasValue() ? number.GetText(0) : CString("#");
}

void WriteParticipant(CPXMLWriter& writer, const char* role, const CStyrelseKontakt& person) {
  const CString element = CString("se-proc-base:") + role;
  WriteCoverFact(writer, element + "Personnummer", "PERIOD0", ParticipantNumber(person));
  WriteCoverFact(writer, element + "Fornamn", "PERIOD0", person.GetFirstName().GetString());
  WriteCoverFact(writer, element + "Efternamn", "PERIOD0", person.GetLastName().GetString());
  WriteCoverFact(writer, element + "Epost", "PERIOD0", person.GetEmail().GetString());
}

void WriteParticipantTuple(CPXMLWriter& writer, const char* tuple, const char* role, const CStyrelseKontakt& person) {
  writer.StartElement(tuple);
  writer.EndStartTag();
  WriteParticipant(writer, role, person);
  writer.EndElement(tuple);
}

}  // namespace

bool BuildParticipantXbrl(CPXMLWriter& writer) {
  CBokfData* closing = GetBokfData();
  if (!closing) return false;
  const CStyrelseKontaktArray* board = GetArFieldSource().GetBoard();
  const CStyrelseKontakt* coordinator = board ? board->FindStyrelseKontaktByRole(kRoleFilingCoordinator) : nullptr;
  const CStyrelseKontakt* signer = board ? board->FindStyrelseKontaktByRole(kRoleReviewsAndSigns) : nullptr;
  const CStyrelseKontakt* auditor = board ? board->FindStyrelseKontaktByRole(kRoleSigningAuditor) : nullptr;
  const char* missing = !coordinator ? "Samordnare av elektronisk inlämning saknas i styrelsekontakter."
                        : !signer    ? "Styrelseledamot som granskar och signerar årsredovisningen saknas i "
                                       "styrelsekontakter."
                        : !auditor   ? "Påskrivande revisor saknas i styrelsekontakter."
                                     : nullptr;
  if (missing) {
    PMessageBoxWarning(missing, "OK");
    return false;
  }
  StartDocument(writer, {kXbrliNs, kLinkNs, kXlinkNs, kProcBaseNs, kProcExtNs}, kXbrlRegistrySchemas,
                {"/se/br/proc-inf/2009-09-10/se-proc-inf-2009-09-10.xsd"});
  CXbrlContexts(writer, closing->GetOrgNumberText()).Duration("PERIOD0", closing->fiscalYearStart, closing->fiscalYearEnd);
  WriteCoverFact(writer, "se-proc-base:ProducentInformationProgramvara", "PERIOD0", "Zelko Fjolmar");
  WriteParticipant(writer, "Samordnare", *coordinator);
  WriteParticipantTuple(writer, "se-proc-ext:StyrelseledamotTuple", "Styrelseledamot", *signer);
  WriteParticipantTuple(writer, "se-proc-ext:RevisorTuple", "Revisor", *auditor);
  writer.EndElement("xbrli:xbrl");
  return true;
}

bool WriteAnnualReportXbrl(const CString& path) { return WriteXbrlFile(path, BuildAnnualReportXbrl); }
bool WriteAuditReportXbrl(const CString& path) { return WriteXbrlFile(path, BuildAuditReportXbrl); }
bool WriteParticipantXbrl(const CString& path) { return WriteXbrlFile(path, BuildParticipantXbrl); }
