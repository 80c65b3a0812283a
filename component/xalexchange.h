#pragma once
// The data-exchange component's automation face: its class, interface and type library, the ProgIDs under which
// the main program creates it, and the dispatch ids of the interface's methods.

#include "platform/automation/dispatch.h"

inline constexpr CLSID CLSID_XALExchangeObj{0xDF9E120E, 0x474F, 0x480C, {0x85, 0xE0, 0xFB, 0xCC, 0xAD, 0x88, 0xEE, 0x2E}};
inline constexpr IID IID_IXALExchange{0x915151CC, 0xF9B3, 0x45DD, {0x95, 0x22, 0xEC, 0xF6, 0x99, 0x32, 0x9A, 0x11}};
inline constexpr GUID LIBID_XALEXCHANGELib{0xCAF0AD9A, 0x1927, 0x4242, {0xA2, 0x18, 0x50, 0x1E, 0x85, 0xAD, 0x0C, 0xC5}};

inline constexpr const char* kXALExchangeProgId = "XALExchange.XALExchangeObj.1";
inline constexpr const char* kXALExchangeIndependentProgId = "XALExchange.XALExchangeObj";
inline constexpr const char* kXALExchangeClassDescription = "XALExchangeObj Class";
inline constexpr const char* kXALExchangeLibraryHelp = "XALExchange 1.0 Type Library";
// The library's module, named after its file as the platform names a loaded library's module.
inline constexpr const char* kXALExchangeModuleName = "XALExchange";

// The interface's methods in their order; their dispatch ids are their places.
enum XALExchangeDispid : DISPID {
  kDispidSendFjolmar = 1,
  kDispidReceiveFjolmar,
  kDispidSetHeaderText,
  kDispidSendRevision,
  kDispidSendKoncern,
  kDispidReceiveKoncern,
  kDispidGetRevisionInfo,
  kDispidReceiveRevision,
  kDispidSendRevisionUtanXAL,
  kDispidSendRevisionMedXALOchXml,
  kDispidSendFjolmarEx,
  kDispidReceiveFjolmarEx,
};

// The exchange interface: one object is created for each command of the main program, which sets the header text
// first and then calls one method. Texts come and go as automation strings (Windows-1252 inside); a flag counts as
// set only when it is -1. Every method but SetHeaderText answers S_OK or E_ABORT, the latter after the component
// has said why; an out-text is a new string the caller frees, written only on S_OK.
class IXALExchange : public IDispatch {
 public:
  // A closing (send: the folder of the closing below the customer's folder) into a ".KTB" file, to a file the user
  // chooses or, mailed, into a temporary folder; savePathOut is where it went.
  virtual HRESULT SendFjolmar(BSTR dataDir, BSTR kundNr, BSTR namn, BSTR orgNr, BSTR fjolmar, LONG sendEmail,
                              BSTR savePathIn, BSTR* savePathOut, LONG ftgVersion) = 0;
  // A ".KTB" file the user chooses, unpacked into the customer's folder (the company's own edition: into the folder
  // of the number the file names) after the receiving company's number is checked against the file's.
  virtual HRESULT ReceiveFjolmar(BSTR dataDir, BSTR* kundNr, BSTR* namn, BSTR* orgNr, BSTR* fjolmar,
                                 BSTR savePathIn, BSTR* savePathOut, BSTR orgNrIn, BSTR kundNrIn,
                                 LONG ftgVersion) = 0;
  // The caller's product title: from now on the component's application name, which titles its boxes and its
  // wait dialog. Always S_OK.
  virtual HRESULT SetHeaderText(BSTR header) = 0;
  // Audit material of the fiscal year rakAr into a ".KTR" file, with the outside data register's export.
  virtual HRESULT SendRevision(BSTR kundNr, BSTR namn, BSTR orgNr, BSTR rakAr, BSTR path, LONG sendEmail,
                               BSTR savePathIn, BSTR* savePathOut, LONG ftgVersion) = 0;
  virtual HRESULT SendKoncern(BSTR dataDir, BSTR kundNr, BSTR namn, BSTR orgNr, BSTR koncern, LONG sendEmail,
                              BSTR savePathIn, BSTR* savePathOut, LONG ftgVersion) = 0;
  virtual HRESULT ReceiveKoncern(BSTR dataDir, BSTR* kundNr, BSTR* namn, BSTR* orgNr, BSTR* koncern,
                                 BSTR savePathIn, BSTR* savePathOut, BSTR orgNrIn, BSTR kundNrIn,
                                 LONG ftgVersion) = 0;
  // The header of the ".KTR" file at dataDir.
  virtual HRESULT GetRevisionInfo(BSTR dataDir, BSTR* orgNr, BSTR* kundNr, BSTR* namn, BSTR* rakAr) = 0;
  // The ".KTR" file at dataDir unpacked into the data folder dataDirSave.
  virtual HRESULT ReceiveRevision(BSTR dataDir, BSTR dataDirSave) = 0;
  // The audit sends without the outside data register, and with it and the XML files.
  virtual HRESULT SendRevisionUtanXAL(BSTR kundNr, BSTR namn, BSTR orgNr, BSTR rakAr, BSTR path, LONG sendEmail,
                                      BSTR savePathIn, BSTR* savePathOut, LONG ftgVersion, LONG embedded) = 0;
  virtual HRESULT SendRevisionMedXALOchXml(BSTR kundNr, BSTR namn, BSTR orgNr, BSTR rakAr, BSTR path,
                                           LONG sendEmail, BSTR savePathIn, BSTR* savePathOut, LONG ftgVersion,
                                           LONG embedded) = 0;
  // SendFjolmar with the company type, which the file carries.
  virtual HRESULT SendFjolmarEx(BSTR dataDir, BSTR kundNr, BSTR namn, BSTR orgNr, BSTR companyType, BSTR fjolmar,
                                LONG sendEmail, BSTR savePathIn, BSTR* savePathOut, LONG ftgVersion) = 0;
  virtual HRESULT ReceiveFjolmarEx(BSTR dataDir, BSTR* kundNr, BSTR* namn, BSTR* orgNr, BSTR* companyType,
                                   BSTR* fjolmar, BSTR savePathIn, BSTR* savePathOut, BSTR orgNrIn, BSTR kundNrIn,
                                   LONG ftgVersion) = 0;

 protected:
  ~IXALExchange() = default;
};
