/*
 * Reaches the data-exchange component through OLE automation and offers it to the program as an
 * IClosingExchange. CreateClosingExchange uses an installed factory if there is one and otherwise
 * starts the component, which must succeed before any call is made. The adapter class passes the
 * caller's texts on, holds the strings that come back and turns OLE exceptions into false with a
 * CExchangeFailure. Beneath it the driver turns a method into one InvokeHelper call, made of a
 * dispatch id, a list of parameter codes and the arguments in the same order.
 */
#include "windows/exchange/audit/closingexchange.h"

#include <utility>

#include "framework/dialogs/pmessagebox.h"
#include "platform/automation/bstr.h"
#include "platform/base/hook.h"

namespace {

// The component's dispatch ids.
enum : DISPID {
  // The ids run from 1 to 12 in this order and must match the component. A name inserted in the
  // middle would shift those after it, and their calls would reach the wrong method.
  kDispSendFjolmar = 1,
  kDispReceiveFjolmar,
  kDispSetHeaderText,
  kDispSendRevision,
  kDispSendKoncern,
  kDispReceiveKoncern,
  kDispGetRevisionInfo,
  kDispReceiveRevision,
  kDispSendRevisionUtanXAL,
  kDispSendRevisionMedXALOchXml,
  kDispSendFjolmarEx,
  kDispReceiveFjolmarEx,
};
// Length without the terminating zero; the buffer in MessageOf is one character longer.
constexpr UINT kExchangeErrorLength = 255;

// The VTS codes are string literals, which lets lists be joined by writing them side by side,
// while InvokeHelper wants them as bytes.
const BYTE* Params(const char* codes) { return reinterpret_cast<const BYTE*>(codes); }

// The send of a closing (1 and 5) and the receive (2 and 6) share their parameter lists.
#define XAL_SEND_PARAMS VTS_BSTR VTS_BSTR VTS_BSTR VTS_BSTR VTS_BSTR VTS_BOOL VTS_BSTR VTS_PBSTR VTS_BOOL
// Ten codes, one for each argument. InvokeHelper reads its variable arguments by these codes and
// the compiler cannot compare the two, so a code and its argument must be added, moved or removed
// together.
#define XAL_RECEIVE_PARAMS \
  VTS_BSTR VTS_PBSTR VTS_PBSTR VTS_PBSTR VTS_PBSTR VTS_BSTR VTS_PBSTR VTS_BSTR VTS_BSTR VTS_BOOL
// The same nine codes as for sending a closing, but the texts mean other things: the first is the
// customer number, not a data folder. InvokeRevision adds a tenth code for its extra flag.
#define XAL_REVISION_PARAMS VTS_BSTR VTS_BSTR VTS_BSTR VTS_BSTR VTS_BSTR VTS_BOOL VTS_BSTR VTS_PBSTR VTS_BOOL

using ExchangeFactory = CHook<ClosingExchangeFactory, struct ExchangeFactoryTag>;

// The commands' component over the driver: the class library's exceptions end here, as the failure of the call.
class CAutomationClosingExchange : public IClosingExchange {
 public:
  // Has to succeed before the other methods are used, since the driver is not connected to the
  // component until then. CreateClosingExchange sees to that.
  bool Create(CExchangeFailure& failure) {
    COleException error;
    if (driver_.CreateDispatch(kClosingExchangeProgId, &error)) return true;
    // The second value is true when automation itself failed, as here, and false when the
    // component answered the call with an error of its own; see Call.
    failure = {MessageOf(error), true};
    return false;
  }

  bool SetHeaderText(const CString& header, CExchangeFailure& failure) override {
    return Call(failure, [&] { driver_.SetHeaderText(header.c_str()); });
  }

  bool SendFjolmarEx(const CSentClosing& sent, CString& savePathOut, CExchangeFailure& failure) override {
    // Receives the string the component hands back. It is declared outside the lambda because it
    // is read after the call has ended.
    CBstr pathOut;
    const bool called = Call(failure, [&] {
      driver_.SendFjolmarEx(sent.dataDir.c_str(), sent.kundNr.c_str(), sent.namn.c_str(), sent.orgNr.c_str(),
                            sent.companyType.c_str(), sent.fjolmar.c_str(), BOOL(sent.sendEmail),
                            sent.savePathIn.c_str(), &pathOut, BOOL(sent.ftgVersion));
    });
    // Also done when the call failed, so savePathOut is overwritten either way and the caller must
    // go by the return value.
    savePathOut = pathOut.Ansi();
    return called;
  }

