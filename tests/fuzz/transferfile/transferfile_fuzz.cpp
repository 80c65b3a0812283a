// A received transfer file under libFuzzer: the archive engine reads it with the receive's rules for its hooks
// (the version words it takes, the submodule its kind takes, the header line and where each file goes in the
// receiving edition), answering every question as a user who says yes (but for another volume, which a transfer
// file never has), into a target folder of its own. Whatever
// the bytes, the reading ends, and nothing is written outside the target folder.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "component/transferrules.h"
#include "framework/files/backup.h"
#include "framework/services/mail.h"
#include "platform/base/drives.h"
#include "platform/ui/input.h"
#include "platform/ui/window.h"

// The window system's few calls that the message functions make, and the mail program, which a receive never starts:
// the harness has no display and no desktop.
SHORT GetKeyState(int) { return 0; }
BOOL MessageBeep(UINT) { return TRUE; }
int SendMail(const char*, bool) { return 2; }

namespace {

std::string& Root() {
  static std::string root;
  return root;
}

// The company folder the receive of this input writes into, below the data folder.
std::string& TargetName() {
  static std::string name;
  return name;
}

class CFuzzReceive : public CPBackup {
 public:
  CFuzzReceive(CTransferKind::Value kind, bool companyVersion)
      : CPBackup(modeRestore, "1001_", kind == CTransferKind::Closing ? kClosingVersion
                                       : kind == CTransferKind::GroupClosing ? kGroupClosingVersion
                                                                             : kAuditVersion),
        kind_(kind),
        companyVersion_(companyVersion) {}

  // A transfer file is one volume: a file whose index names another is asked for, and the user cancels.
  CString PromptInsertDisk(int volume) override { return volume == -1 || volume == 1 ? "C:\\in\\" : ""; }
  CString GetVolumeFileName() override { return "1001_2011.KTB"; }
  bool IsMultiVolume() override { return false; }
  int AskOverwriteFile(const char*, const char*) override { return 6; }
  int AskCreateMissingFolder(const char*) override { return 6; }
  int OnReadError(const char*) override { return 3; }
  int OnOpenError(const char*) override { return 3; }
  int OnWriteError() override { return 3; }
  int OnOutOfMemory() override { return 3; }
  void OnWrongArchiveType(uint16_t) override {}
  void OnNewerArchiveVersion(int32_t) override {}
  void OnFinished() override {}
  int ConfirmRestoreModule(const char*, const char* submodule) override {
    return SubmoduleFitsKind(kind_, submodule) ? 6 : 2;
  }
  CString MapRestorePath(const char* name) override { return MapTransferPath(kind_, companyVersion_, name); }
  bool AcceptArchiveVersion(uint16_t archiveWord, uint16_t ownWord) override {
    return AcceptTransferVersion(kind_, archiveWord, ownWord);
  }

 private:
  CTransferKind::Value kind_;
  bool companyVersion_;
};

// Whether anything stands below the scratch drive outside the archive's folder and the receive's company folder.
bool WroteOutsideTheTarget() {
  const std::string target = "Data/" + TargetName();
  std::error_code error;
  for (std::filesystem::recursive_directory_iterator it(Root() + "/c", error), end; !error && it != end;
       it.increment(error)) {
    const std::string relative = std::filesystem::relative(it->path(), Root() + "/c").generic_string();
    const bool allowed = relative == "in" || relative.rfind("in/", 0) == 0 || relative == "Data" ||
                         relative == target || relative.rfind(target + "/", 0) == 0;
    if (!allowed) return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::string pattern = std::filesystem::temp_directory_path().string() + "/fjolmar-fuzz-XXXXXX";
  Root() = mkdtemp(pattern.data()) ? pattern : std::string();
  std::filesystem::create_directories(Root() + "/c/in");
  static CDriveMappingOverride drive('C', CDriveMapping{Root() + "/c"});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  // The first byte chooses the receive: its kind and edition.
  const auto kind = CTransferKind::Value(data[0] % 3);
  const bool companyVersion = (data[0] & 4) != 0;
  {
    std::ofstream file(Root() + "/c/in/1001_2011.KTB", std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(data + 1), std::streamsize(size - 1));
  }
  std::filesystem::create_directories(Root() + "/c/Data");
  CFuzzReceive receive(kind, companyVersion);
  if (receive.ReadArchiveIndex() >= 1) {
    const CTransferHeader header = ParseTransferHeader(receive.GetModuleName(0));
    // The program's edition receives into the customer's folder, the company's into the folder of the number.
    TargetName() = "1001";
    if (companyVersion && kind != CTransferKind::AuditMaterial) {
      if (header.orgNo.IsEmpty() || !IsFolderOrgNo(header.writtenOrgNo)) return 0;
      TargetName() = header.orgNo.c_str();
    }
    receive.SetModuleTarget(0, CString("C:\\Data\\") + TargetName().c_str() + "\\");
    receive.Run("C:\\Data\\");
  }
  if (WroteOutsideTheTarget()) abort();
  std::error_code ignored;
  std::filesystem::remove_all(Root() + "/c/Data", ignored);
  return 0;
}
