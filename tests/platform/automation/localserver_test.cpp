// An object of one program called from another program of the same user: the test server's class offered on a
// socket of a scratch folder and served from a thread of its own, as a program started for automation serves it
// from its timer, and called through the proxy a client gets.

#include "platform/automation/localserver.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/automation/cocreate.h"
#include "platform/automation/refcounted.h"
#include "platform/automation/registration.h"
#include "platform/base/drives.h"
#include "tests/platform/automation/scratchregistry.h"
#include "tests/platform/automation/server/greeter.h"
#include "testpaths.h"

namespace {

class LocalServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/fjolmar-sockets-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    folder_ = pattern;
    SetLocalServerFolder(folder_);
    ASSERT_EQ(RegisterServerLibrary(HostPathToWindows(FJOLMAR_AUTOMATION_TEST_SERVER)), S_OK);
    ASSERT_EQ(CoGetClassObject(CLSID_TestGreeter, CLSCTX_INPROC_SERVER, nullptr, IID_IClassFactory,
                               reinterpret_cast<void**>(&factory_)),
              S_OK);
  }
  void TearDown() override {
    StopServing();
    server_.reset();
    if (factory_) factory_->Release();
    CoFreeUnusedLibraries();
    SetLocalServerFolder("");
    std::filesystem::remove_all(folder_);
  }
  void Serve(bool singleUse) {
    server_ = std::make_unique<CLocalClassServer>(CLSID_TestGreeter, factory_, singleUse);
    ASSERT_TRUE(server_->Offer());
    thread_ = std::thread([this] {
      while (!stop_) {
        server_->Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
      }
    });
  }
  void StopServing() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
  }
  IDispatch* Connect() {
    IDispatch* remote = nullptr;
    EXPECT_EQ(CoCreateInstance(CLSID_TestGreeter, nullptr, CLSCTX_LOCAL_SERVER, IID_IDispatch,
                               reinterpret_cast<void**>(&remote)),
              S_OK);
    return remote;
  }

  CScratchRegistry registry_;
  std::string folder_;
  IClassFactory* factory_ = nullptr;
  std::unique_ptr<CLocalClassServer> server_;
  std::thread thread_;
  std::atomic<bool> stop_{false};
};

// Invoke's arguments stand last to first.
HRESULT Greet(IDispatch& object, const char* name, LONG times, VARIANT_BOOL shout, BSTR* greeting) {
  CVariant arguments[4];
  arguments[3] = CVariant(name);
  arguments[2] = CVariant(times);
  arguments[1].vt = VT_BOOL;
  arguments[1].boolVal = shout;
  arguments[0].vt = VT_BSTR | VT_BYREF;
  arguments[0].pbstrVal = greeting;
  DISPPARAMS params;
  params.rgvarg = arguments;
  params.cArgs = 4;
  const HRESULT result = object.Invoke(kDispidGreet, IID_NULL, 0, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr);
  arguments[0].vt = VT_EMPTY;  // the caller's string, not the array's
  return result;
}

// An object whose every call waits until it is let go, as a call that waits for what never comes.
class CStuckObject final : public CRefCounted<IDispatch> {
 public:
  explicit CStuckObject(const std::atomic<bool>& letGo) : letGo_(letGo) {}
  HRESULT QueryInterface(REFIID iid, void** object) override {
    return AnswerInterface(iid, {IID_IUnknown, IID_IDispatch}, object);
  }
  HRESULT GetTypeInfoCount(UINT* count) override {
    *count = 0;
    return S_OK;
  }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    while (!letGo_) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return S_OK;
  }

 private:
  const std::atomic<bool>& letGo_;
};

class CStuckFactory final : public CRefCounted<IClassFactory> {
 public:
  explicit CStuckFactory(const std::atomic<bool>& letGo) : letGo_(letGo) {}
  HRESULT QueryInterface(REFIID iid, void** object) override {
    return AnswerInterface(iid, {IID_IUnknown, IID_IClassFactory}, object);
  }
  HRESULT CreateInstance(IUnknown*, REFIID, void** object) override {
    *object = static_cast<IDispatch*>(new CStuckObject(letGo_));
    return S_OK;
  }
  HRESULT LockServer(BOOL) override { return S_OK; }

 private:
  const std::atomic<bool>& letGo_;
};

