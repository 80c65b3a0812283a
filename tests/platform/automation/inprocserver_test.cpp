// The whole path of an in-process server: registered by its own entry point, created by ProgID, called by name
// and by dispatch id, keeping its own module state, and unloaded once released.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/appfw/object.h"
#include "platform/appfw/winapp.h"
#include "platform/automation/cocreate.h"
#include "platform/automation/registration.h"
#include "platform/automation/safearray.h"
#include "platform/base/drives.h"
#include "platform/base/modulestate.h"
#include "platform/base/registry.h"
#include "tests/platform/automation/scratchregistry.h"
#include "tests/platform/automation/server/greeter.h"
#include "testpaths.h"

namespace {

constexpr StringResource kProgramStrings[] = {{kSharedTextId, "Programmets text"}};
const CStringTableRegistration programStrings("Fjolmar2012", kProgramStrings);

// The server's file as the registry and the loader take it.
CString ServerPath() { return HostPathToWindows(FJOLMAR_AUTOMATION_TEST_SERVER); }

bool InprocserverServerIsMapped() {
  void* handle = dlopen(FJOLMAR_AUTOMATION_TEST_SERVER, RTLD_NOW | RTLD_NOLOAD);
  if (handle) dlclose(handle);
  return handle != nullptr;
}

// Arguments of one Invoke, given first to last as the caller thinks of them, stored last to first.
class CArguments {
 public:
  CArguments& Text(const char* text) { return Add(CVariant(text)); }
  CArguments& Number(LONG value) { return Add(CVariant(value)); }
  CArguments& Flag(VARIANT_BOOL value) {
    CVariant flag;
    flag.vt = VT_BOOL;
    flag.boolVal = value;
    return Add(flag);
  }
  CArguments& OutText(BSTR* slot) {
    CVariant reference;
    reference.vt = VT_BSTR | VT_BYREF;
    reference.pbstrVal = slot;
    return Add(reference);
  }
  CArguments& Value(const CVariant& value) { return Add(value); }

  DISPPARAMS Params() {
    DISPPARAMS params;
    params.rgvarg = values_.empty() ? nullptr : values_.data();
    params.cArgs = UINT(values_.size());
    return params;
  }

 private:
  CArguments& Add(const CVariant& value) {
    values_.insert(values_.begin(), value);
    return *this;
  }
  std::vector<CVariant> values_;
};

class InprocServerTest : public ::testing::Test {
 protected:
  CScratchRegistry registry_;

  void SetUp() override {
    ASSERT_EQ(RegisterServerLibrary(ServerPath()), S_OK);
  }

  void TearDown() override {
    if (greeter_) greeter_->Release();
    CoFreeUnusedLibraries();
    EXPECT_FALSE(InprocserverServerIsMapped());
  }

  IGreeter* Create() {
    CLSID clsid;
    EXPECT_EQ(CLSIDFromProgID(u"FjolmarTest.Greeter", &clsid), S_OK);
    EXPECT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_ALL, IID_IGreeter, reinterpret_cast<void**>(&greeter_)), S_OK);
    return greeter_;
  }

  DISPID IdOf(const char16_t* name) {
    LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
    DISPID id = 0;
    EXPECT_EQ(greeter_->GetIDsOfNames(IID_NULL, names, 1, 0, &id), S_OK);
    return id;
  }

  HRESULT Call(DISPID id, CArguments& arguments, VARIANT* result = nullptr, EXCEPINFO* exception = nullptr,
               UINT* argError = nullptr) {
    DISPPARAMS params = arguments.Params();
    return greeter_->Invoke(id, IID_NULL, 0, DISPATCH_METHOD, &params, result, exception, argError);
  }

  IGreeter* greeter_ = nullptr;
};

