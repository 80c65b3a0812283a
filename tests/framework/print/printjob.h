#pragma once
// A print job's surroundings for tests: C: in a scratch folder, the virtual printer writing there, an
// application object with its support, warnings collected instead of shown, and a document that prints one
// text a page.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "framework/controls/appsupport.h"
#include "framework/print/printdata.h"
#include "framework/print/printhandler.h"
#include "framework/messages/appmessages.h"
#include "platform/appfw/winapp.h"
#include "platform/base/drives.h"
#include "platform/base/resources.h"
#include "platform/printer/printdlg.h"
#include "platform/printer/printers.h"
#include "platform/printer/spooler.h"

namespace printtest {

class CJobAppSupport : public CAppSupport {
 public:
  UINT GetProfileNameId() override { return 4; }
  UINT GetProductNameId() override { return 6; }
  UINT GetAppTitleId() override { return 57344; }
  CString GetDefaultFolder() override { return defaultFolder; }
  int GetSettingInt(const char*, const char* entry, int defaultValue) override {
    return CString(entry) == "ONEPAGEPERDOC" ? onePagePerDocument : defaultValue;
  }
  int onePagePerDocument = 0;
  CString defaultFolder;
};

// Prints its texts one a page; with printer blocks of its own it asks for that printer.
class CPagesDocument : public CPrintData {
 public:
  explicit CPagesDocument(std::vector<std::string> texts) : texts_(std::move(texts)) {}
  int Print(uint32_t) override {
    for (size_t i = 0; i < texts_.size(); ++i) {
      if (i) NewPage();
      SetTextStyle(0);
      PrintValue(0, texts_[i].c_str(), 1);
    }
    return 0;
  }
  int PrintWithContext(CPrintInfoStruct*) override { return Print(0); }
  const void* GetDevNames() override { return names; }
  const void* GetDevMode() override { return mode; }

  HGLOBAL names = nullptr;
  HGLOBAL mode = nullptr;

 private:
  std::vector<std::string> texts_;
};

inline constexpr StringResource kJobStrings[] = {{4, "KAXO Fjolmar"}, {57344, "Zelko Fjolmar"}};

// The document with its page header printed through a job that owns it to the PDF file target, a path on C:; false
// when the job laid out no page or wrote no file.
inline bool PrintToPdfFile(std::unique_ptr<CPrintData> print, CString target) {
  CPrintHandler job;
  job.showPrintDialog = false;
  job.AddWithHeader(print.get(), 0u);
  job.AddOwned(print.release(), 0u);
  if (!job.RecordPages(0, 0)) return false;
  return job.PrintToPdf(false, false, &target, nullptr, true, "", nullptr, "");
}

// A job's surroundings on a bench that has its own C: drive: the job's strings, the virtual printer writing into
// the spool folder (a host path), no print dialog answers and warnings collected; all undone when it ends.
class CJobSurroundings {
 public:
  explicit CJobSurroundings(const std::string& spoolHost) {
    AddStringTable(GetProgramModule(), kJobStrings);
    SetVirtualPrinterFolder(spoolHost);
    ClearPrintDialogAnswers();
    StartMessageCollection();
  }
  ~CJobSurroundings() {
    StopMessageCollection();
    SetVirtualPrinterFolder("");
    RemoveStringTable(GetProgramModule(), kJobStrings);
  }
  CJobSurroundings(const CJobSurroundings&) = delete;
  CJobSurroundings& operator=(const CJobSurroundings&) = delete;
};

class JobFixture : public ::testing::Test {
 protected:
  JobFixture()
      : root_(std::filesystem::temp_directory_path() / ("printjob-" + std::to_string(::getpid()))),
        drive_('C', CDriveMapping{(std::filesystem::create_directories(root_ / "spool"), root_.string())}) {
    AddStringTable(GetProgramModule(), kJobStrings);
    SetVirtualPrinterFolder((root_ / "spool").string());
    ClearPrintDialogAnswers();
    StartMessageCollection();
  }
  ~JobFixture() override {
    StopMessageCollection();
    SetVirtualPrinterFolder("");
    RemoveStringTable(GetProgramModule(), kJobStrings);
    std::filesystem::remove_all(root_);
  }

  // The documents the virtual printer wrote since the fixture began.
  std::vector<std::string> NewSpooledFiles() const {
    std::vector<std::string> all = GetSpooledFiles();
    return std::vector<std::string>(all.begin() + long(spooledBefore_), all.end());
  }
  std::string Host(const char* name) const { return (root_ / name).string(); }

  std::filesystem::path root_;
  CDriveMappingOverride drive_;
  CWinApp app_{"Fjolmar"};
  CJobAppSupport support_;
  size_t spooledBefore_ = GetSpooledFiles().size();
};

}  // namespace printtest
