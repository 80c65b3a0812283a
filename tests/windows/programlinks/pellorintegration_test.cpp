// The online product's integration object, stood in for by an object of this process served under the product's
// class id: the version rule, the bureau log-on, the fiscal-year filter and the voucher export with its switch of
// the active year, its message list and its roll-backs.

#include "windows/programlinks/pellorintegration.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "closing/document/file/bokfdata.h"
#include "framework/services/debuglog.h"
#include "platform/automation/bstr.h"
#include "platform/automation/cocreate.h"
#include "platform/automation/refcounted.h"
#include "platform/automation/safearray.h"
#include "platform/ui/testdriver.h"
#include "platform/ui/window.h"
#include "tests/support/boxscript.h"
#include "tests/support/closingfixture.h"
#include "windows/dialogs/konvertdlg.h"
#include "windows/programlinks/pellorinterfaces.h"

namespace {

// Copies the converted text into a std::string, so the recorded calls can be joined and compared
// without keeping the BSTR alive.
std::string Ansi(BSTR text) { return AnsiFromBstr(text).c_str(); }

template <class Interface>
class CStandInDual : public CRefCounted<Interface> {
 public:
  HRESULT GetTypeInfoCount(UINT* count) override {
    *count = 0;
    return S_OK;
  }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return DISP_E_UNKNOWNNAME; }
  HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    return DISP_E_MEMBERNOTFOUND;
  }
};

// What the product should answer and what it was asked. The test owns one script, and the factory
// and the objects made through it hold it by reference, so a change made in the middle of a test
// reaches objects that already exist. It must outlive them all.
struct PellorScript {
  LONG major = 6, minor = 0;
  bool hasVersion = true;
  bool eof = false;
  std::string activeStart = "2024-01-01", activeEnd = "2024-12-31";
  LONG importCode = 0;
  bool exportCallFails = false;  // the export call itself fails, as a broken connection's does
  std::vector<std::string> messages;
  std::vector<std::string> calls;
};

// The fiscal-year table. SetFilter only records its text, which lets a test check the expression,
// while the outcome is decided by eof in the script.
class CYears final : public CStandInDual<IPellorTable> {
 public:
  explicit CYears(PellorScript& s) : s_(s) {}
  HRESULT QueryInterface(REFIID iid, void** object) override {
    return AnswerInterface(iid, {IID_IUnknown, IID_IDispatch, IID_IPellorTable}, object);
  }
  HRESULT IsEOF(LONG* eof) override {
    *eof = s_.eof;
    return S_OK;
  }
  HRESULT SetFilter(BSTR filter) override {
    s_.calls.push_back("filter " + Ansi(filter));
    return S_OK;
  }
  HRESULT GetFieldName(LONG id, BSTR* name) override {
    *name = SysAllocStringFromAnsi(id == 10010109 ? "START" : "SLUT");
    return S_OK;
  }
  // The year's number for whichever field is asked; it comes back in the recorded call as "export
  // 7".
  HRESULT GetIntValue(LONG, LONG* value) override {
    *value = 7;
    return S_OK;
  }
  // Not real dates but marks: 1 for the start field and 2 for the others. FormatDate below turns 1
  // into activeStart and anything else into activeEnd, so the two methods must be changed
  // together.
  HRESULT GetDoubleValue(LONG id, double* value) override {
    *value = id == 10010109 ? 1 : 2;
    return S_OK;
  }

 private:
  PellorScript& s_;
};

