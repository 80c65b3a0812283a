#pragma once
// A stand-in of the data-exchange component for the send and receive tests: it answers as the test scripts it and
// keeps what it was given. The command's component lives for one command; the stand-in is the test's, so the
// factory hands out forwarders to it.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "windows/exchange/audit/closingexchange.h"

class CStandInExchange : public IClosingExchange {
 public:
  bool SetHeaderText(const CString& header, CExchangeFailure&) override {
    headers.emplace_back(header.c_str());
    return true;
  }
  bool SendFjolmarEx(const CSentClosing& sentClosing, CString& savePathOut, CExchangeFailure& failure) override {
    sent.push_back(sentClosing);
    return AnswerSend(savePathOut, failure);
  }
  bool ReceiveFjolmarEx(const CString& dataDir, CReceivedClosing& received, const CString&, const CString&,
                        const CString&, bool ftgVersion, CExchangeFailure& failure) override {
    givenDataDir = dataDir.c_str();
    givenFtgVersion = ftgVersion;
    if (onReceive) onReceive();
    received = answer;
    failure = fail;
    return fail.text.IsEmpty();
  }
  bool SendRevisionUtanXAL(const CAuditPackage& package, CString& savePathOut, CExchangeFailure& failure) override {
    audits.push_back(package);
    return AnswerSend(savePathOut, failure);
  }

  // Installs the factory: a forwarder to this stand-in while present, else no component.
  void Install(const bool& present) {
    SetClosingExchangeFactory([this, &present]() -> std::unique_ptr<IClosingExchange> {
      if (!present) return nullptr;
      return std::make_unique<CForwardingExchange>(*this);
    });
  }

  CReceivedClosing answer;
  CExchangeFailure fail;
  CString answerSavePath;
  std::function<void()> onSend;  // runs inside the send call, as the component packs the files
  std::function<void()> onReceive;  // runs inside the receive call, as the component unpacks the files
  std::vector<std::string> headers;
  std::vector<CSentClosing> sent;
  std::vector<CAuditPackage> audits;
  std::string givenDataDir;
  bool givenFtgVersion = false;

 private:
  // What a send answers: the scripted folder or failure, after the packing the test runs inside the call.
  bool AnswerSend(CString& savePathOut, CExchangeFailure& failure) {
    if (onSend) onSend();
    savePathOut = answerSavePath;
    failure = fail;
    return fail.text.IsEmpty();
  }

  class CForwardingExchange : public IClosingExchange {
   public:
    explicit CForwardingExchange(CStandInExchange& to) : to_(to) {}
    bool SetHeaderText(const CString& header, CExchangeFailure& failure) override {
      return to_.SetHeaderText(header, failure);
    }
    bool SendFjolmarEx(const CSentClosing& sent, CString& savePathOut, CExchangeFailure& failure) override {
      return to_.SendFjolmarEx(sent, savePathOut, failure);
    }
    bool ReceiveFjolmarEx(const CString& dataDir, CReceivedClosing& received, const CString& savePathIn,
                          const CString& orgNrIn, const CString& kundNrIn, bool ftgVersion,
                          CExchangeFailure& failure) override {
      return to_.ReceiveFjolmarEx(dataDir, received, savePathIn, orgNrIn, kundNrIn, ftgVersion, failure);
    }
    bool SendRevisionUtanXAL(const CAuditPackage& package, CString& savePathOut, CExchangeFailure& failure) override {
      return to_.SendRevisionUtanXAL(package, savePathOut, failure);
    }

   private:
    CStandInExchange& to_;
  };
};