TEST_F(InprocServerTest, RegistrationNamesTheServerFileAndBothProgIds) {
  CLSID versioned;
  CLSID independent;
  EXPECT_EQ(CLSIDFromProgID(u"FjolmarTest.Greeter.1", &versioned), S_OK);
  EXPECT_EQ(CLSIDFromProgID(u"fjolmartest.greeter", &independent), S_OK);
  EXPECT_EQ(versioned, CLSID_TestGreeter);
  EXPECT_EQ(independent, CLSID_TestGreeter);
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyExA(HKEY_CLASSES_ROOT, "CLSID\\{5E1B7C3A-1D2F-4C6B-9A41-3B7E20C85501}\\InprocServer32", 0,
                          KEY_READ, &key),
            ERROR_SUCCESS);
  char path[1024] = {};
  DWORD size = sizeof path;
  EXPECT_EQ(RegQueryValueExA(key, "", nullptr, nullptr, reinterpret_cast<BYTE*>(path), &size), ERROR_SUCCESS);
  EXPECT_STREQ(path, ServerPath().c_str());
  RegCloseKey(key);
  EXPECT_FALSE(InprocserverServerIsMapped());  // registering loaded the library only for as long as it took
}

TEST_F(InprocServerTest, CalledByNameWithStringsIntegersAndFlags) {
  Create();
  const char16_t* parts[] = {u"greet", u"SHOUT", u"Name"};
  DISPID ids[3] = {};
  ASSERT_EQ(greeter_->GetIDsOfNames(IID_NULL, const_cast<LPOLESTR*>(parts), 3, 0, ids), S_OK);
  EXPECT_EQ(ids[0], kDispidGreet);
  EXPECT_EQ(ids[1], 2);  // parameter positions
  EXPECT_EQ(ids[2], 0);

  struct Case {
    const char* name;
    LONG times;
    VARIANT_BOOL shout;
    const char* expected;
  };
  const Case cases[] = {
      {"Åsa", 2, VARIANT_FALSE, "Hej Åsa! Hej Åsa!"},
      {"Åsa", 1, VARIANT_TRUE, "HEJ ÅSA!"},
      {"Åsa", 1, 1, "Hej Åsa!"},  // a flag is true only as VARIANT_TRUE
      {"", 0, VARIANT_TRUE, ""},
  };
  for (const Case& c : cases) {
    CBstr greeting;
    CArguments arguments;
    arguments.Text(c.name).Number(c.times).Flag(c.shout).OutText(&greeting);
    EXPECT_EQ(Call(ids[0], arguments), S_OK) << c.expected;
    EXPECT_STREQ(greeting.Ansi().c_str(), c.expected);
  }
}

TEST_F(InprocServerTest, CalledByDispatchIdAndThroughTheInterfaceAlike) {
  Create();
  CBstr late;
  CArguments arguments;
  // Arguments of other types are converted: the count as text, the flag as a number.
  arguments.Text("Olle").Text("2").Number(-1).OutText(&late);
  ASSERT_EQ(Call(kDispidGreet, arguments), S_OK);

  CBstr early;
  CBstr name("Olle");
  ASSERT_EQ(greeter_->Greet(name, 2, VARIANT_TRUE, &early), S_OK);
  EXPECT_STREQ(late.Ansi().c_str(), "HEJ OLLE! HEJ OLLE!");
  EXPECT_STREQ(early.Ansi().c_str(), late.Ansi().c_str());
}

TEST_F(InprocServerTest, ResultsAndSafeArraysCrossTheCall) {
  Create();
  CArguments title;
  title.Text("Fjolmar Hälsning");
  ASSERT_EQ(Call(kDispidSetTitle, title), S_OK);
  CVariant result;
  CArguments none;
  ASSERT_EQ(Call(IdOf(u"Title"), none, &result), S_OK);
  ASSERT_EQ(result.vt, VT_BSTR);
  EXPECT_STREQ(AnsiFromBstr(result.bstrVal).c_str(), "Fjolmar Hälsning");

  CVariant texts;
  texts.vt = VT_ARRAY | VT_BSTR;
  texts.parray = SafeArrayCreateVector(VT_BSTR, 1, 3);
  const char* words[] = {"ett", "två", "tre"};
  for (LONG i = 1; i <= 3; ++i) {
    CBstr word(words[i - 1]);
    ASSERT_EQ(SafeArrayPutElement(texts.parray, &i, static_cast<BSTR>(word)), S_OK);
  }
  CBstr joined;
  CArguments join;
  join.Value(texts).Text(", ").OutText(&joined);
  ASSERT_EQ(Call(kDispidJoin, join), S_OK);
  EXPECT_STREQ(joined.Ansi().c_str(), "ett, två, tre");
}