class CImporter final : public CStandInDual<IPellorVoucherImport> {
 public:
  explicit CImporter(PellorScript& s) : s_(s) {}
  HRESULT QueryInterface(REFIID iid, void** object) override {
    return AnswerInterface(iid, {IID_IUnknown, IID_IDispatch, IID_IPellorVoucherImport}, object);
  }
  // A refused import is reported through rc while the call itself returns S_OK. That is another
  // path than a failing HRESULT, which exportCallFails produces for the SIE export.
  HRESULT ImportSieFile(BSTR, LONG* rc) override {
    s_.calls.push_back("import");
    *rc = s_.importCode;
    return S_OK;
  }
  HRESULT Rollback(LONG* rc) override {
    s_.calls.push_back("rollback");
    *rc = 0;
    return S_OK;
  }
  HRESULT Commit(LONG, BSTR, BSTR date, VARIANT*, LONG* rc) override {
    s_.calls.push_back("commit " + Ansi(date));
    *rc = 0;
    return S_OK;
  }
  HRESULT GetMessages(VARIANT* list, LONG* rc) override {
    *rc = 0;
    // Without messages the caller's VARIANT is left untouched, so the caller has to initialise it
    // before the call.
    if (s_.messages.empty()) return S_OK;
    SAFEARRAY* array = SafeArrayCreateVector(VT_VARIANT, 0, ULONG(s_.messages.size()));
    for (LONG i = 0; i < LONG(s_.messages.size()); ++i) {
      CVariant text(s_.messages[size_t(i)].c_str());
      // SafeArrayPutElement stores a copy of the VARIANT, so the local text may be destroyed at
      // the end of each turn.
      SafeArrayPutElement(array, &i, static_cast<VARIANT*>(&text));
    }
    // From here the array belongs to the caller's VARIANT and is freed when that is cleared.
    list->vt = VARTYPE(VT_ARRAY | VT_VARIANT);
    list->parray = array;
    return S_OK;
  }

 private:
  PellorScript& s_;
};

class CPellorStandIn final : public CStandInDual<IPellorIntegration> {
 public:
  explicit CPellorStandIn(PellorScript& s) : s_(s) {}
  HRESULT QueryInterface(REFIID iid, void** object) override {
    return AnswerInterface(iid, {IID_IUnknown, IID_IDispatch, IID_IPellorIntegration}, object);
  }
  // Only the version method can be looked up by name, and only while hasVersion is set. Refusing
  // the name plays a product that lacks the method, whatever major and minor say.
  HRESULT GetIDsOfNames(REFIID, LPOLESTR* names, UINT, LCID, DISPID* ids) override {
    if (!s_.hasVersion || Ansi(names[0]) != "GetPellorVersion") return DISP_E_UNKNOWNNAME;
    *ids = 13;
    return S_OK;
  }
  HRESULT InitServer(LONG* rc) override { return Record("init", rc); }
  HRESULT Login(BSTR company, BSTR user, BSTR, LONG* rc) override {
    return Record("login " + Ansi(company) + " " + Ansi(user), rc);
  }
  HRESULT GetCompanyList(VARIANT* list, LONG* rc) override {
    SAFEARRAY* array = SafeArrayCreateVector(VT_BSTR, 0, 1);
    LONG i = 0;
    BSTR name = SysAllocStringFromAnsi("Molnbolaget");
    SafeArrayPutElement(array, &i, name);
    // The array holds its own copy of the string, so this one must be freed here or it leaks.
    SysFreeString(name);
    list->vt = VARTYPE(VT_ARRAY | VT_BSTR);
    list->parray = array;
    *rc = 0;
    return S_OK;
  }
  HRESULT GetTable(LONG, IPellorTable** table) override {
    *table = new CYears(s_);
    return S_OK;
  }
  HRESULT GetLastErrorText(BSTR* text) override {
    *text = SysAllocStringFromAnsi("fel");
    return S_OK;
  }
  // Answers 4000 where the other methods answer 0. The voucher tests expect the export to carry on
  // after it, so this value must not be taken as a failure. The script's active year is not
  // changed by the call.
  HRESULT SetActiveFiscalYear(BSTR date, LONG* rc) override {
    s_.calls.push_back("year " + Ansi(date));
    *rc = 4000;
    return S_OK;
  }
  HRESULT FormatDate(double value, LONG, BSTR* text) override {
    *text = SysAllocStringFromAnsi((value == 1 ? s_.activeStart : s_.activeEnd).c_str());
    return S_OK;
  }
  HRESULT GetVoucherImport(IPellorVoucherImport** import) override {
    *import = new CImporter(s_);
    return S_OK;
  }
  HRESULT Logout(LONG* rc) override { return Record("logout", rc); }
  HRESULT SetDatabaseMode(LONG mode, LONG* rc) override { return Record("mode " + std::to_string(mode), rc); }
  HRESULT InitServerForBureau(BSTR, LONG* rc) override { return Record("init bureau", rc); }
  HRESULT ExportSie(BSTR, LONG, LONG year, LONG* rc) override {
    // Returns before Record, so a failed call leaves no "export" entry and rc is not set.
    if (s_.exportCallFails) return E_FAIL;
    return Record("export " + std::to_string(year), rc);
  }
  HRESULT GetPellorVersion(LONG* major, LONG* minor, LONG*, LONG*) override {
    *major = s_.major;
    *minor = s_.minor;
    return S_OK;
  }

