#include "exchange/closingexchange.h"

#include <utility>

#include "platform/automation/bstr.h"
#include "platform/automation/dispatchdriver.h"

namespace {

constexpr DISPID kDispSetHeaderText = 3;
constexpr DISPID kDispSendFjolmarEx = 11;
constexpr DISPID kDispReceiveFjolmarEx = 12;
constexpr UINT kExchangeErrorLength = 255;

ClosingExchangeFactory& ExchangeFactory() {
  static ClosingExchangeFactory factory;
  return factory;
}

// The component through its dispatch interface. The driver raises the class library's exceptions; they end here,
// as the failure of the call.
class CXALExchangeDriver : public IClosingExchange {
 public:
  bool Create() { return driver_.CreateDispatch(kClosingExchangeProgId) != FALSE; }

  bool SetHeaderText(const CString& header, CExchangeFailure& failure) override {
    return Call(failure, [&] {
      driver_.InvokeHelper(kDispSetHeaderText, DISPATCH_METHOD, VT_EMPTY, nullptr,
                           reinterpret_cast<const BYTE*>(VTS_BSTR), header.c_str());
    });
  }

  bool SendFjolmarEx(const CSentClosing& sent, CString& savePathOut, CExchangeFailure& failure) override {
    CBstr pathOut;
    const bool called = Call(failure, [&] {
      driver_.InvokeHelper(kDispSendFjolmarEx, DISPATCH_METHOD, VT_EMPTY, nullptr,
                           reinterpret_cast<const BYTE*>(VTS_BSTR VTS_BSTR VTS_BSTR VTS_BSTR VTS_BSTR VTS_BSTR
                                                             VTS_BOOL VTS_BSTR VTS_PBSTR VTS_BOOL),
                           sent.dataDir.c_str(), sent.kundNr.c_str(), sent.namn.c_str(), sent.orgNr.c_str(),
                           sent.companyType.c_str(), sent.fjolmar.c_str(), BOOL(sent.sendEmail),
                           sent.savePathIn.c_str(), &pathOut, BOOL(sent.ftgVersion));
    });
    savePathOut = pathOut.Ansi();
    return called;
  }

  bool ReceiveFjolmarEx(const CString& dataDir, CReceivedClosing& received, const CString& savePathIn,
                        const CString& orgNrIn, const CString& kundNrIn, bool ftgVersion,
                        CExchangeFailure& failure) override {
    CBstr kundNr, namn, orgNr, companyType, fjolmar, savePathOut;
    const bool called = Call(failure, [&] {
      driver_.InvokeHelper(kDispReceiveFjolmarEx, DISPATCH_METHOD, VT_EMPTY, nullptr,
                           reinterpret_cast<const BYTE*>(VTS_BSTR VTS_PBSTR VTS_PBSTR VTS_PBSTR VTS_PBSTR VTS_PBSTR
                                                             VTS_BSTR VTS_PBSTR VTS_BSTR VTS_BSTR VTS_BOOL),
                           dataDir.c_str(), &kundNr, &namn, &orgNr, &companyType, &fjolmar, savePathIn.c_str(),
                           &savePathOut, orgNrIn.c_str(), kundNrIn.c_str(), BOOL(ftgVersion));
    });
    received = {kundNr.Ansi(), namn.Ansi(), orgNr.Ansi(), companyType.Ansi(), fjolmar.Ansi(), savePathOut.Ansi()};
    return called;
  }

 private:
  template <typename Invoke>
  static bool Call(CExchangeFailure& failure, Invoke invoke) {
    char text[kExchangeErrorLength + 1] = {};
    try {
      invoke();
      return true;
    } catch (const COleDispatchException& error) {
      error.GetErrorMessage(text, sizeof text);
      failure = {text, false};
    } catch (const COleException& error) {
      error.GetErrorMessage(text, sizeof text);
      failure = {text, true};
    }
    return false;
  }

  COleDispatchDriver driver_;
};

}  // namespace

ClosingExchangeFactory SetClosingExchangeFactory(ClosingExchangeFactory factory) {
  return std::exchange(ExchangeFactory(), std::move(factory));
}

std::unique_ptr<IClosingExchange> CreateClosingExchange() {
  if (ExchangeFactory()) return ExchangeFactory()();
  auto driver = std::make_unique<CXALExchangeDriver>();
  if (!driver->Create()) return nullptr;
  return driver;
}
