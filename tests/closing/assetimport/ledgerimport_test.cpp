// The ledger import from stand-in sources: what it replaces and when, the VAT split it writes or leaves out, the
// appendices by ledger account, the order of the rows, the failures and cancels that change nothing, and an
// appendix too small for the ledger.

#include "closing/appendices/rowforms/blk006.h"
#include "closing/assetimport/ledgerimport.h"
#include "closing/forms/engine/formcatalog.h"
#include "tests/closing/assetimport/assetimportbench.h"
#include "tests/closing/forms/kit/formpages.h"

// The supplier-invoice form as the import sees it: the rows it took, at most capacity of them, its lock and marks.
class CLedger031StandIn : public CBlkData2 {
  DECLARE_DYNCREATE(CLedger031StandIn)
 public:
  // Static because the import creates the forms itself, so a test can only set the limit ahead of
  // the run.
  static inline int capacity = 1000;
  std::vector<CInvoiceRow> rows;
  bool locked = false;
  int marks = 0;

  // The row number decides whether there is room: with capacity 2, rows 0 and 1 are taken and row
  // 2 is refused. An accepted row is appended whatever its number, so rows shows the order in
  // which the import added them.
  InvoiceRowResult AddInvoiceRow(int row, const CInvoiceRow& invoice) override {
    if (row >= capacity) return InvoiceRowResult::kNoRoom;
    rows.push_back(invoice);
    return InvoiceRowResult::kAdded;
  }
  void MarkImportedPages() override { ++marks; }
  void SetInvoiceImportLocked(bool lock) override { locked = lock; }
  bool IsInvoiceImportLocked() override { return locked; }
};
IMPLEMENT_DYNCREATE(CLedger031StandIn, CBlkData2)

namespace {

CNum2 Amount(const char* text) {
  CNum2 amount;
  amount.SetText(text, '.', 0);
  return amount;
}

CPDateEx Date(const char* text) {
  CPDateEx date;
  date.Parse(text);
  return date;
}

// A null amount prints as "-" and a zero as "0.00", so the tests can tell a split that was left
// out from one that is zero.
std::string Text(const CNum& amount) { return amount.IsNull() ? "-" : amount.GetText(0, '.', 0).str(); }

class CStandInSource : public CGetInvoicesFromAccounting {
 public:
  // In the initializer customers and suppliers are the bool parameters, which tell the base class
  // which ledgers are ticked. They are not the invoice lists of the same names.
  CStandInSource(bool customers, bool suppliers, bool capability, const char* name)
      : CGetInvoicesFromAccounting(customers, suppliers), capability(capability), name(name) {}
  // The call is counted and the list filled even when readsWork is false, so a failing read still
  // delivers invoices and the import has to go by the return value.
  bool GetCustomerInvoices(std::vector<CCustomerInvoice>& invoices) override {
    ++customerReads;
    invoices = customers;
    return readsWork;
  }
  bool GetSupplierInvoices(std::vector<CSupplierInvoice>& invoices) override {
    for (const CSupplierInvoice& invoice : suppliers) invoices.push_back(invoice);
    return readsWork;
  }
  // The error text is written only on failure. The import is expected to pass it on unchanged to
  // its caller.
  bool Open(CString& errorText) override {
    if (!opens) errorText = "Importen från Zelko Mivox avbröts";
    return opens;
  }
  bool HasCapability() override { return capability; }
  void GetSourceName(CString& text) override { text = name; }

