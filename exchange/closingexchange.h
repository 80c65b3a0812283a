#pragma once
// The data-exchange component that packs and unpacks a closing as a transfer file, as the send and receive
// commands use it. The program reaches it through automation ("XALExchange.XALExchangeObj"), created anew for
// each command and released when the command ends; where it is not registered the commands end silently. A
// failed call answers false with the component's reason, and whether the call was not carried out at all (a
// failure of the automation itself, which the receive shows).

#include <functional>
#include <memory>

#include "platform/base/cstring.h"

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
};

inline constexpr char kClosingExchangeProgId[] = "XALExchange.XALExchangeObj";

// A new component; null when it cannot be created.
using ClosingExchangeFactory = std::function<std::unique_ptr<IClosingExchange>()>;
// Installs the factory (an empty one returns to the automation component) and answers the previous one.
ClosingExchangeFactory SetClosingExchangeFactory(ClosingExchangeFactory factory);
std::unique_ptr<IClosingExchange> CreateClosingExchange();
