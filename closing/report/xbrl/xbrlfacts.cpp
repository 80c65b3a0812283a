#include "closing/report/xbrl/xbrlfacts.h"

#include <cstring>
#include <set>

#include "closing/document/file/bokfdata.h"
#include "closing/report/model/proposeddividend.h"
#include "closing/report/model/reportdoc.h"
#include "closing/report/model/reportrub.h"
#include "closing/report/model/reporttable.h"
#include "closing/report/model/reptablecalc.h"
#include "closing/report/model/xbrlnames.h"
#include "closing/report/print/repvisitorprint.h"
#include "closing/report/xbrl/xbrlcalcsources.h"
#include "closing/report/xbrl/xbrlcertificate.h"
#include "closing/report/xbrl/xbrlenumerations.h"
#include "closing/report/xbrl/xbrltablefacts.h"
#include "framework/values/num.h"
#include "framework/values/numtext.h"
#include "framework/values/xmlwriter.h"

namespace {

std::string LowerText(const CString& text) {
  CString lower = text;
  lower.MakeLower();
  return lower.str();
}

bool ContainsAbstract(const CString& element) { return LowerText(element).find("abstract") != std::string::npos; }

// A table whose rows name one element a column ("#"-separated), as the equity tables do.
bool NamesAnElementAColumn(const CRepTabell& table) {
  for (int r = 0; r < table.GetRadCount(); ++r)
    if (table.GetRad(r)->xbrlTax.Find('#') >= 0) return true;
  return false;
}

// The value of attribute name inside one start tag, or empty.
std::string TagAttribute(const std::string& tag, const char* name) {
  const std::string key = std::string(" ") + name + "='";
  const size_t at = tag.find(key);
  if (at == std::string::npos) return std::string();
  const size_t from = at + key.size();
  const size_t end = tag.find('\'', from);
  return end == std::string::npos ? std::string() : tag.substr(from, end - from);
}

// The prefixes the tag declares ("xmlns:se-gen-base='…'").
void TagPrefixes(const std::string& tag, std::set<std::string>& prefixes) {
  static const std::string kDeclaration = " xmlns:";
  for (size_t at = tag.find(kDeclaration); at != std::string::npos; at = tag.find(kDeclaration, at + 1)) {
    const size_t from = at + kDeclaration.size();
    const size_t end = tag.find('=', from);
    if (end != std::string::npos) prefixes.insert(tag.substr(from, end - from));
  }
}

// Income-statement kinds of the closing.
constexpr int kXbrlIncomeByFunction = 1;

// Set while a text fact's fields are expanded: a named field may lead back here.
bool g_xbrlTextExpanding = false;

}  // namespace

void CXbrlWrittenFacts::Catch() {
  if (!writer_) return;
  const std::string& text = writer_->str();
  for (size_t open = text.find('<', size_t(scanned_)); open != std::string::npos; open = text.find('<', open + 1)) {
    const size_t close = text.find('>', open);
    if (close == std::string::npos) break;
    scanned_ = int(close + 1);
    const std::string tag = text.substr(open + 1, close - open - 1);
    if (tag.empty() || tag[0] == '/' || tag[0] == '?') continue;
    const std::string name = tag.substr(0, tag.find_first_of(" /"));
    TagPrefixes(tag, prefixes_);
    if (name == "xbrli:context") {
      contexts_.insert(TagAttribute(tag, "id"));
    } else if (name == "xbrli:unit") {
      units_.insert(TagAttribute(tag, "id"));
    } else {
      const std::string context = TagAttribute(tag, "contextRef");
      if (!context.empty()) facts_.insert({LowerText(name.c_str()), context});
    }
  }
}

bool CXbrlWrittenFacts::HasFact(const CString& element, const CString& context) {
  Catch();
  return facts_.count({LowerText(element), context.str()}) != 0;
}

bool CXbrlWrittenFacts::IsContextDeclared(const CString& id) {
  Catch();
  return contexts_.count(id.str()) != 0;
}

