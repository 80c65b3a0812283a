// The exchange interface as the program calls it: the registered library made through its ProgID and every method
// called by dispatch id, with its arguments in the interface's order and types. A closing goes out through the
// component's file dialog and comes back in both editions byte for byte with its times; a dismissed dialog, a
// flag that is not -1, the mailed send and the out-texts of a failed call are each as the program relies on.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "component/xalexchange.h"
#include "platform/automation/bstr.h"
#include "platform/automation/cocreate.h"
#include "platform/automation/registration.h"
#include "platform/automation/variant.h"
#include "platform/base/drives.h"
#include "platform/ui/testdriver.h"
#include "platform/ui/window.h"
#include "tests/platform/automation/scratchregistry.h"
#include "tests/support/filedialogscript.h"
#include "tests/support/scratchtree.h"
#include "testpaths.h"

namespace xaldispatch {

constexpr char kCompany[] = "F\xF6retag AB";
constexpr int kMessageText = 9002;  // the framework box's text; its buttons follow from 9003

// One argument in the caller's order: an in-text, a flag as the caller's type makes it, or an out-text's slot.
struct Arg {
  static Arg Text(const char* text) { return Arg{CVariant(text)}; }
  static Arg Long(LONG value) { return Arg{CVariant(value)}; }
  static Arg Bool(bool value) {
    Arg arg;
    arg.value.vt = VT_BOOL;
    arg.value.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
    return arg;
  }
  static Arg Out(BSTR* slot) {
    Arg arg;
    arg.value.vt = VT_BSTR | VT_BYREF;
    arg.value.pbstrVal = slot;
    return arg;
  }
  CVariant value;
};

// Every file and folder below a host folder, relative to it, folders with a closing '/'.
std::vector<std::string> EntriesBelow(const std::string& folder) {
  std::vector<std::string> entries;
  std::error_code error;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, error))
    entries.push_back(entry.path().lexically_relative(folder).generic_string() + (entry.is_directory() ? "/" : ""));
  std::sort(entries.begin(), entries.end());
  return entries;
}

std::string ReadBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

// Out-text slots that start with a text of the caller's, which a failed call leaves, and are freed after.
class CSlots {
 public:
  explicit CSlots(size_t count) : texts_(count, nullptr) {
    for (BSTR& text : texts_) text = SysAllocStringFromAnsi("untouched");
  }
  ~CSlots() {
    for (BSTR text : texts_) SysFreeString(text);
  }
  CSlots(const CSlots&) = delete;
  CSlots& operator=(const CSlots&) = delete;
  BSTR* operator[](size_t i) { return &texts_[i]; }
  std::string Text(size_t i) const { return AnsiFromBstr(texts_[i]).c_str(); }

 private:
  std::vector<BSTR> texts_;
};

class ExchangeDispatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(RegisterServerLibrary(HostPathToWindows(FJOLMAR_XALEXCHANGE)), S_OK);
    CLSID clsid{};
    ASSERT_EQ(CLSIDFromProgID(u"XALExchange.XALExchangeObj", &clsid), S_OK);
    ASSERT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch,
                               reinterpret_cast<void**>(&exchange_)),
              S_OK);
    ASSERT_EQ(Call(kDispidSetHeaderText, {Arg::Text("Zelko Fjolmar")}), S_OK);
    tree_.Write("Data/1001/Fjolmar/2011/BIN/BlkData.bin", std::string("block\0data", 10));
    tree_.Write("Data/1001/Fjolmar/2011/Rapport.txt", "rapport");
    tree_.MakeFolder("Ut");
    tree_.MakeFolder("Mottaget");
    for (const char* file : {"Data/1001/Fjolmar/2011/BIN/BlkData.bin", "Data/1001/Fjolmar/2011/Rapport.txt"})
      std::filesystem::last_write_time(tree_.Host(file), kWritten);
  }
  void TearDown() override {
    if (exchange_) exchange_->Release();
    CoFreeUnusedLibraries();
    EXPECT_FALSE(script_.StepsLeft()) << "a dialog the test waited for did not come";
  }

  HRESULT Call(DISPID member, std::vector<Arg> args) {
    std::vector<VARIANT> reversed;
    for (auto it = args.rbegin(); it != args.rend(); ++it) reversed.push_back(it->value);
    DISPPARAMS params{};
    params.rgvarg = reversed.data();
    params.cArgs = UINT(reversed.size());
    EXCEPINFO exception;
    const HRESULT called =
        exchange_->Invoke(member, IID_NULL, 0, DISPATCH_METHOD, &params, nullptr, &exception, nullptr);
    const HRESULT result = called == DISP_E_EXCEPTION ? exception.scode : called;
    ClearExcepInfo(&exception);
    return result;
  }

  // The next box is answered with its button (1-based); its text and title are kept.
  void Box(int button) {
    script_.Then([this, button](HWND box) {
      char text[1024] = {};
      GetWindowText(GetDlgItem(box, kMessageText), text, sizeof text);
      said_.push_back(text);
      GetWindowText(box, text, sizeof text);
      titles_.push_back(text);
      driver_.ClickDialogItem(box, kMessageText + button);
    });
  }
  void ChooseFile(const std::string& path) { QueueFileDialogAnswer(script_, driver_, path); }

  // SendFjolmarEx of customer 1001's closing "2011" from C:\Data\, the mail flag and the edition flag as given.
  HRESULT SendClosing(Arg mail, Arg ftgVersion, CSlots& out) {
    return Call(kDispidSendFjolmarEx,
                {Arg::Text("C:\\Data\\"), Arg::Text("1001"), Arg::Text(kCompany), Arg::Text("556036-0793"),
                 Arg::Text("AB"), Arg::Text("2011"), std::move(mail), Arg::Text("C:\\Ut\\"), Arg::Out(out[0]),
                 std::move(ftgVersion)});
  }
  // ReceiveFjolmarEx into C:\Mottaget\ for company 5560360793, customer 2002 outside the company's edition.
  HRESULT ReceiveClosing(Arg ftgVersion, CSlots& out) {
    return Call(kDispidReceiveFjolmarEx,
                {Arg::Text("C:\\Mottaget\\"), Arg::Out(out[0]), Arg::Out(out[1]), Arg::Out(out[2]),
                 Arg::Out(out[3]), Arg::Out(out[4]), Arg::Text("C:\\Ut\\"), Arg::Out(out[5]),
                 Arg::Text("5560360793"), Arg::Text("2002"), std::move(ftgVersion)});
  }
  // The closing's files arrived below the folder byte for byte, with their times.
  void ExpectClosingIn(const std::string& folder) {
    for (const char* file : {"BIN/BlkData.bin", "Rapport.txt"}) {
      SCOPED_TRACE(folder + file);
      const std::string arrived = tree_.Host(folder + file);
      ASSERT_TRUE(std::filesystem::exists(arrived));
      EXPECT_EQ(ReadBytes(arrived), ReadBytes(tree_.Host(std::string("Data/1001/Fjolmar/2011/") + file)));
      EXPECT_EQ(std::chrono::duration_cast<std::chrono::seconds>(std::filesystem::last_write_time(arrived) -
                                                                  kWritten).count(), 0);
    }
  }

  const std::filesystem::file_time_type kWritten =
      std::filesystem::file_time_type::clock::now() - std::chrono::hours(24 * 40);
  CScratchRegistry registry_;
  CScratchTree tree_;
  IDispatch* exchange_ = nullptr;
  CModalScript script_{[](const std::string& problem) { ADD_FAILURE() << problem; }};
  CUiDriver driver_;
  std::vector<std::string> said_, titles_;
};