 private:
  // Notes the call and answers 0 in rc. The order of these entries is what the export tests
  // compare.
  HRESULT Record(const std::string& call, LONG* rc) {
    s_.calls.push_back(call);
    *rc = 0;
    return S_OK;
  }
  PellorScript& s_;
};

class CFactory final : public CRefCounted<IClassFactory> {
 public:
  explicit CFactory(PellorScript& s) : s_(s) {}
  HRESULT QueryInterface(REFIID iid, void** object) override {
    return AnswerInterface(iid, {IID_IUnknown, IID_IClassFactory}, object);
  }
  // The new object starts with one reference, which is given up after QueryInterface. On success
  // the caller's reference keeps it alive; on failure this Release destroys it.
  HRESULT CreateInstance(IUnknown*, REFIID iid, void** object) override {
    CPellorStandIn* standIn = new CPellorStandIn(s_);
    const HRESULT hr = standIn->QueryInterface(iid, object);
    standIn->Release();
    return hr;
  }
  HRESULT LockServer(BOOL) override { return S_OK; }

 private:
  PellorScript& s_;
};

class PellorIntegrationTest : public ClosingTest {
 protected:
  void SetUp() override {
    ClosingTest::SetUp();
    // The integration object is shared by the whole process, so one left from an earlier test is
    // dropped before this test's script comes into use.
    CIntegrationPellor::ReleaseIntegration();
    state.standaloneStart = false;
    state.live.accountingConnectInfo = "kund-1042";
    state.live.signature = "EVA";
    state.live.productName = "Zelko Ombudsnav";
    closing.loadedState = 1;
    closing.fiscalYearStart = CPDate(2024, 1, 1);
    closing.periodEnd = CPDate(2024, 12, 31);
  }
  void TearDown() override {
    CIntegrationPellor::ReleaseIntegration();
    if (cookie) CoRevokeClassObject(cookie);
    if (factory) factory->Release();
    ClosingTest::TearDown();
  }
  // Serves the factory in this process under the product's class id. It is not part of SetUp,
  // because one test needs the product to be missing.
  void Register() {
    factory = new CFactory(s);
    CLSID clsid;
    GuidFromText(kPellorClassIdText, &clsid);
    ASSERT_EQ(CoRegisterClassObject(clsid, factory, CLSCTX_INPROC_SERVER, 0, &cookie), S_OK);
    ASSERT_TRUE(CIntegrationPellor::IsPellorInstalled());
  }
  // Looks for a whole entry, not a part of one: "login kund-1042 EVA" matches only with both
  // company and user as written.
  bool Called(const std::string& call) const {
    for (const std::string& c : s.calls)
      if (c == call) return true;
    return false;
  }

  PellorScript s;
  CFactory* factory = nullptr;
  DWORD cookie = 0;
  // Queues a press of button 1 for the next message box, whose text is then kept in told. It has
  // to come before the call that opens the box, as that call does not return until the box is
  // closed.
  void AnswerBox() { QueueBoxAnswer(script, driver, told, 1); }

  CBokfData closing;
  CModalScript script{[](const std::string& problem) { ADD_FAILURE() << problem; }};
  CUiDriver driver;
  std::vector<std::string> told;
};

// Register is not called here. The log-on fails without a box, so telling the user that the
// product is missing is left to the caller.
TEST_F(PellorIntegrationTest, NothingInstalledAnswersNo) {
  EXPECT_FALSE(CIntegrationPellor::IsPellorInstalled());
  EXPECT_FALSE(IsPellorInstalled());
  CIntegrationPellor pellor;
  CString path;
  EXPECT_FALSE(pellor.BureauLogin());
  EXPECT_TRUE(told.empty());
}