  bool ReceiveFjolmarEx(const CString& dataDir, CReceivedClosing& received, const CString& savePathIn,
                        const CString& orgNrIn, const CString& kundNrIn, bool ftgVersion,
                        CExchangeFailure& failure) override {
    // One holder for each of the six texts that come back. They live until the texts have been
    // converted below, whether or not the call succeeded.
    CBstr kundNr, namn, orgNr, companyType, fjolmar, savePathOut;
    const bool called = Call(failure, [&] {
      driver_.ReceiveFjolmarEx(dataDir.c_str(), &kundNr, &namn, &orgNr, &companyType, &fjolmar, savePathIn.c_str(),
                               &savePathOut, orgNrIn.c_str(), kundNrIn.c_str(), BOOL(ftgVersion));
    });
    // The order must follow the fields of CReceivedClosing. All six are texts, so a swapped pair
    // would still compile.
    received = {kundNr.Ansi(), namn.Ansi(), orgNr.Ansi(), companyType.Ansi(), fjolmar.Ansi(), savePathOut.Ansi()};
    return called;
  }

  bool SendRevisionUtanXAL(const CAuditPackage& package, CString& savePathOut, CExchangeFailure& failure) override {
    CBstr pathOut;
    const bool called = Call(failure, [&] {
      // Three flags go along, and the last, embedded, is the one the plain SendRevision lacks. As
      // flags and texts are matched by position, the order here must follow the driver's
      // declaration.
      driver_.SendRevisionUtanXAL(package.kundNr.c_str(), package.namn.c_str(), package.orgNr.c_str(),
                                  package.rakAr.c_str(), package.path.c_str(), BOOL(package.sendEmail),
                                  package.savePathIn.c_str(), &pathOut, BOOL(package.ftgVersion),
                                  BOOL(package.embedded));
    });
    savePathOut = pathOut.Ansi();
    return called;
  }

 private:
  template <typename Error>
  static CString MessageOf(const Error& error) {
    // Zeroed at the start, so an error that supplies no text gives an empty string, which
    // CreateClosingExchangeOrSay leaves out of its warning.
    char text[kExchangeErrorLength + 1] = {};
    error.GetErrorMessage(text, sizeof text);
    return text;
  }

  template <typename Invoke>
  static bool Call(CExchangeFailure& failure, Invoke invoke) {
    // The failure is filled in only when an OLE exception is caught; after a successful call it
    // keeps its former content. Exceptions of other types pass through to the caller.
    try {
      invoke();
      return true;
    } catch (const COleDispatchException& error) {
      failure = {MessageOf(error), false};
    } catch (const COleException& error) {
      failure = {MessageOf(error), true};
    }
    return false;
  }

  CXALExchangeDriver driver_;
};

}  // namespace

// Shares its parameter list with SendKoncern; the dispatch id alone tells the component which of
// the two is meant.
void CXALExchangeDriver::SendFjolmar(const char* dataDir, const char* kundNr, const char* namn, const char* orgNr,
                                     const char* fjolmar, BOOL sendEmail, const char* savePathIn, BSTR* savePathOut,
                                     BOOL ftgVersion) {
  InvokeSend(kDispSendFjolmar, dataDir, kundNr, namn, orgNr, fjolmar, sendEmail, savePathIn, savePathOut, ftgVersion);
}

// The pointer arguments are filled by the component, and the BSTRs they receive belong to the
// caller, who must free them.
void CXALExchangeDriver::ReceiveFjolmar(const char* dataDir, BSTR* kundNr, BSTR* namn, BSTR* orgNr, BSTR* fjolmar,
                                        const char* savePathIn, BSTR* savePathOut, const char* orgNrIn,
                                        const char* kundNrIn, BOOL ftgVersion) {
  InvokeReceive(kDispReceiveFjolmar, dataDir, kundNr, namn, orgNr, fjolmar, savePathIn, savePathOut, orgNrIn, kundNrIn,
                ftgVersion);
}

void CXALExchangeDriver::SetHeaderText(const char* header) {
  // VT_EMPTY with a null result pointer means that no return value is fetched. The other driver
  // calls do the same and get their results through BSTR pointers.
  InvokeHelper(kDispSetHeaderText, DISPATCH_METHOD, VT_EMPTY, nullptr, Params(VTS_BSTR), header);
}

// Has no embedded flag and so uses the nine-code list directly, while the two later variants go
// through InvokeRevision with ten.
void CXALExchangeDriver::SendRevision(const char* kundNr, const char* namn, const char* orgNr, const char* rakAr,
                                      const char* path, BOOL sendEmail, const char* savePathIn, BSTR* savePathOut,
                                      BOOL ftgVersion) {
  InvokeHelper(kDispSendRevision, DISPATCH_METHOD, VT_EMPTY, nullptr, Params(XAL_REVISION_PARAMS), kundNr, namn,
               orgNr, rakAr, path, sendEmail, savePathIn, savePathOut, ftgVersion);
}