TEST_F(ExchangeDispatchTest, TheTwelveMethodsAreFoundByNameInTheirOrderAndCountTheirArguments) {
  const std::array<std::pair<const char16_t*, UINT>, 12> methods{{{u"SendFjolmar", 9},
                                                                   {u"ReceiveFjolmar", 10},
                                                                   {u"SetHeaderText", 1},
                                                                   {u"SendRevision", 9},
                                                                   {u"SendKoncern", 9},
                                                                   {u"ReceiveKoncern", 10},
                                                                   {u"GetRevisionInfo", 5},
                                                                   {u"ReceiveRevision", 2},
                                                                   {u"SendRevisionUtanXAL", 10},
                                                                   {u"SendRevisionMedXALOchXml", 10},
                                                                   {u"SendFjolmarEx", 10},
                                                                   {u"ReceiveFjolmarEx", 11}}};
  ITypeInfo* info = nullptr;
  ASSERT_EQ(exchange_->GetTypeInfo(0, 0, &info), S_OK);
  for (DISPID id = 1; id <= 12; ++id) {
    const auto& [name, count] = methods[size_t(id - 1)];
    LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
    DISPID found = 0;
    EXPECT_EQ(exchange_->GetIDsOfNames(IID_NULL, names, 1, 0, &found), S_OK);
    EXPECT_EQ(found, id);
    BSTR doc = nullptr;
    EXPECT_EQ(info->GetDocumentation(id, nullptr, &doc, nullptr, nullptr), S_OK);
    EXPECT_EQ(std::string(AnsiFromBstr(doc)), "method " + std::string(AnsiFromUtf16(name)));
    SysFreeString(doc);
    // One argument short is refused before anything runs.
    std::vector<Arg> tooFew;
    for (UINT i = 1; i < count; ++i) tooFew.push_back(Arg::Text(""));
    EXPECT_EQ(Call(id, std::move(tooFew)), DISP_E_BADPARAMCOUNT) << id;
  }
  info->Release();
}

// Sent through the file dialog (a mail flag of 1 is no -1: the file is written, not mailed) and received in the
// company's edition (the folder of the file's number, no customer number) and in the bureau's (the customer's
// "Fjolmar" folder): every file arrives with its bytes and time; the boxes are titled with the header text.
TEST_F(ExchangeDispatchTest, AClosingSentIsReceivedInBothEditions) {
  CSlots sent(1);
  ChooseFile("C:\\Ut\\1001_2011.KTB");
  Box(1);
  ASSERT_EQ(SendClosing(Arg::Long(1), Arg::Bool(false), sent), S_OK);
  EXPECT_EQ(sent.Text(0), "C:\\Ut\\");
  ASSERT_EQ(said_.size(), 1u);
  EXPECT_EQ(said_[0],
            "Filen '1001_2011.KTB' inneh\xE5llande fjolmaret '2011' \xE4r nu klar f\xF6r att skickas iv\xE4g.");
  ASSERT_TRUE(std::filesystem::exists(tree_.Host("Ut/1001_2011.KTB")));

  struct Edition {
    bool companyVersion;
    const char* folder;
    const char* kundNr;
  };
  for (const Edition& edition : {Edition{true, "Mottaget/5560360793/2011/", ""},
                                 Edition{false, "Mottaget/2002/Fjolmar/2011/", "2002"}}) {
    SCOPED_TRACE(edition.folder);
    said_.clear();
    CSlots received(6);
    ChooseFile("C:\\Ut\\1001_2011.KTB");
    Box(1);  // "Ja" to the question
    Box(1);  // received
    ASSERT_EQ(ReceiveClosing(Arg::Bool(edition.companyVersion), received), S_OK);
    EXPECT_EQ(received.Text(0), edition.kundNr);
    EXPECT_EQ(received.Text(1), kCompany);
    EXPECT_EQ(received.Text(2), "556036-0793");
    EXPECT_EQ(received.Text(3), "AB");
    EXPECT_EQ(received.Text(4), "2011");
    EXPECT_EQ(received.Text(5), "untouched") << "the receive leaves SavePathOut";
    ASSERT_EQ(said_.size(), 2u);
    EXPECT_EQ(said_[0], "Vill du ta emot fjolmaret '2011' f\xF6r F\xF6retag AB (556036-0793)?");
    EXPECT_EQ(said_[1], "Filen \xE4r nu mottagen.");
    ExpectClosingIn(edition.folder);
  }
  for (const std::string& title : titles_) EXPECT_EQ(title, "Zelko Fjolmar");
}