TEST_F(PellorIntegrationTest, VersionFivePointTwoOrLater) {
  Register();
  // The minor number counts only at major 5: 5.1 is refused and 5.2 accepted, while 6.0 passes
  // although its minor is below 2. A product without the version method is refused even at 9.9.
  const struct {
    LONG major, minor;
    bool named, accepted;
  } cases[] = {{5, 1, true, false}, {5, 2, true, true}, {6, 0, true, true}, {9, 9, false, false}};
  for (const auto& c : cases) {
    s.major = c.major;
    s.minor = c.minor;
    s.hasVersion = c.named;
    if (!c.accepted) AnswerBox();
    EXPECT_EQ(CIntegrationPellor().CheckVersion(), c.accepted) << c.major << "." << c.minor;
  }
  // Two of the four rows are refused, 5.1 and the one without the method, and each opens one box.
  ASSERT_EQ(told.size(), 2u);
  EXPECT_EQ(told[0], "Du försöker överföra ekonomidata mellan Zelko Fjolmar och Zelko Pellor Ekonomi. För "
                                "att överföringen ska fungera behöver du ha version 5.2 eller senare av Zelko Pellor "
                                "Ekonomi.");
}

TEST_F(PellorIntegrationTest, ABureauCustomerWithoutConnectionIsToldAndNotLoggedOn) {
  Register();
  state.live.accountingConnectInfo = "";
  AnswerBox();
  EXPECT_FALSE(CIntegrationPellor().BureauLogin());
  EXPECT_EQ(told.back(),
            "Def finns inget företag för den här kunden upplagt i Zelko Pellor under Zelko Ombudsnav.");
  EXPECT_FALSE(Called("login kund-1042 EVA"));
  state.live.accountingConnectInfo = "kund-1042";
  EXPECT_TRUE(CIntegrationPellor().BureauLogin());
  EXPECT_TRUE(Called("mode 2"));
  EXPECT_TRUE(Called("login kund-1042 EVA"));
}

TEST_F(PellorIntegrationTest, TheSieFetchFiltersTheFiscalYear) {
  Register();
  CString path;
  ASSERT_TRUE(CIntegrationPellor().FetchSieFile(path, "2024-01-01"));
  EXPECT_FALSE(path.IsEmpty());
  // The year is found by a date inside it, not by an equal start: it must begin on or before the
  // date and end on or after it. The hyphens of 2024-01-01 are dropped for the filter.
  EXPECT_TRUE(Called("filter START <= '20240101' AND SLUT >= '20240101'"));
  EXPECT_TRUE(Called("export 7"));
  // The log-on is closed after the export, so no session stays open behind a finished fetch.
  EXPECT_EQ(s.calls.back(), "logout");
  s.eof = true;
  AnswerBox();
  EXPECT_FALSE(CIntegrationPellor().FetchSieFile(path, "2023-01-01"));
  EXPECT_EQ(told.back(), "Räkenskapsåret är inte upplagt i Zelko Pellor. Hämtningen misslyckades.");
}

// A balance update whose SIE export fails as a call tells the user the code and writes the update's failure to the
// debug log; a fetch the product refused for want of the year writes no such line.
TEST_F(PellorIntegrationTest, ABalanceUpdateWhoseExportCallFailsIsLogged) {
  Register();
  // Joins the text of the .log files found below the user's AppData, so the test needs to know
  // neither the log's name nor its folder.
  const auto logText = [this] {
    std::string text;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(tree.Host("Users/eva/AppData")))
      if (entry.path().extension() == ".log") {
        std::ifstream in(entry.path(), std::ios::binary);
        text.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
      }
    return text;
  };
  const std::string line = "Uppdatera saldon i Zelko Pellor misslyckades";
  RestartDebugLog();
  // First the refusal: the year is missing, the box is shown, and the log must stay without the
  // line.
  s.eof = true;
  AnswerBox();
  CIntegrationPellor().FetchBalances();
  EXPECT_EQ(logText().find(line), std::string::npos) << "the product answered: no failed call";
  s.eof = false;
  s.exportCallFails = true;
  AnswerBox();
  CIntegrationPellor().FetchBalances();
  // The box shows -1, not the E_FAIL that the call returned.
  EXPECT_EQ(told.back(), "Importen från Zelko Pellor misslyckades.\r\n\r\nFelkod: -1");
  EXPECT_NE(logText().find(line), std::string::npos);
  RestartDebugLog();
}