void CXALExchangeDriver::SendKoncern(const char* dataDir, const char* kundNr, const char* namn, const char* orgNr,
                                     const char* fjolmar, BOOL sendEmail, const char* savePathIn, BSTR* savePathOut,
                                     BOOL ftgVersion) {
  InvokeSend(kDispSendKoncern, dataDir, kundNr, namn, orgNr, fjolmar, sendEmail, savePathIn, savePathOut, ftgVersion);
}

void CXALExchangeDriver::ReceiveKoncern(const char* dataDir, BSTR* kundNr, BSTR* namn, BSTR* orgNr, BSTR* fjolmar,
                                        const char* savePathIn, BSTR* savePathOut, const char* orgNrIn,
                                        const char* kundNrIn, BOOL ftgVersion) {
  InvokeReceive(kDispReceiveKoncern, dataDir, kundNr, namn, orgNr, fjolmar, savePathIn, savePathOut, orgNrIn, kundNrIn,
                ftgVersion);
}

// The organisation number comes first here, before customer number and name, unlike in the receive
// calls. All are BSTR pointers, so the compiler does not notice a mix-up.
void CXALExchangeDriver::GetRevisionInfo(const char* dataDir, BSTR* orgNr, BSTR* kundNr, BSTR* namn, BSTR* rakAr) {
  InvokeHelper(kDispGetRevisionInfo, DISPATCH_METHOD, VT_EMPTY, nullptr,
               Params(VTS_BSTR VTS_PBSTR VTS_PBSTR VTS_PBSTR VTS_PBSTR), dataDir, orgNr, kundNr, namn, rakAr);
}

void CXALExchangeDriver::ReceiveRevision(const char* dataDir, const char* dataDirSave) {
  InvokeHelper(kDispReceiveRevision, DISPATCH_METHOD, VT_EMPTY, nullptr, Params(VTS_BSTR VTS_BSTR), dataDir,
               dataDirSave);
}

void CXALExchangeDriver::SendRevisionUtanXAL(const char* kundNr, const char* namn, const char* orgNr,
                                             const char* rakAr, const char* path, BOOL sendEmail,
                                             const char* savePathIn, BSTR* savePathOut, BOOL ftgVersion,
                                             BOOL embedded) {
  InvokeRevision(kDispSendRevisionUtanXAL, kundNr, namn, orgNr, rakAr, path, sendEmail, savePathIn, savePathOut,
                 ftgVersion, embedded);
}

// Takes the same arguments as SendRevisionUtanXAL and differs from it in the dispatch id, 10
// instead of 9.
void CXALExchangeDriver::SendRevisionMedXALOchXml(const char* kundNr, const char* namn, const char* orgNr,
                                                  const char* rakAr, const char* path, BOOL sendEmail,
                                                  const char* savePathIn, BSTR* savePathOut, BOOL ftgVersion,
                                                  BOOL embedded) {
  InvokeRevision(kDispSendRevisionMedXALOchXml, kundNr, namn, orgNr, rakAr, path, sendEmail, savePathIn, savePathOut,
                 ftgVersion, embedded);
}

// The company type sits between organisation number and closing, which makes ten codes instead of
// the nine in XAL_SEND_PARAMS, so the list is spelled out here.
void CXALExchangeDriver::SendFjolmarEx(const char* dataDir, const char* kundNr, const char* namn, const char* orgNr,
                                       const char* companyType, const char* fjolmar, BOOL sendEmail,
                                       const char* savePathIn, BSTR* savePathOut, BOOL ftgVersion) {
  InvokeHelper(kDispSendFjolmarEx, DISPATCH_METHOD, VT_EMPTY, nullptr,
               Params(VTS_BSTR VTS_BSTR VTS_BSTR VTS_BSTR VTS_BSTR VTS_BSTR VTS_BOOL VTS_BSTR VTS_PBSTR VTS_BOOL),
               dataDir, kundNr, namn, orgNr, companyType, fjolmar, sendEmail, savePathIn, savePathOut, ftgVersion);
}

