// The component as the program reaches it: its library registered by its own entry point, created through the
// ProgID, kept loaded while an object lives and unloaded after, its exports, its registry keys, and its module's
// texts, dialogs and name apart from the program's.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>

#include "component/xalexchange.h"
#include "component/xalexchangeids.h"
#include "platform/appfw/winapp.h"
#include "platform/automation/bstr.h"
#include "platform/automation/cocreate.h"
#include "platform/automation/registration.h"
#include "platform/automation/variant.h"
#include "platform/base/drives.h"
#include "platform/base/dynlib.h"
#include "platform/base/modulestate.h"
#include "platform/base/registry.h"
#include "platform/ui/dialogtemplate.h"
#include "tests/platform/automation/scratchregistry.h"
#include "testpaths.h"

namespace {

// The id of the framework's own wait dialog, and of a text of the framework's own table that its application
// support registers, which the component's copy of the framework brings along.
constexpr int kFrameworkWaitDialog = 107;
constexpr UINT kFrameworkAnswersText = 883;

// A text and dialogs the program has under the ids of the component's Cancel question, of its framework's wait
// dialog and of its own.
constexpr StringResource kProgramTexts[] = {{IDS_XAL_CANCEL_SEND, "Programmets egen text"}};
const CStringTableRegistration programTexts("Fjolmar2012", kProgramTexts);
const DialogTemplate kProgramAbort{kFrameworkWaitDialog, 0, 0, 0, 0, 100, 40, "Programmets", "MS Sans Serif", 8, {},
                                   nullptr};
const CDialogTemplateRegistration programAbort("Fjolmar2012", kProgramAbort);
const DialogTemplate kProgramWait{int(IDD_XAL_WAIT), 0, 0, 0, 0, 100, 40, "Programmets", "MS Sans Serif", 8, {},
                                  nullptr};
const CDialogTemplateRegistration programWait("Fjolmar2012", kProgramWait);

CString LibraryPath() { return HostPathToWindows(FJOLMAR_XALEXCHANGE); }

bool LibraryIsMapped() {
  void* handle = dlopen(FJOLMAR_XALEXCHANGE, RTLD_NOW | RTLD_NOLOAD);
  if (handle) dlclose(handle);
  return handle != nullptr;
}

// Every key below the classes root with its values ("name=value", the default value as "@"), key by key.
using RegistryDump = std::map<std::string, std::set<std::string>>;

void DumpKey(HKEY parent, const std::string& path, RegistryDump& dump) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(parent, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return;
  std::set<std::string>& values = dump[path];
  for (DWORD i = 0;; ++i) {
    char name[256] = {};
    DWORD nameSize = sizeof name;
    BYTE data[1024] = {};
    DWORD dataSize = sizeof data - 1;
    DWORD type = 0;
    if (RegEnumValueA(key, i, name, &nameSize, nullptr, &type, data, &dataSize) != ERROR_SUCCESS) break;
    values.insert(std::string(*name ? name : "@") + "=" + (type == REG_SZ ? reinterpret_cast<char*>(data) : "?"));
  }
  for (DWORD i = 0;; ++i) {
    char name[256] = {};
    DWORD nameSize = sizeof name;
    if (RegEnumKeyExA(key, i, name, &nameSize, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    DumpKey(HKEY_CLASSES_ROOT, path.empty() ? name : path + "\\" + name, dump);
  }
  RegCloseKey(key);
}

RegistryDump DumpClassesRoot() {
  RegistryDump dump;
  DumpKey(HKEY_CLASSES_ROOT, "", dump);
  dump.erase("");
  return dump;
}

std::string Upper(std::string text) {
  for (char& c : text) c = char(toupper(static_cast<unsigned char>(c)));
  return text;
}

class XALExchangeServerTest : public ::testing::Test {
 protected:
  void TearDown() override {
    if (object_) object_->Release();
    CoFreeUnusedLibraries();
    EXPECT_FALSE(LibraryIsMapped()) << "the library stayed loaded";
  }

  IDispatch* CreateByProgId() {
    CLSID clsid{};
    EXPECT_EQ(CLSIDFromProgID(u"XALExchange.XALExchangeObj", &clsid), S_OK);
    EXPECT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch,
                               reinterpret_cast<void**>(&object_)),
              S_OK);
    return object_;
  }

  CScratchRegistry registry_;
  IDispatch* object_ = nullptr;
};

TEST_F(XALExchangeServerTest, TheLibraryExportsItsFourEntryPointsOnly) {
  FILE* listing = popen(("nm -D --defined-only '" + std::string(FJOLMAR_XALEXCHANGE) + "'").c_str(), "r");
  ASSERT_NE(listing, nullptr);
  std::set<std::string> exported;
  char line[1024];
  while (fgets(line, sizeof line, listing)) {
    std::string text(line);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    const size_t blank = text.rfind(' ');
    const std::string kind = blank >= 2 ? text.substr(blank - 1, 1) : "";
    if (kind != "A") exported.insert(text.substr(blank + 1));  // version nodes are absolute symbols
  }
  ASSERT_EQ(pclose(listing), 0);
  EXPECT_EQ(exported, (std::set<std::string>{"DllCanUnloadNow", "DllGetClassObject", "DllRegisterServer",
                                             "DllUnregisterServer"}));
}

TEST_F(XALExchangeServerTest, RegistrationWritesTheClassProgIdsAndTypeLibraryAndUnregistrationTakesThemAway) {
  const RegistryDump before = DumpClassesRoot();
  ASSERT_EQ(RegisterServerLibrary(LibraryPath()), S_OK);
  EXPECT_FALSE(LibraryIsMapped());  // loaded only for as long as the registration took
  const std::string clsid = "CLSID\\{DF9E120E-474F-480C-85E0-FBCCAD88EE2E}";
  const std::string libid = "TypeLib\\{CAF0AD9A-1927-4242-A218-501E85AD0CC5}";
  const std::string iid = "Interface\\{915151CC-F9B3-45DD-9522-ECF699329A11}";
  const std::string path = LibraryPath().c_str();
  RegistryDump expected = {
      {"XALExchange.XALExchangeObj.1", {"@=XALExchangeObj Class"}},
      {"XALExchange.XALExchangeObj.1\\CLSID", {"@={DF9E120E-474F-480C-85E0-FBCCAD88EE2E}"}},
      {"XALExchange.XALExchangeObj", {"@=XALExchangeObj Class"}},
      {"XALExchange.XALExchangeObj\\CLSID", {"@={DF9E120E-474F-480C-85E0-FBCCAD88EE2E}"}},
      {"CLSID", {}},
      {clsid, {"@=XALExchangeObj Class"}},
      {clsid + "\\ProgID", {"@=XALExchange.XALExchangeObj.1"}},
      {clsid + "\\VersionIndependentProgID", {"@=XALExchange.XALExchangeObj"}},
      {clsid + "\\InprocServer32", {"@=" + path, "ThreadingModel=both"}},
  };
  RegistryDump registered = DumpClassesRoot();
  // The type library's and the interface's keys: named by their GUIDs, with the library's help string and file.
  bool typeLibrary = false, typeLibraryFile = false, interfaceKey = false;
  for (auto it = registered.begin(); it != registered.end();) {
    const std::string key = Upper(it->first);
    if (key.rfind(Upper(libid), 0) == 0 || key == "TYPELIB" || key.rfind(Upper(iid), 0) == 0 || key == "INTERFACE") {
      typeLibrary |= key == Upper(libid) + "\\1.0" && it->second.count("@=XALExchange 1.0 Type Library");
      typeLibraryFile |= key == Upper(libid) + "\\1.0\\409\\WIN32" && it->second.count("@=" + path);
      interfaceKey |= key == Upper(iid) && it->second.count("@=IXALExchange");
      it = registered.erase(it);
    } else {
      ++it;
    }
  }
  EXPECT_EQ(registered, expected);
  EXPECT_TRUE(typeLibrary);
  EXPECT_TRUE(typeLibraryFile);
  EXPECT_TRUE(interfaceKey);

  ASSERT_EQ(UnregisterServerLibrary(LibraryPath()), S_OK);
  RegistryDump after = DumpClassesRoot();
  for (const char* kept : {"CLSID", "TypeLib", "Interface"}) after.erase(kept);  // the shared roots stay
  RegistryDump emptyBefore = before;
  for (const char* kept : {"CLSID", "TypeLib", "Interface"}) emptyBefore.erase(kept);
  EXPECT_EQ(after, emptyBefore);
}

TEST_F(XALExchangeServerTest, CreatedThroughTheProgIdItKeepsTheLibraryLoadedWhileItLives) {
  ASSERT_EQ(RegisterServerLibrary(LibraryPath()), S_OK);
  ASSERT_NE(CreateByProgId(), nullptr);
  ASSERT_TRUE(LibraryIsMapped());
  const HMODULE library = LoadLibraryA(LibraryPath());  // a load of the test's own, to ask the entry point
  ASSERT_NE(library, nullptr);
  const auto canUnloadNow = reinterpret_cast<HRESULT (*)()>(GetProcAddress(library, "DllCanUnloadNow"));
  ASSERT_NE(canUnloadNow, nullptr);
  EXPECT_EQ(canUnloadNow(), S_FALSE);

  IXALExchange* exchange = nullptr;
  ASSERT_EQ(object_->QueryInterface(IID_IXALExchange, reinterpret_cast<void**>(&exchange)), S_OK);
  LPOLESTR names[] = {const_cast<LPOLESTR>(u"SetHeaderText")};
  DISPID id = 0;
  EXPECT_EQ(object_->GetIDsOfNames(IID_NULL, names, 1, 0, &id), S_OK);
  EXPECT_EQ(id, kDispidSetHeaderText);
  exchange->Release();
  EXPECT_EQ(canUnloadNow(), S_FALSE);

  object_->Release();
  object_ = nullptr;
  EXPECT_EQ(canUnloadNow(), S_OK);
  FreeLibrary(library);
}

TEST_F(XALExchangeServerTest, ItsTextsDialogsAndNameAreItsModulesAndLeaveTheProgramsAlone) {
  const HINSTANCE program = GetProgramModule();
  const std::string programName = AfxGetAppName();
  ASSERT_EQ(RegisterServerLibrary(LibraryPath()), S_OK);
  ASSERT_NE(CreateByProgId(), nullptr);

  const HINSTANCE component = GetModuleByName(kXALExchangeModuleName);
  EXPECT_STREQ(FindStringResource(component, IDS_XAL_CANCEL_SEND),
               "Skall genereringen av fil f\xF6r iv\xE4gskickande avbrytas?");
  EXPECT_STREQ(FindStringResource(program, IDS_XAL_CANCEL_SEND), "Programmets egen text");
  const DialogTemplate* wait = FindDialogTemplate(component, int(IDD_XAL_WAIT));
  ASSERT_NE(wait, nullptr);
  EXPECT_EQ(wait->cx, 290);
  EXPECT_STREQ(wait->caption, "#AppName");
  // The component's own copy of the framework keeps its templates in its module, not over the program's.
  const DialogTemplate* componentAbort = FindDialogTemplate(component, kFrameworkWaitDialog);
  ASSERT_NE(componentAbort, nullptr);
  EXPECT_NE(componentAbort, &kProgramAbort);
  EXPECT_EQ(FindDialogTemplate(program, kFrameworkWaitDialog), &kProgramAbort);
  EXPECT_EQ(FindDialogTemplate(program, int(IDD_XAL_WAIT)), &kProgramWait);
  EXPECT_NE(FindStringResource(component, kFrameworkAnswersText), nullptr);
  EXPECT_EQ(FindStringResource(program, kFrameworkAnswersText), nullptr);

  DISPPARAMS params{};
  CVariant text("Zelko Fjolmar");
  params.rgvarg = &text;
  params.cArgs = 1;
  ASSERT_EQ(object_->Invoke(kDispidSetHeaderText, IID_NULL, 0, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr),
            S_OK);
  object_->Release();
  object_ = nullptr;
  // The name outlives the object that set it, for the library's later boxes.
  EXPECT_STREQ(GetModuleStateOf(component)->m_lpszCurrentAppName, "Zelko Fjolmar");
  EXPECT_EQ(std::string(AfxGetAppName()), programName);

  CoFreeUnusedLibraries();
  EXPECT_FALSE(LibraryIsMapped());
  // Unloaded, the component took its own resources and left the program's.
  EXPECT_EQ(FindStringResource(component, IDS_XAL_CANCEL_SEND), nullptr);
  EXPECT_EQ(FindStringResource(component, kFrameworkAnswersText), nullptr);
  EXPECT_EQ(FindStringResource(program, kFrameworkAnswersText), nullptr);
  EXPECT_EQ(FindDialogTemplate(component, kFrameworkWaitDialog), nullptr);
  EXPECT_EQ(FindDialogTemplate(program, kFrameworkWaitDialog), &kProgramAbort);
  EXPECT_EQ(FindDialogTemplate(program, int(IDD_XAL_WAIT)), &kProgramWait);
  EXPECT_STREQ(FindStringResource(program, IDS_XAL_CANCEL_SEND), "Programmets egen text");
}

TEST_F(XALExchangeServerTest, AMissingLibraryIsNotCreated) {
  ASSERT_EQ(RegisterServerLibrary(LibraryPath()), S_OK);
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyExA(HKEY_CLASSES_ROOT, "CLSID\\{DF9E120E-474F-480C-85E0-FBCCAD88EE2E}\\InprocServer32", 0,
                          KEY_WRITE, &key),
            ERROR_SUCCESS);
  const char missing[] = "Z:\\nowhere\\XALExchange.so";
  ASSERT_EQ(RegSetValueExA(key, "", 0, REG_SZ, reinterpret_cast<const BYTE*>(missing), sizeof missing),
            ERROR_SUCCESS);
  RegCloseKey(key);
  CLSID clsid{};
  ASSERT_EQ(CLSIDFromProgID(u"XALExchange.XALExchangeObj", &clsid), S_OK);
  EXPECT_TRUE(FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch,
                                      reinterpret_cast<void**>(&object_))));
  EXPECT_EQ(object_, nullptr);
}

}  // namespace