TEST_F(PellorIntegrationTest, TheVoucherExportSwitchesTheYearAndBack) {
  Register();
  // The active year is 2025 while the closing is for 2024, so the export has to switch to
  // 2024-01-01 and afterwards back to 2025-01-01.
  s.activeStart = "2025-01-01";
  s.activeEnd = "2025-12-31";
  // The leading digits of the first message are not shown in the list, whereas 1930 inside the
  // second one stays.
  s.messages = {"123Verifikation 5 saknar text", "Konto 1930 finns ej"};
  std::vector<std::string> listed;
  // Queued before the export, because the list is modal and ExportVouchers waits for it. The step
  // reads the rows while the window exists and then closes it with its button, which lets the
  // commit go ahead.
  script.Then([&](HWND window) {
    const HWND list = GetDlgItem(window, IDC_KONVERT_LIST);
    for (int i = 0; i < int(SendMessage(list, LB_GETCOUNT, 0, 0)); ++i) {
      char text[200] = {};
      SendMessage(list, LB_GETTEXT, WPARAM(i), LPARAM(text));
      listed.push_back(text);
    }
    driver.ClickDialogItem(window, IDC_KONVERT_CLOSE);
  });
  tree.Write("order.se", "#FLAGGA 0\r\n");
  EXPECT_TRUE(CIntegrationPellor().ExportVouchers("C:\\order.se", "20241231", 3));
  EXPECT_EQ(listed, (std::vector<std::string>{"Verifikation 5 saknar text", "Konto 1930 finns ej"}));
  const std::vector<std::string> expected = {"year 2024-01-01", "import", "commit 20241231", "year 2025-01-01",
                                             "logout"};
  // Compares only the last five entries, leaving out the log-on calls before them. At least five
  // must have been recorded for the range to be valid.
  std::vector<std::string> tail(s.calls.end() - LONG(expected.size()), s.calls.end());
  EXPECT_EQ(tail, expected);
  // The order file had content before the export and reads as empty after it, so the same vouchers
  // are not left there for a second run.
  EXPECT_TRUE(ReadHost("order.se").empty());
}

TEST_F(PellorIntegrationTest, AFailedImportOrABrokenOffListIsRolledBack) {
  Register();
  // Any year switch would show up here, but the script's default active year, 2024-01-01 to
  // 2024-12-31, already holds the closing's year.
  s.importCode = 3057;
  tree.Write("order.se", "#FLAGGA 0\r\n");
  EXPECT_FALSE(CIntegrationPellor().ExportVouchers("C:\\order.se", "20241231", 3));
  EXPECT_TRUE(Called("rollback"));
  EXPECT_FALSE(Called("year 2024-01-01")) << "the active year already covers the closing";
  EXPECT_TRUE(told.empty()) << "3057 is rolled back silently";

  // Emptied so that the rollback of the first half cannot satisfy the check of the second.
  s.calls.clear();
  s.importCode = 0;
  s.activeStart = "2025-01-01";
  s.activeEnd = "2025-12-31";
  s.messages = {"Varning"};
  // Escape breaks off the list instead of closing it with its button, and the export then takes
  // the rollback path although the import answered 0.
  script.Then([&](HWND) { driver.PressKey(VK_ESCAPE); });
  tree.Write("order.se", "#FLAGGA 0\r\n");
  EXPECT_FALSE(CIntegrationPellor().ExportVouchers("C:\\order.se", "20241231", 3));
  // There is no commit: the list is shown between import and commit, so breaking off can still
  // undo the import. The previous year is restored after the rollback and before the log-out.
  const std::vector<std::string> expected = {"import", "rollback", "year 2025-01-01", "logout"};
  std::vector<std::string> tail(s.calls.end() - LONG(expected.size()), s.calls.end());
  EXPECT_EQ(tail, expected) << "breaking off undoes the import, the year and the log-on";
  EXPECT_TRUE(ReadHost("order.se").empty());
}

}  // namespace