TEST_F(InprocServerTest, BadCallsAnswerTheDispatchErrors) {
  Create();
  CBstr unused;
  CArguments tooFew;
  tooFew.Text("Åsa").Number(1);
  EXPECT_EQ(Call(kDispidGreet, tooFew), DISP_E_BADPARAMCOUNT);

  CArguments notANumber;
  notANumber.Text("Åsa").Text("två").Flag(VARIANT_FALSE).OutText(&unused);
  UINT argError = 99;
  EXPECT_EQ(Call(kDispidGreet, notANumber, nullptr, nullptr, &argError), DISP_E_TYPEMISMATCH);
  EXPECT_EQ(argError, 2u);  // the second argument, counted from the last

  CArguments outByValue;
  outByValue.Text("Åsa").Number(1).Flag(VARIANT_FALSE).Text("not a reference");
  EXPECT_EQ(Call(kDispidGreet, outByValue, nullptr, nullptr, &argError), DISP_E_TYPEMISMATCH);
  EXPECT_EQ(argError, 0u);

  CArguments none;
  EXPECT_EQ(Call(99, none), DISP_E_MEMBERNOTFOUND);
  LPOLESTR unknown[] = {const_cast<LPOLESTR>(u"Wave")};
  DISPID id = 0;
  EXPECT_EQ(greeter_->GetIDsOfNames(IID_NULL, unknown, 1, 0, &id), DISP_E_UNKNOWNNAME);
  EXPECT_EQ(id, DISPID_UNKNOWN);
}

TEST_F(InprocServerTest, AFailingMemberReportsItsCode) {
  Create();
  CArguments abort;
  abort.Number(E_ABORT);
  EXCEPINFO exception;
  EXPECT_EQ(Call(kDispidFail, abort, nullptr, &exception), DISP_E_EXCEPTION);
  EXPECT_EQ(exception.scode, E_ABORT);
  EXPECT_STREQ(AnsiFromBstr(exception.bstrSource).c_str(), "IGreeter");
  ClearExcepInfo(&exception);
  EXPECT_EQ(Call(kDispidFail, abort), E_ABORT);  // without an EXCEPINFO the code itself

  CBstr greeting;
  CArguments negative;
  negative.Text("Åsa").Number(-1).Flag(VARIANT_FALSE).OutText(&greeting);
  EXPECT_EQ(Call(kDispidGreet, negative), E_INVALIDARG);
  EXPECT_EQ(static_cast<BSTR>(greeting), nullptr);
}

TEST_F(InprocServerTest, TheTypeDescriptionNamesAndDocumentsTheMembers) {
  Create();
  UINT count = 0;
  ASSERT_EQ(greeter_->GetTypeInfoCount(&count), S_OK);
  EXPECT_EQ(count, 1u);
  ITypeInfo* typeInfo = nullptr;
  ASSERT_EQ(greeter_->GetTypeInfo(0, 0, &typeInfo), S_OK);
  CBstr name;
  CBstr doc;
  ASSERT_EQ(typeInfo->GetDocumentation(kDispidGreet, &name, &doc, nullptr, nullptr), S_OK);
  EXPECT_STREQ(name.Ansi().c_str(), "Greet");
  EXPECT_STREQ(doc.Ansi().c_str(), "method Greet");
  EXPECT_EQ(typeInfo->GetDocumentation(42, &name, nullptr, nullptr, nullptr), TYPE_E_ELEMENTNOTFOUND);

  // The description keeps the library loaded on its own, and calls members through it too.
  greeter_->Release();
  IGreeter* other = Create();
  greeter_ = nullptr;
  other->Release();
  CoFreeUnusedLibraries();
  EXPECT_TRUE(InprocserverServerIsMapped());
  typeInfo->Release();
}