  bool capability;
  const char* name;
  bool opens = true;
  bool readsWork = true;
  int customerReads = 0;
  std::vector<CCustomerInvoice> customers;
  std::vector<CSupplierInvoice> suppliers;
};

// Cancels at its check number cancelAt (from 0).
class CScriptedProgress : public CLedgerImportProgress {
 public:
  void Open(const CString& shown) override { text = shown.str(); }
  // The count goes up on every call, also on the one that cancels. With cancelAt 2, checks 0 and 1
  // pass and the third cancels; -1 never matches, so the run goes through.
  bool CheckCancel() override { return checks++ == cancelAt; }
  void Close() override { closed = true; }
  int cancelAt = -1;
  int checks = 0;
  std::string text;
  bool closed = false;
};

class LedgerImportTest : public AssetImportBench {
 protected:
  void SetUp() override {
    AssetImportBench::SetUp();
    // The customer ledger uses the real CBlk006, so its pages, carried rows and drawing are tested
    // too. The supplier ledger uses the small test form, whose capacity can be set.
    previous006_ = SetFormClass(kCustomerLedgerFormType, RUNTIME_CLASS(CBlk006));
    previous031_ = SetFormClass(kSupplierLedgerFormType, RUNTIME_CLASS(CLedger031StandIn));
    // Reset for each test, because the overflow test lowers this static to 2.
    CLedger031StandIn::capacity = 1000;
    SetDates("2011-01-01", "2011-12-31", "2010-12-31");
    AddAccount(1510, "Kundfordringar", "0");
    AddAccount(1513, "Kundfordringar koncern", "0");
    // 1700 is in the chart, but no main appendix here takes it. The test on ledger accounts needs
    // it for the warning.
    AddAccount(1700, "Förutbetalda kostnader", "0");
    AddAccount(2441, "Leverantörsskulder", "0", nullptr, 2440);
    Node(kMainAppendixType, 1, "Kundfordringar", {kReceivables});
    Node(kMainAppendixType, 1, "Leverantörsskulder", {kSuppliers});
  }
  void TearDown() override {
    // The classes put back here are those that were registered after the base SetUp, so this comes
    // before the base TearDown.
    SetFormClass(kCustomerLedgerFormType, previous006_);
    SetFormClass(kSupplierLedgerFormType, previous031_);
    AssetImportBench::TearDown();
  }

  // An invoice of 2011-11-01, unpaid unless payments are added.
  static CCustomerInvoice Customer(const char* key, int number, const char* total, const char* net = "100.00",
                                   const char* vat = "25.00", const char* rounding = "0.00",
                                   const char* account = "1510") {
    // With the default split, 100.00 + 25.00 + 0.00, a total of 125.00 adds up. A test that wants
    // a mismatch passes another net.
    CCustomerInvoice invoice;
    invoice.sortKey = key;
    // The sort key and the printed name differ on purpose: key "Berg" sorts the invoice and "Berg
    // AB" is what the appendix shows.
    invoice.customer = CString(key) + " AB";
    invoice.number = CNum0(number);
    invoice.reference = CNum0(number);
    invoice.included = true;
    invoice.invoiceDate = Date("2011-11-01");
    invoice.total = Amount(total);
    invoice.net = Amount(net);
    invoice.vat = Amount(vat);
    invoice.rounding = Amount(rounding);
    invoice.account = account;
    return invoice;
  }
  // An invoice row for Supplier: its text, its kind (0 for a plain cost row, 'M' for VAT, 'S' for
  // the debt itself) and its amount.
  struct Line {
    const char* text;
    char kind;
    const char* amount;
  };
  static CSupplierInvoice Supplier(const char* key, int number, const char* total, std::vector<Line> lines,
                                   const char* account = "2441") {
    CSupplierInvoice invoice;
    invoice.field1Text = key;
    invoice.field2Text = CString(key) + " AB";
    invoice.number = CNum0(number);
    invoice.counts = 1;
    invoice.invoiceDate = Date("2011-11-01");
    invoice.amount = Amount(total);
    // The ledger account, which decides the appendix when the program keeps several ledgers.
    invoice.groupText = account;
    for (const Line& line : lines) {
      // Add returns the new row's index and ElementAt a reference into the array, so the row is
      // filled in place. The reference must not be kept past the next Add, which may move the
      // rows.
      CSupplierInvoiceRow& row = invoice.rows.ElementAt(invoice.rows.Add(CSupplierInvoiceRow()));
      row.rowText = line.text;
      row.kind = line.kind;
      row.amount = Amount(line.amount);
    }
    return invoice;
  }

