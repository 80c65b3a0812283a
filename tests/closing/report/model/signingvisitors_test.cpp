// The walks over the signature documents: only their headings are read and changed, a sub-heading of another
// heading is passed over with it, element names match ignoring case, and the first two values are kept.

#include <gtest/gtest.h>

#include "closing/report/model/reportdoc.h"
#include "closing/report/model/reporttable.h"
#include "closing/report/model/signingvisitors.h"
#include "tests/closing/report/model/reportbench.h"
#include "tests/closing/report/model/signingbench.h"

namespace {

// A heading whose one alternative holds a signature table of element and value pairs.
std::unique_ptr<CReportRub> SigningRub(const char* name, const char* docId, const SigningPairs& pairs) {
  auto rub = MakeBenchRub(name, 1, docId);
  auto alt = MakeBenchAlt("Standard");
  alt->AddTabell(MakeSigningTable(pairs));
  rub->AddAlt(std::move(alt));
  return rub;
}

// Three signature documents, one of them below an ordinary heading's sibling, and an ordinary heading holding a
// signature document of its own that must be passed over.
void SigningFill(CReportBench& bench) {
  bench.doc = std::make_unique<CReportDoc>("Rapport");
  bench.doc->AddRub(SigningRub("Underskrifter", "S4300", {{"ValtRevisionsbolagsnamn", "Revisorerna AB"}}));
  auto ordinary = SigningRub("Noter", "S5000", {{"ValtRevisionsbolagsnamn", "Fel AB"}});
  ordinary->AddSubRub(SigningRub("Gömd", "S4308", {{"ValtRevisionsbolagsnamn", "Gömd AB"}}));
  bench.doc->AddRub(std::move(ordinary));
  bench.doc->AddRub(SigningRub("Fastställelseintyg", "S4308",
                               {{"UndertecknandeAvArsredovisningOrt", "Umeå"}, {"VALTREVISIONSBOLAGSNAMN", ""}}));
  bench.doc->AddRub(SigningRub("Revisionsberättelse", "S4307",
                               {{"ValtRevisionsbolagsnamn", "Tredje AB"}, {"ValtRevisionsbolagsnamn", "Dubbel"}}));
}

TEST(SigningVisitors, ValuesAreReadFromTheSignatureDocumentsOnly) {
  CReportBench bench;
  SigningFill(bench);
  CRepVisitorGetValues firm("valtrevisionsbolagsnamn");
  firm.VisitCtrl(&bench);
  EXPECT_EQ(firm.count, 3) << "one match a table, the ordinary heading and its sub-heading passed over";
  EXPECT_EQ(firm.firstValue, "Revisorerna AB");
  EXPECT_EQ(firm.secondValue, "");
  CRepVisitorGetValues place("UndertecknandeAvArsredovisningOrt");
  place.VisitCtrl(&bench);
  EXPECT_EQ(place.count, 1);
  EXPECT_EQ(place.firstValue, "Umeå");
  CRepVisitorGetValues none("Okänd");
  none.VisitCtrl(&bench);
  EXPECT_EQ(none.count, 0);
}

TEST(SigningVisitors, TheAuditFirmIsWrittenIntoEverySignatureDocument) {
  CReportBench bench;
  SigningFill(bench);
  CRepVisitorChangeValueForElementName change("ValtRevisionsbolagsnamn", "Nya Revisionen KB");
  change.VisitCtrl(&bench);
  EXPECT_EQ(change.changed, 3);
  const CReportDoc& doc = *bench.doc;
  EXPECT_EQ(doc.GetRub(0)->GetActiveAlt()->FirstTabell()->GetCellText(1, 0), "Nya Revisionen KB");
  EXPECT_EQ(doc.GetRub(2)->GetActiveAlt()->FirstTabell()->GetCellText(1, 1), "Nya Revisionen KB");
  const CRepTabell& auditor = *doc.GetRub(3)->GetActiveAlt()->FirstTabell();
  EXPECT_EQ(auditor.GetCellText(1, 0), "Nya Revisionen KB");
  EXPECT_EQ(auditor.GetCellText(1, 1), "Dubbel") << "only the first row of a table";
  EXPECT_EQ(doc.GetRub(1)->GetActiveAlt()->FirstTabell()->GetCellText(1, 0), "Fel AB");
  EXPECT_EQ(doc.GetRub(1)->GetSubRub(0)->GetActiveAlt()->FirstTabell()->GetCellText(1, 0), "Gömd AB");
}

}  // namespace
