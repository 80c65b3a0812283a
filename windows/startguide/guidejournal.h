#pragma once
// What a start guide has made on the disk, kept in a journal in the data folder while it runs, so that a guide
// whose program is killed leaves nothing of itself behind: the next start removes what the journal names.
//
// The journal is written before each folder is made and again once it exists, with its identity on the disk; it
// goes when the guide has saved its closing, or when it fails or is cancelled (having removed what it made). The
// next start finishes a journal whose run no longer lives: the work folder that is the guide's by its identity
// goes, under its work name or the closing's name it was being given; a folder whose identity the run never wrote
// goes only while it is empty; the company folder the guide made goes only when it holds nothing but the
// company's keyword file the guide wrote there. Nothing else is touched, and never a folder because of its name.

#include <cstdint>
#include <string>

#include "framework/files/folderexchange.h"
#include "platform/base/cstring.h"

// A journal's name begins with this, followed by its run.
inline constexpr char kGuideJournalMark[] = "~PBGUIDE~";

// A folder as the disk knows it: its node, and its birth where the file system keeps one, so that a folder made
// later in the node of a removed one is not taken for it.
struct CMadeFolderId {
  CHostNodeId node;
  int64_t bornSeconds = 0;
  uint32_t bornNanoseconds = 0;
  bool IsSet() const { return node.IsSet(); }
  friend bool operator==(const CMadeFolderId&, const CMadeFolderId&) = default;
};

class CGuideJournal {
 public:
  // base: the folder that keeps the journal and holds every folder the guide makes, ending in a backslash.
  explicit CGuideJournal(const CString& base);
  // A guide that ends any way leaves no journal.
  ~CGuideJournal();
  CGuideJournal(const CGuideJournal&) = delete;
  CGuideJournal& operator=(const CGuideJournal&) = delete;

  // Each false when the journal could not be written: the folder must then not be made or renamed.
  // Before the company's folder is made, and once it exists (before anything is written in it).
  bool PlanCompany(const CString& companyFolder);
  bool CompanyMade(const CString& companyFolder);
  // The company folder was not made after all (the guide removed what it had made of it).
  bool DropCompany();
  // Before the work folder is made, and once it exists (before anything is written in it).
  bool PlanWork(const CString& workFolder);
  bool WorkMade();
  // Before the work folder is renamed to the closing's name.
  bool PlanClosingName(const CString& closingFolder);
  // The guide is over: the journal goes.
  void Finish();

 private:
  bool Write();

  CString base_;
  std::string hostBase_, hostJournal_;
  CString company_, work_, closing_;  // below the base, without backslashes at the ends; empty when none
  CMadeFolderId companyId_, workId_;
  bool written_ = false;
};

// Removes what the journals of guides that no longer run name, and the journals. base: the data folder.
void FinishInterruptedGuides(const CString& base);