TEST_F(InprocServerTest, EachModuleKeepsItsOwnTextsAndApplication) {
  CWinApp programApp("Fjolmar2012");
  Create();
  CBstr serverText;
  CArguments load;
  load.Number(kSharedTextId).OutText(&serverText);
  ASSERT_EQ(Call(kDispidLoadText, load), S_OK);
  EXPECT_STREQ(serverText.Ansi().c_str(), "Texten från servern");

  CString programText;
  EXPECT_TRUE(programText.LoadString(kSharedTextId));
  EXPECT_STREQ(programText.c_str(), "Programmets text");

  CBstr serverTitle;
  ASSERT_EQ(greeter_->GetTitle(&serverTitle), S_OK);
  EXPECT_STREQ(serverTitle.Ansi().c_str(), "AutomationTestServer");  // named after its own file
  EXPECT_EQ(AfxGetApp(), &programApp);
  EXPECT_STREQ(AfxGetAppName(), "Fjolmar2012");
  EXPECT_EQ(AfxGetModuleState(), AfxGetAppModuleState());
  EXPECT_NE(CRuntimeClass::FromName(kServerAppClassName), nullptr);
}

TEST_F(InprocServerTest, ReleasedServerIsUnloadedWithEverythingItRegistered) {
  Create();
  CBstr title("Fjolmar Hälsning");
  ASSERT_EQ(greeter_->SetTitle(title), S_OK);
  EXPECT_TRUE(InprocserverServerIsMapped());
  CoFreeUnusedLibraries();
  EXPECT_TRUE(InprocserverServerIsMapped());  // an object is alive
  greeter_->Release();
  greeter_ = nullptr;
  CoFreeUnusedLibraries();
  EXPECT_FALSE(InprocserverServerIsMapped());
  EXPECT_EQ(FindStringResource(GetModuleByName("AutomationTestServer"), kSharedTextId), nullptr);
  EXPECT_EQ(CRuntimeClass::FromName(kServerAppClassName), nullptr);
  const AFX_MODULE_STATE* state = GetModuleStateOf(GetModuleByName("AutomationTestServer"));
  EXPECT_EQ(state->m_pCurrentWinApp, nullptr);
  EXPECT_EQ(state->m_lpszCurrentAppName, nullptr);

  Create();  // and loaded again on demand
  CBstr text;
  ASSERT_EQ(greeter_->LoadText(kSharedTextId, &text), S_OK);
  EXPECT_STREQ(text.Ansi().c_str(), "Texten från servern");
}

TEST_F(InprocServerTest, UnregisteredClassesFailCleanly) {
  CLSID clsid;
  EXPECT_EQ(CLSIDFromProgID(u"KAXOTest.Missing", &clsid), CO_E_CLASSSTRING);

  const CLSID stray{0x5E1B7C3A, 0x1D2F, 0x4C6B, {0x9A, 0x41, 0x3B, 0x7E, 0x20, 0xC8, 0x55, 0x09}};
  IDispatch* object = reinterpret_cast<IDispatch*>(0x1);
  EXPECT_EQ(CoCreateInstance(stray, nullptr, CLSCTX_ALL, IID_IDispatch, reinterpret_cast<void**>(&object)),
            REGDB_E_CLASSNOTREG);
  EXPECT_EQ(object, nullptr);

  // A ProgID left behind by a class whose server is gone.
  ASSERT_EQ(UnregisterServerLibrary(ServerPath()), S_OK);
  EXPECT_EQ(CLSIDFromProgID(u"FjolmarTest.Greeter", &clsid), CO_E_CLASSSTRING);
  ServerClassRegistration stale{CLSID_TestGreeter, "Greeter Class", kGreeterVersionedProgId, kGreeterProgId};
  ASSERT_EQ(RegisterServerClass(stale, "Z:\\nowhere\\AutomationTestServer.so"), S_OK);
  ASSERT_EQ(CLSIDFromProgID(u"FjolmarTest.Greeter", &clsid), S_OK);
  EXPECT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_ALL, IID_IDispatch, reinterpret_cast<void**>(&object)),
            HRESULT_FROM_WIN32(126));
  ASSERT_EQ(DeleteClassesKeyTree("CLSID\\{5E1B7C3A-1D2F-4C6B-9A41-3B7E20C85501}\\InprocServer32"), ERROR_SUCCESS);
  EXPECT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_ALL, IID_IDispatch, reinterpret_cast<void**>(&object)),
            REGDB_E_CLASSNOTREG);
  EXPECT_EQ(object, nullptr);
}

}  // namespace