// Eleven codes: the ten of XAL_RECEIVE_PARAMS and one more BSTR pointer for the company type,
// placed before the closing.
void CXALExchangeDriver::ReceiveFjolmarEx(const char* dataDir, BSTR* kundNr, BSTR* namn, BSTR* orgNr,
                                          BSTR* companyType, BSTR* fjolmar, const char* savePathIn,
                                          BSTR* savePathOut, const char* orgNrIn, const char* kundNrIn,
                                          BOOL ftgVersion) {
  InvokeHelper(kDispReceiveFjolmarEx, DISPATCH_METHOD, VT_EMPTY, nullptr,
               Params(VTS_BSTR VTS_PBSTR VTS_PBSTR VTS_PBSTR VTS_PBSTR VTS_PBSTR VTS_BSTR VTS_PBSTR VTS_BSTR VTS_BSTR
                          VTS_BOOL),
               dataDir, kundNr, namn, orgNr, companyType, fjolmar, savePathIn, savePathOut, orgNrIn, kundNrIn,
               ftgVersion);
}

void CXALExchangeDriver::InvokeSend(DISPID member, const char* dataDir, const char* kundNr, const char* namn,
                                    const char* orgNr, const char* fjolmar, BOOL sendEmail, const char* savePathIn,
                                    BSTR* savePathOut, BOOL ftgVersion) {
  InvokeHelper(member, DISPATCH_METHOD, VT_EMPTY, nullptr, Params(XAL_SEND_PARAMS), dataDir, kundNr, namn, orgNr,
               fjolmar, sendEmail, savePathIn, savePathOut, ftgVersion);
}

// The two numbers at the end go in to the component, while those at the start come out of it; the
// codes VTS_BSTR and VTS_PBSTR keep them apart.
void CXALExchangeDriver::InvokeReceive(DISPID member, const char* dataDir, BSTR* kundNr, BSTR* namn, BSTR* orgNr,
                                       BSTR* fjolmar, const char* savePathIn, BSTR* savePathOut, const char* orgNrIn,
                                       const char* kundNrIn, BOOL ftgVersion) {
  InvokeHelper(member, DISPATCH_METHOD, VT_EMPTY, nullptr, Params(XAL_RECEIVE_PARAMS), dataDir, kundNr, namn, orgNr,
               fjolmar, savePathIn, savePathOut, orgNrIn, kundNrIn, ftgVersion);
}

void CXALExchangeDriver::InvokeRevision(DISPID member, const char* kundNr, const char* namn, const char* orgNr,
                                        const char* rakAr, const char* path, BOOL sendEmail, const char* savePathIn,
                                        BSTR* savePathOut, BOOL ftgVersion, BOOL embedded) {
  // The extra VTS_BOOL is joined to the shared list by the compiler and stands for embedded, which
  // must therefore remain the last argument.
  InvokeHelper(member, DISPATCH_METHOD, VT_EMPTY, nullptr, Params(XAL_REVISION_PARAMS VTS_BOOL), kundNr, namn, orgNr,
               rakAr, path, sendEmail, savePathIn, savePathOut, ftgVersion, embedded);
}

// While a factory is set, CreateClosingExchange calls it and does not start the component.
ClosingExchangeFactory SetClosingExchangeFactory(ClosingExchangeFactory factory) {
  return ExchangeFactory::Set(std::move(factory));
}

std::unique_ptr<IClosingExchange> CreateClosingExchange(CExchangeFailure& failure) {
  // On this path failure is left untouched, and a null from the factory is passed on as it is.
  if (ExchangeFactory::Get()) return ExchangeFactory::Get()();
  auto exchange = std::make_unique<CAutomationClosingExchange>();
  // A component that could not be started is destroyed here with its adapter, and the reason stays
  // in failure.
  if (!exchange->Create(failure)) return nullptr;
  return exchange;
}

// For callers to whom a null result says enough; the reason is dropped.
std::unique_ptr<IClosingExchange> CreateClosingExchange() {
  CExchangeFailure ignored;
  return CreateClosingExchange(ignored);
}

// The argument completes a Swedish sentence after "kan inte", so it must be a verb in that form:
// "skickas" gives "Fjolmaret kan inte skickas: ...". A null result means that the user has already
// been told.
std::unique_ptr<IClosingExchange> CreateClosingExchangeOrSay(const char* what) {
  CExchangeFailure failure;
  std::unique_ptr<IClosingExchange> exchange = CreateClosingExchange(failure);
  if (exchange) return exchange;
  CString text;
  text.Format("Fjolmaret kan inte %s: komponenten för datautbyte (%s) kunde inte startas.", what,
              kClosingExchangeProgId);
  // The reason follows after a blank line, and is left out when there is none, as when a factory
  // returned null.
  if (!failure.text.IsEmpty()) text += "\n\n" + failure.text;
  PMessageBoxWarning(text, "OK");
  return nullptr;
}