  bool Run(CStandInSource& source, CScriptedProgress& progress, CString& error) {
    return ImportLedgersFromProgram(source, progress, error);
  }
  // A run expected to end with its message box.
  void RunAnswered(CStandInSource& source) {
    // Queues one answer, for the closing box. A test that expects a warning first has to queue
    // that answer itself before calling.
    AnswerBox(1);
    CScriptedProgress progress;
    CString error;
    EXPECT_TRUE(Run(source, progress, error)) << error.str();
    EXPECT_TRUE(progress.closed);
  }

  // The ledger appendices in tree order as "parent>title code account lock: rows", a row as
  // "party number net/vat/rounding/gross".
  std::vector<std::string> Ledgers() const {
    std::vector<std::string> shown;
    CBilageTreeNodePtrList& list = GetBilageTreeList();
    for (CBilageNodeInfo* node = list.First(); node; node = list.Next(node)) {
      auto* form = dynamic_cast<CBlkData2*>(node->GetForm());
      // The form type on the node picks out the two ledger forms. The main appendices and anything
      // else in the tree are passed over.
      if (!form || (node->formType != kCustomerLedgerFormType && node->formType != kSupplierLedgerFormType)) continue;
      const CBilageNodeInfo* parent = CBilageTreeNodePtrList::Node(list.FindParent(node));
      // A row reads for instance "Kundfordringar>Kundfordringar m momsspec 006 1510 *: Berg AB 7
      // 100.00/25.00/0.00/125.00", where the star shows the import lock.
      std::string row = (parent ? parent->text.str() : std::string("?")) + ">" + node->text.str() + " " +
                        node->internalCode.str() + " " + std::to_string(form->GetHeaderAccountNumber()) +
                        (form->IsInvoiceImportLocked() ? " *" : "") + ":";
      for (const CInvoiceRow& each : RowsOf(*form))
        row += " " + each.party.str() + " " + each.number.str() + " " + Text(each.net) + "/" + Text(each.vat) + "/" +
               Text(each.rounding) + "/" + Text(each.gross);
      shown.push_back(row);
    }
    return shown;
  }
  // The rows a ledger appendix holds, the carried rows left out.
  static std::vector<CInvoiceRow> RowsOf(CBlkData2& form) {
    if (auto* payables = dynamic_cast<CLedger031StandIn*>(&form)) return payables->rows;
    std::vector<CInvoiceRow> rows;
    // A reference cast, so a ledger form of any other class throws and fails the test instead of
    // passing as empty.
    auto& receivables = dynamic_cast<CBlk006&>(form);
    for (int p = 0; p < receivables.GetPageCount(); ++p) {
      CVatInvoicePage& page = receivables.Page(p);
      // The first page starts at row 0. On later pages row 0 holds the amount carried forward, and
      // counting it would add an invoice that does not exist.
      for (int r = p == 0 ? 0 : 1; r < kRowFormRows; ++r) {
        // A row counts as used when it has a party name, so unused rows at the end of a page drop
        // out.
        if (page.party[r].GetString().IsEmpty()) continue;
        CInvoiceRow row;
        row.party = page.party[r].GetString();
        row.number = page.invoice[r].GetString();
        row.net = page.net[r];
        row.vat = page.vat[r];
        row.rounding = page.rounding[r];
        row.gross = page.gross[r];
        rows.push_back(row);
      }
    }
    return rows;
  }

