#pragma once
// CSendRec: the transfer file of the data-exchange component. One archive carries one customer's closing, group
// closing or audit material, with the company's header line (name, organisation number, closing name) and company
// type inside it; a received archive is tested for its kind and its owner and unpacked into that customer's
// folders. The component's own questions and messages answer the archive engine's hooks, and a job runs under the
// component's wait dialog.
//
// One object serves one call: constructed with mode and customer number, its fields filled, Run once, its fields
// read back.

#include <cstdint>
#include <memory>

#include "component/transferrules.h"
#include "framework/dialogs/abortdlg.h"
#include "framework/dialogs/dialogbackup.h"
#include "framework/files/folderswap.h"

class CSendRec : public CPDialogBackup {
 public:
  using TransferKind = CTransferKind::Value;
  static constexpr TransferKind Closing = CTransferKind::Closing;
  static constexpr TransferKind GroupClosing = CTransferKind::GroupClosing;
  static constexpr TransferKind AuditMaterial = CTransferKind::AuditMaterial;

  // mode: 0 write to a file, 1 receive, 2 write and hand to the mail program. The version word is the audit's when
  // auditPacking is set, else the closing's or the group closing's.
  CSendRec(int32_t mode, const char* customerNo, bool auditPacking, bool closing);
  ~CSendRec() override;

  // Runs the job prepared in the fields under the caller's open wait dialog, or the component's own when none is
  // given. The outcome is Failed.
  void Run(CAbortDlg* dialog);
  // Reads the header of an existing archive (named by GetDefaultArchiveName) without unpacking it; true when the
  // archive could be read.
  bool ReadArchiveInfo();
  // Writing: composes the module list. Receiving: reads the header and sets the restore target. True when the job
  // may go on.
  bool PrepareArchive();
  // DataDir, the name and a backslash.
  CString GetCompanyFolder(const char* name) const;
  // Chooses the file to write or to receive (a temporary folder when mailing); false when the user dismissed the
  // dialog.
  virtual bool PrepareTarget();

  // The archive engine's hooks.
  bool OnAllModulesRestored(const CString& root) override;
  CString PromptInsertDisk(int volume) override;
  bool IsWorkFile(const CString& name, bool folder) const override;
  int OnReadError(const char* text) override;
  bool ClearTarget(const char* prefix) override;
  void OnTargetWriteProtected(const char* folder) override;
  int AskOverwriteFile(const char* targetFolder, const char* name) override;
  void OnWrongArchiveType(uint16_t versionWord) override;
  int AskCreateMissingFolder(const char* folder) override;
  int ConfirmRestoreModule(const char* moduleName, const char* submoduleName) override;
  void OnFinished() override;
  int OnProgress(const char* moduleName, const char* moduleFolder, const char* submoduleName, const char* fileName,
                 uint64_t done, uint64_t total) override;
  CString GetExtension() override;
  CString MapRestorePath(const char* name) override;
  bool AcceptArchiveVersion(uint16_t archiveWord, uint16_t ownWord) override;
  bool IsMultiVolume() override;
  CString GetFileFilter() override;
  CString GetOpenTitle() override;
  CString GetSaveTitle() override;
  CString GetDefaultArchiveName() override;

  CString DataDir;        // the data folder, ending with a backslash as the caller passes it
  CString SourceFolder;   // the folder of a received audit file, and the folder read from when none was chosen
  CString CustomerNo;
  CString CompanyName;    // the header line: name, organisation number and closing name
  CString OrgNo;
  CString CompanyType;    // kept in the archive under "CompanyType"
  CString ClosingName;    // the closing or group closing, or the fiscal year of audit material
  CString ExpectedOrgNo;  // the receiving company's organisation number
  bool CompanyVersion = false;  // the company's own edition: no "Fjolmar\" or "Koncern\" level
  bool AuditPacking = false;
  bool WithoutXALData = false;
  bool Embedded = false;
  bool WithXml = false;
  TransferKind Kind = Closing;
  int Failed = 0;
  CString FileName;       // the archive's name when an existing audit file is read
  CAbortDlg WaitDialog;
  CString TempFolder;     // where a mailed file is written, with a trailing backslash
  bool AskBeforeOverwrite = true;

 protected:
  int AskTarget(bool withDialog, CString& path) override;
  // The user's answer to receiving the package's closing (or audit file) into the company.
  virtual int ConfirmReceive(const CString& submodule);

 private:
  bool PrepareWriting();
  bool PrepareReceiving();
  bool PrepareMailFolder();
  // The received closing's refusals before its question: a submodule of another kind, another company's number.
  bool RefuseSubmodule(const CString& submodule);
  // A received closing is read into a work folder beside its own and swapped in whole once it is read.
  bool BeginClosingSwap();
  CString ClosingBelowCompany() const;
  CString FinalNameOf(const CString& received) const;

  CAbortDlg* activeDialog_ = nullptr;
  CString chosenTitle_;  // the title of the file chosen to receive: the archive's name, whatever its digits
  CString receivingFolder_;  // the company folder a closing is received into
  std::unique_ptr<CFolderSwap> swap_;  // the received closing's, while it is read
};
