#pragma once
// CAutomationApplication: the automation object "KAXOFjolmar.Application" through which other programs (above all
// the bureau product) drive the running program: its version, the companies and closings of a data folder, and
// the export of one closing into a file of a new temporary folder. Requests and replies are small XML documents
// passed as strings; every failure is answered in the reply, and the calls themselves always succeed. One calling
// program at a time is served: the first call takes the lock file "FmComLock.dat" in the temporary folder, denying
// everyone else to read it, and holds it until the object goes.

#include <functional>
#include <vector>

#include "platform/automation/dispatchobject.h"
#include "framework/values/xmlwriter.h"
#include "platform/base/cfile.h"
#include "platform/base/cstring.h"

inline constexpr char kAutomationProgId[] = "KAXOFjolmar.Application";
inline constexpr char kAutomationLockFileName[] = "FmComLock.dat";

// The class, its dispatch interface and its type library (version 1.0).
inline constexpr CLSID CLSID_FjolmarApplication{
    0x04C34FF2, 0xC5A1, 0x496B, {0xA5, 0x8B, 0x1E, 0xE8, 0x04, 0xD6, 0xE1, 0x52}};
inline constexpr IID IID_IFjolmarApplication{
    0x2B698B56, 0xB266, 0x4B36, {0x8E, 0x45, 0x48, 0xC8, 0xA1, 0xE7, 0xB9, 0x5A}};
inline constexpr GUID LIBID_FjolmarApplication{
    0xB367C526, 0x6780, 0x4652, {0xA3, 0x36, 0xCA, 0x39, 0x75, 0x03, 0xAE, 0xC0}};

// The dispatch interface: 1 GetFjolmarVersion, 2 GetFjolmarInfo, 3 DoFjolmarExport. Each reply is a new string
// that the caller frees.
class IFjolmarApplication : public IDispatch {
 public:
  virtual HRESULT GetFjolmarVersion(BSTR* reply) = 0;
  virtual HRESULT GetFjolmarInfo(BSTR request, BSTR* reply) = 0;
  virtual HRESULT DoFjolmarExport(BSTR request, BSTR* reply) = 0;

 protected:
  ~IFjolmarApplication() = default;
};

const InterfaceDescription& GetFjolmarApplicationDescription();
// The module the objects keep alive: the program's own.
CServerModule& GetAutomationModule();

class CAutomationApplication final : public CDispatchObject<IFjolmarApplication> {
 public:
  // A new object with one reference (the factory's creation).
  static IUnknown* Create(CServerModule& module);

  HRESULT GetFjolmarVersion(BSTR* reply) override;
  HRESULT GetFjolmarInfo(BSTR request, BSTR* reply) override;
  HRESULT DoFjolmarExport(BSTR request, BSTR* reply) override;

  // Takes the lock file, or goes on with the one this object holds; false when another caller holds it.
  bool LockSingleCaller();

 private:
  explicit CAutomationApplication(CServerModule& module);
  ~CAutomationApplication() override;
  // The reply's header after the lock was asked for; a refused lock ends the reply, and the answer is false.
  bool StartServedReply(CPXMLWriter& reply);

  CFile lockFile_;
  // The folders of the export files this object answered with: the caller reads them until it releases the object.
  std::vector<CString> replyFolders_;
};

// What ends a program that was started for automation: run when its last object goes (the main window's
// preparation for the end, then the end itself). None for an ordinary start, which goes on after its callers.
void SetAutomationProgramEnd(std::function<void()> end);
// Runs that end now, when one is set.
void RunAutomationProgramEnd();
// The objects alive now.
int GetAutomationObjectCount();