TEST_F(LocalServerTest, CallsCrossWithStringsIntegersFlagsAndFailures) {
  Serve(false);
  IDispatch* remote = Connect();
  ASSERT_NE(remote, nullptr);
  const char16_t* names[] = {u"greet", u"Shout"};
  DISPID ids[2] = {};
  EXPECT_EQ(remote->GetIDsOfNames(IID_NULL, const_cast<LPOLESTR*>(names), 2, 0, ids), S_OK);
  EXPECT_EQ(ids[0], kDispidGreet);
  EXPECT_EQ(ids[1], 2);

  BSTR greeting = SysAllocStringFromAnsi("gammalt");  // an in-out string is replaced
  EXPECT_EQ(Greet(*remote, "Åsa", 2, VARIANT_TRUE, &greeting), S_OK);
  EXPECT_EQ(std::string(AnsiFromBstr(greeting).c_str()), "HEJ ÅSA! HEJ ÅSA!");
  SysFreeString(greeting);

  CVariant code{LONG(E_ACCESSDENIED)};
  DISPPARAMS params;
  params.rgvarg = &code;
  params.cArgs = 1;
  EXCEPINFO exception;
  EXPECT_EQ(remote->Invoke(kDispidFail, IID_NULL, 0, DISPATCH_METHOD, &params, nullptr, &exception, nullptr),
            DISP_E_EXCEPTION);
  EXPECT_EQ(exception.scode, E_ACCESSDENIED);
  ClearExcepInfo(&exception);
  EXPECT_EQ(remote->Invoke(77, IID_NULL, 0, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr),
            DISP_E_MEMBERNOTFOUND);

  // A kind the connection does not carry is refused before anything is sent.
  CVariant unknown;
  unknown.vt = VT_R8;
  params.rgvarg = &unknown;
  UINT argError = 9;
  EXPECT_EQ(remote->Invoke(kDispidFail, IID_NULL, 0, DISPATCH_METHOD, &params, nullptr, nullptr, &argError),
            DISP_E_BADVARTYPE);
  EXPECT_EQ(argError, 0u);

  remote->Release();
  for (int i = 0; i < 500 && server_->GetClientCount() > 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(server_->GetClientCount(), 0) << "the object goes with its client";
}

// A server that stops answering (a box nobody sees, a wait without end) does not hold its client for ever: the
// call fails once its bound has passed.
TEST_F(LocalServerTest, ACallThatIsNotAnsweredFailsAfterItsBound) {
  Serve(false);
  IDispatch* remote = Connect();
  ASSERT_NE(remote, nullptr);
  StopServing();
  const int before = SetLocalCallTimeout(300);
  BSTR greeting = nullptr;
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(Greet(*remote, "Åsa", 1, VARIANT_FALSE, &greeting), RPC_E_DISCONNECTED);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
  SetLocalCallTimeout(before);
  remote->Release();
}

TEST_F(LocalServerTest, ASingleUseOfferEndsWithItsFirstClient) {
  Serve(true);
  IDispatch* first = Connect();
  ASSERT_NE(first, nullptr);
  for (int i = 0; i < 500 && server_->IsOffered(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_FALSE(server_->IsOffered());
  // Nobody offers the class now and no program is registered to start for it.
  IDispatch* second = nullptr;
  EXPECT_EQ(CreateLocalServerObject(CLSID_TestGreeter, IID_IDispatch, reinterpret_cast<void**>(&second)),
            REGDB_E_CLASSNOTREG);
  BSTR greeting = nullptr;
  EXPECT_EQ(Greet(*first, "Bo", 1, VARIANT_FALSE, &greeting), S_OK) << "the first client is still served";
  EXPECT_EQ(std::string(AnsiFromBstr(greeting).c_str()), "Hej Bo!");
  SysFreeString(greeting);
  first->Release();
}

// A client that goes while its call is being served is told at once, from beside the call: the call may never
// return to the loop that would see the client gone. A client that waits for its answer is no client gone.
TEST_F(LocalServerTest, AClientThatGoesDuringItsCallIsToldAtOnce) {
  std::atomic<bool> letGo{false};
  std::atomic<bool> told{false};
  auto* stuck = new CStuckFactory(letGo);
  server_ = std::make_unique<CLocalClassServer>(CLSID_TestGreeter, stuck, true);
  stuck->Release();
  server_->SetClientGoneDuringCall([&] { told = true; });
  ASSERT_TRUE(server_->Offer());
  thread_ = std::thread([this] {
    while (!stop_) {
      server_->Poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  });
  IDispatch* remote = nullptr;
  ASSERT_EQ(CreateLocalServerObject(CLSID_TestGreeter, IID_IDispatch, reinterpret_cast<void**>(&remote)), S_OK);
  const int before = SetLocalCallTimeout(300);
  EXPECT_EQ(remote->Invoke(1, IID_NULL, 0, DISPATCH_METHOD, nullptr, nullptr, nullptr, nullptr), RPC_E_DISCONNECTED);
  SetLocalCallTimeout(before);
  EXPECT_FALSE(told) << "the client still holds its object";
  remote->Release();
  for (int i = 0; i < 1000 && !told; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_TRUE(told);
  letGo = true;
  StopServing();
}

TEST_F(LocalServerTest, OneOfferAClassAndAFolderOpenToOthersOffersNone) {
  Serve(false);
  CLocalClassServer again(CLSID_TestGreeter, factory_, false);
  EXPECT_FALSE(again.Offer()) << "another offers it";
  StopServing();
  server_.reset();
  ::chmod(folder_.c_str(), 0755);
  CLocalClassServer open(CLSID_TestGreeter, factory_, false);
  EXPECT_FALSE(open.Offer());
  IDispatch* none = nullptr;
  EXPECT_EQ(CreateLocalServerObject(CLSID_TestGreeter, IID_IDispatch, reinterpret_cast<void**>(&none)),
            REGDB_E_CLASSNOTREG);
}

}  // namespace