// A package that cannot be put in place, received as the program calls the component: a folder of the receiving
// closing, "Bilagor", is a link to a place outside the data folder. The call fails with the component's message,
// every file of the closing and where the link leads is as it was, and no folder of the package is left.
TEST_F(ExchangeDispatchTest, ARefusedPackageLeavesTheReceivingClosingAsItWas) {
  tree_.Write("Data/1001/Fjolmar/2011/Bilagor/Kvitto.pdf", "kvitto");
  CSlots sent(1);
  ChooseFile("C:\\Ut\\1001_2011.KTB");
  Box(1);
  ASSERT_EQ(SendClosing(Arg::Long(1), Arg::Bool(false), sent), S_OK);
  const std::string closing = "Mottaget/2002/Fjolmar/2011/";
  tree_.Write(closing + "BIN/BlkData.bin", "gammal");
  tree_.Write("Utanfor/Kvitto.pdf", "utanf\xF6r");
  std::filesystem::create_directory_symlink(tree_.Host("Utanfor"), tree_.Host(closing + "Bilagor"));
  const auto filesBefore = EntriesBelow(tree_.Host("Mottaget"));
  said_.clear();
  CSlots received(6);
  ChooseFile("C:\\Ut\\1001_2011.KTB");
  Box(1);  // "Ja", take it
  Box(1);  // the refusal
  EXPECT_NE(ReceiveClosing(Arg::Bool(false), received), S_OK);
  ASSERT_EQ(said_.size(), 2u);
  EXPECT_EQ(said_[1].substr(0, 55), "Fjolmaret '2011' kan inte tas emot eftersom katalogen '");
  EXPECT_EQ(ReadBytes(tree_.Host(closing + "BIN/BlkData.bin")), "gammal");
  EXPECT_EQ(ReadBytes(tree_.Host("Utanfor/Kvitto.pdf")), "utanf\xF6r");
  EXPECT_EQ(EntriesBelow(tree_.Host("Mottaget")), filesBefore);
}

// A dismissed file dialog is a cancelled call: E_ABORT, nothing written, and the out-texts as they were.
TEST_F(ExchangeDispatchTest, ADismissedFileDialogAbortsAndLeavesTheOutTexts) {
  CSlots sent(1);
  ChooseFile("");
  EXPECT_EQ(SendClosing(Arg::Bool(false), Arg::Bool(false), sent), E_ABORT);
  EXPECT_EQ(sent.Text(0), "untouched");
  CSlots received(6);
  ChooseFile("");
  EXPECT_EQ(ReceiveClosing(Arg::Bool(true), received), E_ABORT);
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(received.Text(i), "untouched") << i;
  EXPECT_TRUE(said_.empty());
  EXPECT_TRUE(std::filesystem::is_empty(tree_.Host("Ut")));
}

// Mailed (the flag -1): the file goes into the temporary folder's "FMTMP2" and that folder is SavePathOut; without
// a mail program the archive engine says that none could be started, and no "ready" box comes. The file written
// for the mail program is not left behind.
TEST_F(ExchangeDispatchTest, AMailedSendIsWrittenIntoTheMailFolder) {
  const std::string emptyPath = tree_.Root() + "/nobin";
  std::filesystem::create_directories(emptyPath);
  const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
  ::setenv("PATH", emptyPath.c_str(), 1);
  CSlots sent(1);
  Box(1);
  const HRESULT result = SendClosing(Arg::Long(-1), Arg::Bool(false), sent);
  ::setenv("PATH", path.c_str(), 1);
  ASSERT_EQ(result, S_OK);
  const std::string folder = sent.Text(0);
  ASSERT_GE(folder.size(), 7u);
  EXPECT_EQ(folder.substr(folder.size() - 7), "FMTMP2\\");
  std::string host;
  WindowsPathToHost((folder + "1001_2011.KTB").c_str(), host);
  EXPECT_FALSE(std::filesystem::exists(host)) << "the mail program takes a copy; the file written is not left";
  ASSERT_EQ(said_.size(), 1u);
  EXPECT_EQ(said_[0], "Det gick inte att starta n\xE5got e-postprogram.");
}

