#pragma once
// CRepVisitorXBRLExport: the annual report's facts in an XBRL instance document that the instance writer has
// opened, with its contexts ("RES0" .. "RES-4" durations, "UB0" .. "UB-4" instants) and units ("valuta",
// "procent", "andelar") declared. Mode 0 writes the annual report with the prefix "se-gen-base", mode 1 the audit
// report (the "S4300" heading and the deeper ones after it) with "se-ar-base". Element names come from the
// template's XBRL marks; the code holds the rules. A fact whose context or unit the document does not declare is
// left out, so that every written fact refers to a declaration.

#include <cstdint>
#include <set>
#include <string>
#include <utility>

#include "closing/report/model/repvisitor.h"
#include "platform/base/cstring.h"

class CPXMLWriter;
class CReportRub;

// The facts, contexts and units a document already holds, read from its text as it grows: every leaf with a
// contextRef, whoever wrote it (the statements' facts come before the report's), every declared id and every
// namespace prefix the root declares.
class CXbrlWrittenFacts {
 public:
  explicit CXbrlWrittenFacts(const CPXMLWriter* writer) : writer_(writer) {}
  // Element names compare without regard to case.
  bool HasFact(const CString& element, const CString& context);
  bool IsContextDeclared(const CString& id);
  bool IsUnitDeclared(const CString& id);
  // The element's prefix is declared; a name without a prefix has none.
  bool IsPrefixDeclared(const CString& element);

 private:
  void Catch();
  const CPXMLWriter* writer_;
  int scanned_ = 0;
  std::set<std::pair<std::string, std::string>> facts_;
  std::set<std::string> contexts_;
  std::set<std::string> units_;
  std::set<std::string> prefixes_;
};

class CRepVisitorXBRLExport : public CRepVisitorAllData {
 public:
  // A null writer writes nothing and descends nowhere.
  CRepVisitorXBRLExport(CPXMLWriter* writer, uint8_t auditMode);
  void VisitCtrl(IReportCtrl* ctrl) override;
  void VisitDoc(CReportDoc& doc) override;
  void VisitRub(CReportRub& rub) override;
  void VisitAlt(CReportAlt&) override {}

  CPXMLWriter* const writer;
  const uint8_t auditMode;

 private:
  void WriteTextFacts(CReportAlt& alt);
  void WriteProposalTotal();
  // False for a text whose subject the instance lacks (the board's statement on a dividend without one).
  bool HasItsSubject(const CString& element);
  IReportCtrl* ctrl_ = nullptr;
  CXbrlWrittenFacts written_;
};

// The prefix of the ordinary facts of a mode.
const char* XbrlPrefix(uint8_t auditMode);
// A fact's element: the template's name after the prefix, or the name itself when the template already gives it a
// prefix ("se-gen-base:Tillgangar" keeps its one prefix); an older template's name under the taxonomy's spelling,
// empty where the taxonomy has no such element.
CString XbrlElementName(const CString& prefix, const CString& name);
// The heading prints the closing's statements, whose facts the statement templates give: the table the report
// keeps under it is a sample, and gives none.
bool IsXbrlStatementHeading(CReportRub& rub);
// The value of a text fact: trimmed at the right, fields expanded, "@@" made "@"; "" inside another expansion.
CString ExpandXbrlText(const CString& text, IReportCtrl* ctrl);