 private:
  const CRuntimeClass* previous006_ = nullptr;
  const CRuntimeClass* previous031_ = nullptr;
};

TEST_F(LedgerImportTest, NoOpenInvoicesStillReplacesTheEarlierImport) {
  CStandInSource first(true, true, true, "Zelko Vendra");
  first.customers = {Customer("Berg", 7, "125.00")};
  first.suppliers = {Supplier("Lund", 8, "50.00", {{"Varor", 0, "50.00"}})};
  RunAnswered(first);
  ASSERT_EQ(Ledgers().size(), 2u);
  // The imported appendix as the form window shows it: the import note above the row with its split.
  CBlk006* form = nullptr;
  // The loop keeps the last match, which is the only one here since a single invoice gives a
  // single appendix.
  for (CBilageNodeInfo* node = GetBilageTreeList().First(); node; node = GetBilageTreeList().Next(node))
    if (auto* found = dynamic_cast<CBlk006*>(node->GetForm())) form = found;
  ASSERT_NE(form, nullptr);
  const CFormPagePicture page(*form, 1, "ledger_import_006.png");
  ASSERT_TRUE(page.Written());
  // Counts dark pixels in the field's rectangle, so it shows that something is drawn there, not
  // that the text is right. The note is a line of text and must pass a higher limit than the short
  // fields.
  EXPECT_GT(page.DarkPixels(page.FieldRect(kBlk006ImportNote)), 20);
  for (int field : {kBlk006Customer, kBlk006Invoice, kBlk006Net, kBlk006Vat, kBlk006Gross, kBlk006GrossTotal})
    EXPECT_GT(page.DarkPixels(page.FieldRect(field)), 2) << field;
  CStandInSource paid(true, true, true, "Zelko Vendra");
  paid.customers = {Customer("Berg", 7, "125.00")};
  // The payment equals the total, so nothing is left open, and the supplier list is empty as well.
  // Both ledgers are ticked, so both earlier appendices must go with nothing put in their place.
  paid.customers[0].AddPayment(Date("2011-12-01"), Amount("125.00"));
  // The first run has already refilled the page, so the count is compared with its value from
  // here.
  const int refills = viewTree.refills;
  RunAnswered(paid);
  EXPECT_TRUE(Ledgers().empty());
  EXPECT_EQ(viewTree.refills, refills + 1);
  EXPECT_EQ(asked.back(), "Import från Zelko Vendra klar");
}

TEST_F(LedgerImportTest, SplitIsWrittenOnlyForAnUnpaidInvoiceThatAddsUp) {
  struct Case {
    const char* name;
    bool capability;
    const char* payment;
    const char* net;
    const char* expected;
  };
  // Part-paid: 125.00 - 25.00 leaves 100.00 as gross, and the split of the full 125.00 is dropped
  // even though the program has the capability. Net 90.00: 90.00 + 25.00 + 0.00 is 115.00 and not
  // 125.00, so the split is left out without the capability but written as it stands with it.
  const Case cases[] = {
      {"unpaid", false, nullptr, "100.00", "100.00/25.00/0.00/125.00"},
      {"part-paid", true, "25.00", "100.00", "-/-/-/100.00"},
      {"split off, program without capability", false, nullptr, "90.00", "-/-/-/125.00"},
      {"split off, program with capability", true, nullptr, "90.00", "90.00/25.00/0.00/125.00"},
  };
  // All cases run on the same closing. Each import replaces the one before, which is why exactly
  // one appendix is expected every time.
  for (const Case& each : cases) {
    CStandInSource source(true, false, each.capability, "Zelko Mivox");
    source.customers = {Customer("Berg", 7, "125.00", each.net)};
    if (each.payment) source.customers[0].AddPayment(Date("2011-12-01"), Amount(each.payment));
    RunAnswered(source);
    const std::vector<std::string> shown = Ledgers();
    ASSERT_EQ(shown.size(), 1u) << each.name;
    EXPECT_EQ(shown[0], "Kundfordringar>Kundfordringar m momsspec 006 1510 *: Berg AB 7 " + std::string(each.expected))
        << each.name;
  }
}

TEST_F(LedgerImportTest, LedgerAccountsGiveAppendicesInOrderOfFirstAppearanceAndAMissingMainIsWarnedOnce) {
  CStandInSource mivox(true, false, false, "Zelko Mivox");
  // The accounts first appear as 1513, 1700, 1510 in the source's own order. Sorted by customer,
  // 1510 would come before 1513, so the expected result shows that the appendices follow the
  // source while the rows inside each are sorted: Alm 5 before Berg 1.
  mivox.customers = {Customer("Berg", 1, "125.00", "100.00", "25.00", "0.00", "1513"),
                     Customer("Alm", 2, "125.00", "100.00", "25.00", "0.00", "1700"),
                     Customer("Alm", 3, "125.00", "100.00", "25.00", "0.00", "1510"),
                     Customer("Berg", 4, "125.00", "100.00", "25.00", "0.00", "1700"),
                     Customer("Alm", 5, "125.00", "100.00", "25.00", "0.00", "1513")};
  // One extra answer is enough although invoices 2 and 4 are both on 1700: the warning comes once
  // per account.
  AnswerBox(1);
  RunAnswered(mivox);
  const std::vector<std::string> expected = {
      "Kundfordringar>Kundfordringar m momsspec 006 1513 *: Alm AB 5 100.00/25.00/0.00/125.00 "
      "Berg AB 1 100.00/25.00/0.00/125.00",
      "Kundfordringar>Kundfordringar m momsspec 006 1510 *: Alm AB 3 100.00/25.00/0.00/125.00",
  };
  EXPECT_EQ(Ledgers(), expected);
  EXPECT_EQ(asked, (std::vector<std::string>{"Konto 1700 fanns inte på någon huvudbilaga.",
                                             "Import från Zelko Mivox klar"}));
  // The program with one ledger puts everything on the chart's account of the standard ledger.
  CStandInSource vendra(true, true, true, "Zelko Vendra");
  // The same invoices with their three accounts, now from a program with the capability. The
  // accounts are ignored, so the two on 1700 are imported as well, and the supplier invoice on
  // 2999 ends up on 2441.
  vendra.customers = mivox.customers;
  vendra.suppliers = {Supplier("Lund", 9, "10.00", {{"Varor", 0, "10.00"}}, "2999")};
  RunAnswered(vendra);
  const std::vector<std::string> single = Ledgers();
  ASSERT_EQ(single.size(), 2u);
  EXPECT_EQ(single[0].substr(0, single[0].find(':')), "Kundfordringar>Kundfordringar m momsspec 006 1510 *");
  // Each row prints its four amounts with three slashes between them, and no other part of the
  // text has one, so 15 slashes mean five rows.
  EXPECT_EQ(std::count(single[0].begin(), single[0].end(), '/'), 5 * 3);
  EXPECT_EQ(single[1], "Leverantörsskulder>Leverantörsskuld m momsspec 031 2441 *: Lund AB 9 10.00/0.00/0.00/10.00");
}

TEST_F(LedgerImportTest, SupplierRowsSumByKindAndRoundingWordAndEqualKeysGoByNumber) {
  CStandInSource source(false, true, false, "Zelko Mivox");
  // Lund 12: the plain row gives net 100.00, 'M' gives VAT 25.00, the two rounding rows give 0.40
  // + 0.60 = 1.00, and the 'S' row is left out, so the sum matches 126.00. The rounding word is
  // found inside a longer text and in capitals, and it goes before the kind: Alm 13 has kind 'S'
  // and still counts as rounding.
  source.suppliers = {
      Supplier("Lund", 12, "126.00",
               {{"Varor", 0, "100.00"}, {"Moms", 'M', "25.00"}, {"Avrundad öresutjämning", 0, "0.40"},
                {"ÖRESUTJÄMNING", 'X', "0.60"}, {"Skuld", 'S', "-126.00"}}),
      Supplier("Lund", 11, "20.00", {{"Frakt", 0, "20.00"}}),
      Supplier("lund", 10, "30.00", {{"Frakt", 0, "29.00"}}),
      Supplier("Alm", 13, "5.00", {{"Öresutjämning", 'S', "5.00"}}),
  };
  RunAnswered(source);
  // "lund" and "Lund" are equal as sort keys, so these three go by number, 10, 11, 12, the reverse
  // of the order they were given in. lund 10 has rows for 29.00 against a total of 30.00 and no
  // capability, so its split is left out.
  const std::vector<std::string> expected = {
      "Leverantörsskulder>Leverantörsskuld m momsspec 031 2441 *: Alm AB 13 0.00/0.00/5.00/5.00 "
      "lund AB 10 -/-/-/30.00 Lund AB 11 20.00/0.00/0.00/20.00 Lund AB 12 100.00/25.00/1.00/126.00"};
  EXPECT_EQ(Ledgers(), expected);
  CBilageTreeNodePtrList& list = GetBilageTreeList();
  int marks = 0;
  for (CBilageNodeInfo* node = list.First(); node; node = list.Next(node))
    if (auto* form = dynamic_cast<CLedger031StandIn*>(node->GetForm())) marks += form->marks;
  // One appendix was made, and its pages are marked once, not once for each of the four rows.
  EXPECT_EQ(marks, 1);
}

TEST_F(LedgerImportTest, OnlySuppliersTickedLeavesTheCustomersAlone) {
  CStandInSource both(true, true, true, "Zelko Vendra");
  both.customers = {Customer("Berg", 7, "125.00")};
  both.suppliers = {Supplier("Lund", 8, "50.00", {{"Varor", 0, "50.00"}})};
  RunAnswered(both);
  CStandInSource suppliers(false, true, true, "Zelko Vendra");
  // The customers are there to be read, but their ledger is not ticked. The read count of 0 shows
  // that the source is not even asked for them.
  suppliers.customers = both.customers;
  RunAnswered(suppliers);
  EXPECT_EQ(suppliers.customerReads, 0);
  const std::vector<std::string> shown = Ledgers();
  // The supplier ledger is ticked and its list empty, so the earlier supplier appendix is removed
  // and only the customer one remains.
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].substr(0, 24), "Kundfordringar>Kundfordr");
}