bool CXbrlWrittenFacts::IsUnitDeclared(const CString& id) {
  Catch();
  return units_.count(id.str()) != 0;
}

bool CXbrlWrittenFacts::IsPrefixDeclared(const CString& element) {
  Catch();
  const int colon = element.Find(':');
  return colon > 0 && prefixes_.count(element.Left(colon).str()) != 0;
}

const char* XbrlPrefix(uint8_t auditMode) { return auditMode == 1 ? "se-ar-base" : "se-gen-base"; }

CString XbrlElementName(const CString& prefix, const CString& name) {
  const CString current = CurrentXbrlName(name);
  if (current.IsEmpty()) return current;
  return current.Find(':') >= 0 ? current : prefix + ":" + current;
}

bool IsXbrlStatementHeading(CReportRub& rub) {
  const CBokfData* closing = GetBokfData();
  const bool incomeByFunction = closing && int(closing->incomeStatementKind) == kXbrlIncomeByFunction;
  switch (FindSpecialDocIndex(rub.GetTitle(0))) {
    case kSpecialBalance:
    case kSpecialAbbreviatedBalance:
      return true;
    case kSpecialIncome:
    case kSpecialAbbreviatedIncome:
      // The statement templates give no facts of an income statement by function.
      return !incomeByFunction;
    default:
      return false;
  }
}

CString ExpandXbrlText(const CString& text, IReportCtrl* ctrl) {
  if (g_xbrlTextExpanding) return CString();
  CString value = text;
  value.TrimRight();
  if (value.IsEmpty()) return value;
  g_xbrlTextExpanding = true;
  {
    const CXbrlCalcSources sources(ctrl);
    ExpandFields(sources.Context(), value, true);
  }
  g_xbrlTextExpanding = false;
  value.Replace("@@", "@");
  return value;
}

CRepVisitorXBRLExport::CRepVisitorXBRLExport(CPXMLWriter* xmlWriter, uint8_t mode)
    : writer(xmlWriter), auditMode(mode), written_(xmlWriter) {}

void CRepVisitorXBRLExport::VisitCtrl(IReportCtrl* ctrl) {
  if (!writer || !ctrl) return;
  ctrl_ = ctrl;
  CRepVisitorAllData::VisitCtrl(ctrl);
}

// The audit report is the "S4300" heading and the deeper headings that follow it; mode 1 writes only those, mode
// 0 everything else.
void CRepVisitorXBRLExport::VisitDoc(CReportDoc& doc) {
  if (!writer) return;
  bool inAudit = false;
  int auditLevel = 0;
  CRepRubIter iter;
  for (doc.InitRubIter(iter); iter.IsValid(); iter.Next()) {
    CReportRub& rub = *iter.Current();
    if (rub.docId.CompareNoCase("S4300") == 0) {
      inAudit = true;
      auditLevel = rub.level;
    } else if (!(inAudit && rub.level > auditLevel)) {
      inAudit = false;
    }
    if (inAudit == (auditMode == 1)) VisitRub(rub);
  }
}

void CRepVisitorXBRLExport::VisitRub(CReportRub& rub) {
  if (!writer) return;
  if (!rub.docId.IsEmpty() && !IsXbrlStatementHeading(rub)) {
    const bool signatures = rub.docId.CompareNoCase("s4308") == 0 || rub.docId.CompareNoCase("s4307") == 0;
    CReportAlt* alt = rub.GetActiveAlt();
    if (signatures) {
      if (CRepTabell* table = alt ? alt->FirstTabell() : nullptr) {
        const CXbrlCalcSources sources(ctrl_);
        CXbrlTableFacts(*table, *writer, written_, auditMode, sources.Context()).WriteXbrlSignatures(rub.docId);
      }
    } else if (alt && alt->xbrlAlt && !alt->xbrlNoExport) {
      if (CRepTabell* table = alt->FirstTabell()) {
        const CXbrlCalcSources sources(ctrl_);
        CXbrlTableFacts facts(*table, *writer, written_, auditMode, sources.Context(), &rub);
        if (!table->xbrlTuple.IsEmpty())
          facts.WriteXbrlTupleFacts(rub.IsEquityTable() || NamesAnElementAColumn(*table));
        else
          facts.WriteXbrlFacts();
      }
      WriteProposalTotal();
      WriteTextFacts(*alt);
      if (rub.docId.CompareNoCase(kXbrlCertificateDocId) == 0) WriteXbrlCertificate(*writer, written_, *alt, ctrl_);
    }
  }
  CRepVisitorAllData::VisitRub(rub);
}

