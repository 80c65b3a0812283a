#pragma once
// The data-exchange component that packs and unpacks a closing, and the audit material, as a transfer file, as
// the send, receive and audit-export commands use it. The program reaches it through automation
// ("XALExchange.XALExchangeObj"), created anew for each command and released when the command ends; where it is
// not registered the send and receive end silently and the audit export reports the failure. A failed call
// answers false with the component's reason, and whether the call was not carried out at all (a failure of the
// automation itself, which the receive shows).

#include <functional>
#include <memory>

#include "platform/automation/dispatchdriver.h"
#include "platform/base/cstring.h"

// The component's dispatch interface, one member a method, each a plain forwarding call by dispatch id. A
// failure reaches the caller as the class library's exception (COleDispatchException when the component raised
// one, COleException otherwise; E_ABORT when the user cancelled or the component gave up). Texts go as automation
// strings made from the ANSI texts; an out text is a slot the component fills and the caller frees.
class CXALExchangeDriver : public COleDispatchDriver {
 public:
  using COleDispatchDriver::CreateDispatch;

  void SendFjolmar(const char* dataDir, const char* kundNr, const char* namn, const char* orgNr, const char* fjolmar,
                   BOOL sendEmail, const char* savePathIn, BSTR* savePathOut, BOOL ftgVersion);
  void ReceiveFjolmar(const char* dataDir, BSTR* kundNr, BSTR* namn, BSTR* orgNr, BSTR* fjolmar,
                      const char* savePathIn, BSTR* savePathOut, const char* orgNrIn, const char* kundNrIn,
                      BOOL ftgVersion);
  void SetHeaderText(const char* header);
  void SendRevision(const char* kundNr, const char* namn, const char* orgNr, const char* rakAr, const char* path,
                    BOOL sendEmail, const char* savePathIn, BSTR* savePathOut, BOOL ftgVersion);
  void SendKoncern(const char* dataDir, const char* kundNr, const char* namn, const char* orgNr, const char* fjolmar,
                   BOOL sendEmail, const char* savePathIn, BSTR* savePathOut, BOOL ftgVersion);
  void ReceiveKoncern(const char* dataDir, BSTR* kundNr, BSTR* namn, BSTR* orgNr, BSTR* fjolmar,
                      const char* savePathIn, BSTR* savePathOut, const char* orgNrIn, const char* kundNrIn,
                      BOOL ftgVersion);
  void GetRevisionInfo(const char* dataDir, BSTR* orgNr, BSTR* kundNr, BSTR* namn, BSTR* rakAr);
  void ReceiveRevision(const char* dataDir, const char* dataDirSave);
  void SendRevisionUtanXAL(const char* kundNr, const char* namn, const char* orgNr, const char* rakAr,
                           const char* path, BOOL sendEmail, const char* savePathIn, BSTR* savePathOut,
                           BOOL ftgVersion, BOOL embedded);
  void SendRevisionMedXALOchXml(const char* kundNr, const char* namn, const char* orgNr, const char* rakAr,
                                const char* path, BOOL sendEmail, const char* savePathIn, BSTR* savePathOut,
                                BOOL ftgVersion, BOOL embedded);
  void SendFjolmarEx(const char* dataDir, const char* kundNr, const char* namn, const char* orgNr,
                     const char* companyType, const char* fjolmar, BOOL sendEmail, const char* savePathIn,
                     BSTR* savePathOut, BOOL ftgVersion);
  void ReceiveFjolmarEx(const char* dataDir, BSTR* kundNr, BSTR* namn, BSTR* orgNr, BSTR* companyType,
                        BSTR* fjolmar, const char* savePathIn, BSTR* savePathOut, const char* orgNrIn,
                        const char* kundNrIn, BOOL ftgVersion);

 private:
  // The send and receive of a closing or a group closing, and the two audit sends, share their parameter lists.
  void InvokeSend(DISPID member, const char* dataDir, const char* kundNr, const char* namn, const char* orgNr,
                  const char* fjolmar, BOOL sendEmail, const char* savePathIn, BSTR* savePathOut, BOOL ftgVersion);
  void InvokeReceive(DISPID member, const char* dataDir, BSTR* kundNr, BSTR* namn, BSTR* orgNr, BSTR* fjolmar,
                     const char* savePathIn, BSTR* savePathOut, const char* orgNrIn, const char* kundNrIn,
                     BOOL ftgVersion);
  void InvokeRevision(DISPID member, const char* kundNr, const char* namn, const char* orgNr, const char* rakAr,
                      const char* path, BOOL sendEmail, const char* savePathIn, BSTR* savePathOut, BOOL ftgVersion,
                      BOOL embedded);
};

struct CReceivedClosing {
  CString kundNr, namn, orgNr, companyType, fjolmar, savePathOut;
};

// What a send hands to the component: the company, the closing folder's name and where the file goes.
struct CSentClosing {
  CString dataDir, kundNr, namn, orgNr, companyType, fjolmar;
  bool sendEmail = false;
  CString savePathIn;
  bool ftgVersion = false;
};

// What the audit export hands to the component: the company, its fiscal year as "YYYYMMDD-YYYYMMDD", the folder
// of the audit material, and where the package goes.
struct CAuditPackage {
  CString kundNr, namn, orgNr, rakAr, path;
  bool sendEmail = false;
  CString savePathIn;
  bool ftgVersion = false;
  bool embedded = false;
};

struct CExchangeFailure {
  CString text;  // at most 255 characters
  bool notCarriedOut = false;
};

class IClosingExchange {
 public:
  virtual ~IClosingExchange() = default;
  virtual bool SetHeaderText(const CString& header, CExchangeFailure& failure) = 0;
  virtual bool SendFjolmarEx(const CSentClosing& sent, CString& savePathOut, CExchangeFailure& failure) = 0;
  virtual bool ReceiveFjolmarEx(const CString& dataDir, CReceivedClosing& received, const CString& savePathIn,
                                const CString& orgNrIn, const CString& kundNrIn, bool ftgVersion,
                                CExchangeFailure& failure) = 0;
  virtual bool SendRevisionUtanXAL(const CAuditPackage& package, CString& savePathOut,
                                   CExchangeFailure& failure) = 0;
};

inline constexpr char kClosingExchangeProgId[] = "XALExchange.XALExchangeObj";
// The component's library, installed beside the program.
inline constexpr char kClosingExchangeLibraryName[] = "XALExchange.so";

// The component's library beside the program, which the program's registration run registers as the installer's
// step (and its unregistration run removes): a program that finds no registration, or no library where the
// registration points, says so when a command needs the component.
CString GetClosingExchangeLibraryPath();
HRESULT RegisterClosingExchange(const CString& libraryPath);
HRESULT UnregisterClosingExchange(const CString& libraryPath);

// A new component; null when it cannot be created.
using ClosingExchangeFactory = std::function<std::unique_ptr<IClosingExchange>()>;
// Installs the factory (an empty one returns to the automation component) and answers the previous one.
ClosingExchangeFactory SetClosingExchangeFactory(ClosingExchangeFactory factory);
std::unique_ptr<IClosingExchange> CreateClosingExchange();
// The same, with the reason the automation component could not be created (empty when the factory answered).
std::unique_ptr<IClosingExchange> CreateClosingExchange(CExchangeFailure& failure);
// The same for a command that cannot go on without it: when the component cannot be created the user is told that
// the command (its what: "skickas", "tas emot") cannot be carried out, and why; null then.
std::unique_ptr<IClosingExchange> CreateClosingExchangeOrSay(const char* what);