// The closing without a company type (SendFjolmar, ReceiveFjolmar) and the group closing (SendKoncern,
// ReceiveKoncern), each by its own dispatch id and argument list, in the bureau's layout.
TEST_F(ExchangeDispatchTest, TheClosingWithoutItsTypeAndTheGroupClosingGoAndComeByTheirOwnIds) {
  tree_.Write("Data/1001/Koncern/K2011/Koncern.bin", "koncern");
  struct Kind {
    DISPID send, receive;
    const char *name, *file, *arrived;
  };
  for (const Kind& kind : {Kind{kDispidSendFjolmar, kDispidReceiveFjolmar, "2011", "C:\\Ut\\1001_2011.KTB",
                                "Mottaget/2002/Fjolmar/2011/Rapport.txt"},
                           Kind{kDispidSendKoncern, kDispidReceiveKoncern, "K2011", "C:\\Ut\\1001_K2011.KTK",
                                "Mottaget/2002/Koncern/K2011/Koncern.bin"}}) {
    SCOPED_TRACE(kind.name);
    CSlots sent(1), received(5);
    ChooseFile(kind.file);
    Box(1);
    ASSERT_EQ(Call(kind.send, {Arg::Text("C:\\Data\\"), Arg::Text("1001"), Arg::Text(kCompany),
                               Arg::Text("556036-0793"), Arg::Text(kind.name), Arg::Bool(false),
                               Arg::Text("C:\\Ut\\"), Arg::Out(sent[0]), Arg::Bool(false)}),
              S_OK);
    ChooseFile(kind.file);
    Box(1);
    Box(1);
    ASSERT_EQ(Call(kind.receive, {Arg::Text("C:\\Mottaget\\"), Arg::Out(received[0]), Arg::Out(received[1]),
                                  Arg::Out(received[2]), Arg::Out(received[3]), Arg::Text(""), Arg::Out(received[4]),
                                  Arg::Text("556036-0793"), Arg::Text("2002"), Arg::Bool(false)}),
              S_OK);
    EXPECT_EQ(received.Text(0), "2002");
    EXPECT_EQ(received.Text(3), kind.name);
    EXPECT_EQ(received.Text(4), "untouched");
    EXPECT_TRUE(tree_.Exists(kind.arrived));
  }
}

// The audit sends by their ids, embedded into the data folder: without the outside data register (which this
// installation lacks) SendRevision and SendRevisionMedXALOchXml pack as the send without it does.
TEST_F(ExchangeDispatchTest, TheAuditSendsGoByTheirOwnIds) {
  tree_.Write("Data/1001/SIE-Lager/FJM2REV01.SE", "rev");
  for (DISPID id : {kDispidSendRevisionUtanXAL, kDispidSendRevisionMedXALOchXml}) {
    SCOPED_TRACE(id);
    CSlots out(1);
    ASSERT_EQ(Call(id, {Arg::Text("1001"), Arg::Text(kCompany), Arg::Text("556036-0793"),
                        Arg::Text("20110101-20111231"), Arg::Text("C:\\Data\\"), Arg::Bool(false),
                        Arg::Text("C:\\Ut\\"), Arg::Out(out[0]), Arg::Bool(false), Arg::Bool(true)}),
              S_OK);
    EXPECT_EQ(out.Text(0), "C:\\Data\\");
    ASSERT_TRUE(tree_.Exists("Data/1001_1.KTR"));
    std::filesystem::remove(tree_.Host("Data/1001_1.KTR"));
  }
  CSlots out(1);
  Box(1);  // not embedded: the file is ready in the customer's "SIE-Lager"
  ASSERT_EQ(Call(kDispidSendRevision, {Arg::Text("1001"), Arg::Text(kCompany), Arg::Text("556036-0793"),
                                       Arg::Text("20110101-20111231"), Arg::Text("C:\\Data\\"), Arg::Bool(false),
                                       Arg::Text("C:\\Ut\\"), Arg::Out(out[0]), Arg::Bool(false)}),
            S_OK);
  EXPECT_TRUE(tree_.Exists("Data/1001/SIE-Lager/1001_1.KTR"));
  CSlots info(4);
  ASSERT_EQ(Call(kDispidGetRevisionInfo, {Arg::Text("C:\\Data\\1001\\SIE-Lager\\1001_1.KTR"),
                                          Arg::Out(info[0]), Arg::Out(info[1]), Arg::Out(info[2]),
                                          Arg::Out(info[3])}),
            S_OK);
  EXPECT_EQ(info.Text(0), "556036-0793");
  EXPECT_EQ(info.Text(1), "1001");
  EXPECT_EQ(info.Text(3), "20110101-20111231");
  EXPECT_EQ(Call(kDispidReceiveRevision, {Arg::Text("C:\\Data\\1001\\SIE-Lager\\1001_1.KTR"),
                                          Arg::Text("C:\\Mottaget\\")}),
            S_OK);
  EXPECT_TRUE(tree_.Exists("Mottaget/SIE-lager/FJM2REV01.SE"));
}

}  // namespace xaldispatch