TEST_F(LedgerImportTest, FailuresAndCancelsAtEveryCheckLeaveTheClosingAsItWas) {
  CStandInSource first(true, true, true, "Zelko Vendra");
  first.customers = {Customer("Berg", 7, "125.00")};
  first.suppliers = {Supplier("Lund", 8, "50.00", {{"Varor", 0, "50.00"}})};
  RunAnswered(first);
  const std::vector<std::string> before = Ledgers();
  ASSERT_EQ(before.size(), 2u);
  struct Case {
    const char* name;
    bool opens;
    bool reads;
    int cancelAt;
    const char* error;
  };
  // The cancel cases cover checks 0 to 4 in the order the run makes them. The last two come after
  // the invoices have been read and marked, so nothing in the closing may be replaced until the
  // final check has passed.
  const Case cases[] = {
      {"open fails", false, true, -1, "Importen från Zelko Mivox avbröts"},
      {"read fails", true, false, -1,
       "Det blev fel i hämtningen av leverantörsfakturor. Inga nya utlägg har lagts till."},
      {"cancel before open", true, true, 0, "Hämtningen avbröts."},
      {"cancel after customer read", true, true, 1, "Hämtningen avbröts."},
      {"cancel after supplier read", true, true, 2, "Hämtningen avbröts."},
      {"cancel after customer marking", true, true, 3, "Hämtningen avbröts."},
      {"cancel after supplier marking", true, true, 4, "Hämtningen avbröts."},
  };
  for (const Case& each : cases) {
    CStandInSource source(true, true, true, "Zelko Vendra");
    source.opens = each.opens;
    source.readsWork = each.reads;
    // Another customer and amount than in the first import, so a replaced appendix would show up
    // in the comparison with before.
    source.customers = {Customer("Alm", 9, "250.00", "200.00", "50.00")};
    source.suppliers = first.suppliers;
    CScriptedProgress progress;
    progress.cancelAt = each.cancelAt;
    CString error;
    // A failed or cancelled run reports through the error string and shows no message box of its
    // own.
    const size_t boxes = asked.size();
    EXPECT_FALSE(Run(source, progress, error)) << each.name;
    EXPECT_EQ(error.str(), each.error) << each.name;
    EXPECT_TRUE(progress.closed) << each.name;
    EXPECT_EQ(Ledgers(), before) << each.name;
    EXPECT_EQ(asked.size(), boxes) << each.name;
  }
  CScriptedProgress counted;
  CStandInSource source(true, true, true, "Zelko Vendra");
  AnswerBox(1);
  CString error;
  EXPECT_TRUE(Run(source, counted, error));
  // Ties the cases above to the code: a check added to the import makes this count fail until it
  // has a cancel case too.
  EXPECT_EQ(counted.checks, 5);
  EXPECT_EQ(counted.text, "Hämtar kund- och levreskontra från\nZelko Vendra ...");
}