// One fact a marked text; an element already written in the same context (by a text, a table or the statements)
// is not written again.
// The board's statement on a dividend speaks of a proposed dividend: without one filed before it, it is not filed;
// a dividend written as 0 is none, as the print leaves the statement out then.
bool CRepVisitorXBRLExport::HasItsSubject(const CString& element) {
  if (LowerText(element).find("styrelsensyttrandevinstutdelning") == std::string::npos) return true;
  if (!written_.HasFact(XbrlElementName(XbrlPrefix(auditMode), "ForslagDispositionUtdelning"), "UB0")) return false;
  const CXbrlCalcSources sources(ctrl_);
  return FindProposedDividend(sources.Context(), ctrl_) == CProposedDividend::kProposed;
}

// The board's proposal disposes of all that stands at the meeting's disposal: its total is the sum of the parts the
// report prints and files (the dividend, what is carried forward and the like), written once beside them.
void CRepVisitorXBRLExport::WriteProposalTotal() {
  const CString total = XbrlElementName(XbrlPrefix(auditMode), "ForslagDisposition");
  if (auditMode == 1 || written_.HasFact(total, "UB0")) return;
  static const std::string kPart = "<se-gen-base:ForslagDisposition";
  const std::string& text = writer->str();
  CNum6 sum = CNum6(CNum(0));
  std::string decimals;
  for (size_t at = text.find(kPart); at != std::string::npos; at = text.find(kPart, at + 1)) {
    const size_t close = text.find('>', at);
    if (close == std::string::npos) break;
    const std::string tag = text.substr(at + 1, close - at - 1);
    if (TagAttribute(tag, "contextRef") != "UB0" || TagAttribute(tag, "unitRef") != "valuta") continue;
    CNum6 part;
    const std::string value = text.substr(close + 1, text.find('<', close) - close - 1);
    if (!part.SetText(value.c_str(), '.', 0) || !part.IsValid()) continue;
    sum += part;
    if (decimals.empty()) decimals = TagAttribute(tag, "decimals");
  }
  if (decimals.empty()) return;
  writer->WriteElementWith3Attributes(total, "decimals", "contextRef", "unitRef", decimals.c_str(), "UB0", "valuta",
                                      sum.GetText(kStyleTrimmed, '.', 0));
}

void CRepVisitorXBRLExport::WriteTextFacts(CReportAlt& alt) {
  for (int i = 0; i < alt.GetItemCount(); ++i) {
    const CRepText* text = alt.IsText(i);
    if (!text || text->text.IsEmpty() || text->xbrlTax.IsEmpty() || ContainsAbstract(text->xbrlTax)) continue;
    const CString element = XbrlElementName(XbrlPrefix(auditMode), text->xbrlTax);
    const CString context = text->xbrlInstant ? "UB0" : "RES0";
    if (!written_.IsPrefixDeclared(element) || !written_.IsContextDeclared(context) ||
        written_.HasFact(element, context) || !HasItsSubject(element))
      continue;
    CString value = ExpandXbrlText(text->text, ctrl_);
    // A sentence the taxonomy enumerates is filed word for word, or not at all.
    CString enumerated;
    if (XbrlEnumeratedValue(element, value, enumerated)) {
      if (enumerated.IsEmpty()) continue;
      value = enumerated;
    }
    writer->WriteElementWithAttribute(element, "contextRef", context, value);
  }
}
