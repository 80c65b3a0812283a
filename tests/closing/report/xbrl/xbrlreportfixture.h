#pragma once
// A closing with an annual report for the XBRL tests: the running start state with the company's name, number and
// board, a K2 closing filed electronically for the calendar year 2012 (2011 before it), and small builders of
// headings, tables and texts. The report's owner is a bench that answers the regime.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "closing/document/file/bokfdata.h"
#include "closing/report/model/reportrub.h"
#include "closing/report/model/reporttable.h"
#include "closing/settings/startstate.h"
#include "closing/settings/styrelsekontakt.h"
#include "framework/values/numtext.h"
#include "framework/values/xmlwriter.h"
#include "tests/closing/report/model/reportbench.h"

// A column: its kind and year type.
struct XbrlColumnDef {
  int kind;
  const char* year;
  const char* element = "";
};

// A row: its element, the letters of its marks (I instant, P per cent, A shares, S sign reversed, O opening
// balance, T text row) and its cells' stored texts.
struct XbrlRowDef {
  const char* element;
  const char* marks;
  std::vector<const char*> cells;
};

inline std::unique_ptr<CRepTabell> MakeXbrlTable(const std::vector<XbrlColumnDef>& columns,
                                                 const std::vector<XbrlRowDef>& rows, const char* tuple = "") {
  auto table = std::make_unique<CRepTabell>();
  table->xbrlTuple = tuple;
  for (const XbrlColumnDef& def : columns) {
    auto column = std::make_unique<CRepTabellKol>(def.kind, "Kol", 50, def.year);
    column->xbrlElementName = def.element;
    table->AddKol(std::move(column));
  }
  for (const XbrlRowDef& def : rows) {
    auto row = std::make_unique<CRepTabellRad>(int(columns.size()));
    row->xbrlTax = def.element;
    const std::string marks = def.marks;
    row->xbrlInstant = marks.find('I') != std::string::npos;
    row->xbrlProcent = marks.find('P') != std::string::npos;
    row->xbrlAndelar = marks.find('A') != std::string::npos;
    row->xbrlSignReversed = marks.find('S') != std::string::npos;
    row->xbrlOpening = marks.find('O') != std::string::npos;
    row->xbrlText = marks.find('T') != std::string::npos;
    for (size_t c = 0; c < def.cells.size(); ++c) row->SetCellText(int(c), def.cells[c]);
    table->AddRad(std::move(row));
  }
  return table;
}

// A heading whose only alternative is marked for XBRL, holding the items in order.
inline CReportRub& AddXbrlHeading(CReportDoc& doc, const char* docId, int level = 1) {
  auto rub = MakeBenchRub(docId, level, docId);
  auto alt = std::make_unique<CReportAlt>("Alt");
  alt->k2Alt = 1;
  alt->xbrlAlt = 1;
  rub->AddAlt(std::move(alt));
  CReportRub& added = *rub;
  doc.AddRub(std::move(rub));
  return added;
}

inline void AddXbrlText(CReportRub& rub, const char* element, const char* body, bool instant = false) {
  auto text = std::make_unique<CRepText>();
  text->xbrlTax = element;
  text->text = body;
  text->xbrlInstant = instant ? 1 : 0;
  rub.GetAlt(0)->AddText(std::move(text));
}

inline void AddXbrlTable(CReportRub& rub, std::unique_ptr<CRepTabell> table) { rub.GetAlt(0)->AddTabell(std::move(table)); }

// Namespaces, contexts and units as the instance writer declares them, for facts written without the whole document; like the
// document, the writer turns every character above 127 into a reference.
inline void DeclareXbrl(CPXMLWriter& writer, const std::vector<const char*>& contexts) {
  writer.AsciiOnly = true;
  writer.Append("<xbrli:xbrl xmlns:xbrli='i' xmlns:se-cd-base='c' xmlns:se-gen-base='g' xmlns:se-ar-base='a'>\r\n");
  for (const char* id : contexts) writer.Append((std::string("<xbrli:context id='") + id + "'>\r\n").c_str());
  for (const char* id : {"valuta", "antal", "andelar", "procent"})
    writer.Append((std::string("<xbrli:unit id='") + id + "'>\r\n").c_str());
}

inline void AddXbrlContact(CStyrelseKontaktArray& board, const char* first, const char* last, int boardRole,
                           std::vector<int> roles = {}, const char* number = "", const char* email = "") {
  auto contact = std::make_unique<CStyrelseKontakt>();
  contact->firstName = first;
  contact->lastName = last;
  contact->boardRole = boardRole;
  contact->email = email;
  if (*number) contact->personNumber.SetText(number, true);
  for (int role : roles) contact->SetRole(role, true);
  board.Add(std::move(contact));
}

class XbrlReportTest : public ::testing::Test {
 public:
  CReportDoc& Doc() { return *bench.doc; }

 protected:
  void SetUp() override {
    savedDecimal_ = GetDecimalSeparator();
    savedGrouping_ = GetThousandSeparator();
    SetDecimalSeparator(',');
    SetThousandSeparator(' ');
    start.live.companyName = "Åkerö Bygg AB";
    start.live.orgNumber.SetText("556036-0793", true);
    closing.k2 = 1;
    closing.electronicFiling = 1;
    SetYears(true);
    bench.SetRegime(true, true);
    bench.doc = std::make_unique<CReportDoc>("Rapport");
  }
  void TearDown() override {
    SetDecimalSeparator(savedDecimal_);
    SetThousandSeparator(savedGrouping_);
  }
  void SetYears(bool previous) {
    closing.fiscalYearStart = CPDate(2012, 1, 1);
    closing.fiscalYearEnd = CPDate(2012, 12, 31);
    closing.periodEnd = CPDate(2012, 12, 31);
    closing.prevFiscalYearStart = previous ? CPDate(2011, 1, 1) : CPDate();
    closing.prevFiscalYearEnd = previous ? CPDate(2011, 12, 31) : CPDate();
    closing.prevPeriodEnd = previous ? CPDate(2011, 12, 31) : CPDate();
  }
  CStartState start;
  CBokfData closing;
  CReportBench bench;

 private:
  char savedDecimal_ = ',';
  char savedGrouping_ = ' ';
};