TEST_F(LedgerImportTest, LedgerBeyondOneAppendixGoesOnInAnotherWithEveryPageMarked) {
  CStandInSource source(true, true, true, "Zelko Vendra");
  // All share one sort key, so the number alone decides their order.
  for (int n = 1; n <= 2200; ++n) source.customers.push_back(Customer("Berg", n, "125.00"));
  // Five supplier invoices at two per appendix give 2 + 2 + 1, hence the three payables expected
  // below.
  CLedger031StandIn::capacity = 2;
  for (int n = 1; n <= 5; ++n) source.suppliers.push_back(Supplier("Lund", n, "10.00", {{"Varor", 0, "10.00"}}));
  RunAnswered(source);
  std::vector<CBlkData2*> receivables, payables;
  std::vector<std::string> numbers;
  CBilageTreeNodePtrList& list = GetBilageTreeList();
  for (CBilageNodeInfo* node = list.First(); node; node = list.Next(node)) {
    auto* form = dynamic_cast<CBlkData2*>(node->GetForm());
    if (node->formType == kCustomerLedgerFormType) receivables.push_back(form);
    if (node->formType == kSupplierLedgerFormType) payables.push_back(form);
  }
  ASSERT_EQ(receivables.size(), 2u);
  EXPECT_EQ(payables.size(), 3u);
  for (CBlkData2* form : receivables) {
    // Gathered across both appendices in tree order, so the first and last numbers below also show
    // that the second continues where the first stopped.
    for (const CInvoiceRow& row : RowsOf(*form)) numbers.push_back(row.number.str());
    auto& blk006 = dynamic_cast<CBlk006&>(*form);
    EXPECT_TRUE(blk006.IsInvoiceImportLocked());
    for (int p = 0; p < blk006.GetPageCount(); ++p) {
      // The lock and the note are kept page by page on this form, so a page added during the
      // import must get both as well.
      EXPECT_EQ(blk006.Page(p).importLock.ToInt(), 1) << p;
      EXPECT_EQ(blk006.Page(p).importNote.GetString(), kVatInvoiceImportNote) << p;
    }
  }
  EXPECT_EQ(numbers.size(), 2200u);
  // The first appendix is filled to the page limit before another is begun: 35 + 61 * 34 = 2109
  // rows on 62 pages, which leaves 91 of the 2200 for the second.
  EXPECT_EQ(dynamic_cast<CBlk006&>(*receivables[0]).GetPageCount(), kMaxFormPages);
  // The form holds the invoice number as formatted text, so the expected value goes through the
  // same formatting.
  EXPECT_EQ(numbers.front(), CNum0(1).GetText(4, 1, 1).str());
  EXPECT_EQ(numbers.back(), CNum0(2200).GetText(4, 1, 1).str());
  // The first appendix holds its first page's 35 rows and 34 on each later page below the carried row.
  EXPECT_EQ(RowsOf(*receivables[1]).size(), size_t(2200 - (35 + 61 * 34)));
}

}  // namespace
