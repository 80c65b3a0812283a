#include "windows/startguide/guidejournal.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <set>
#include <sstream>
#include <vector>

#include "closing/settings/companyfiles.h"
#include "framework/filesystem/paths.h"
#include "platform/base/drives.h"
#include "platform/base/hostfile.h"

namespace {

std::string HostOf(const CString& windowsPath) {
  std::string host;
  if (WindowsPathToHost(windowsPath, host) != 0) return std::string();
  while (host.size() > 1 && host.back() == '/') host.pop_back();
  return host;
}

std::string HostParentOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos || slash == 0 ? "/" : path.substr(0, slash);
}

CMadeFolderId MadeFolderIdOf(const std::string& path) {
  CMadeFolderId id;
  id.node = GetHostNodeId(path);
  struct statx status {};
  if (id.IsSet() && ::statx(AT_FDCWD, path.c_str(), AT_SYMLINK_NOFOLLOW, STATX_INO | STATX_BTIME, &status) == 0 &&
      (status.stx_mask & STATX_BTIME) != 0) {
    id.bornSeconds = status.stx_btime.tv_sec;
    id.bornNanoseconds = status.stx_btime.tv_nsec;
  }
  return id;
}

std::string RunText(const CHostRunId& run) { return std::to_string(run.process) + "-" + std::to_string(run.start); }

bool ParseRun(const std::string& text, CHostRunId& run) {
  const size_t dash = text.find('-');
  if (dash == std::string::npos || dash == 0 || dash + 1 == text.size()) return false;
  for (size_t i = 0; i < text.size(); ++i)
    if (i != dash && (text[i] < '0' || text[i] > '9')) return false;
  try {
    run.process = int32_t(std::stol(text.substr(0, dash)));
    run.start = std::stoull(text.substr(dash + 1));
  } catch (...) {
    return false;
  }
  return true;
}

// The folder's path below the base, without backslashes at its ends; empty when it lies elsewhere.
CString BelowBase(const CString& base, CString folder) {
  RemoveBackslash(folder);
  if (folder.GetLength() <= base.GetLength() || folder.Left(base.GetLength()).CompareNoCase(base) != 0)
    return CString();
  return folder.Mid(base.GetLength());
}

// Every name is a path below the base, of plain names on one line: a journal that says otherwise is no guide's.
bool LiesBelowBase(const CString& below) {
  if (below.IsEmpty() || below.FindOneOf(":/\r\n") >= 0) return false;
  for (int start = 0; start <= below.GetLength();) {
    int end = below.Find('\\', start);
    if (end < 0) end = below.GetLength();
    const CString name = below.Mid(start, end - start);
    if (name.IsEmpty() || name == "." || name == "..") return false;
    start = end + 1;
  }
  return true;
}

// What a journal holds: the run and, for each folder it names, its path below the base and, once it was made,
// its identity.
struct CGuideRecord {
  CHostRunId run;
  CString company, work, closing;
  CMadeFolderId companyId, workId;
};

std::string NodeText(const CMadeFolderId& id) {
  return std::to_string(id.node.device) + " " + std::to_string(id.node.inode) + " " + std::to_string(id.bornSeconds) +
         " " + std::to_string(id.bornNanoseconds);
}

bool ParseNode(std::istringstream& numbers, CMadeFolderId& id) {
  return bool(numbers >> id.node.device >> id.node.inode >> id.bornSeconds >> id.bornNanoseconds) && id.IsSet();
}

std::string RecordText(const CGuideRecord& record) {
  std::ostringstream text;
  text << "run " << record.run.process << " " << record.run.start << "\n";
  if (!record.company.IsEmpty()) text << "company " << record.company.c_str() << "\n";
  if (record.companyId.IsSet()) text << "companyid " << NodeText(record.companyId) << "\n";
  if (!record.work.IsEmpty()) text << "work " << record.work.c_str() << "\n";
  if (record.workId.IsSet()) text << "workid " << NodeText(record.workId) << "\n";
  if (!record.closing.IsEmpty()) text << "closing " << record.closing.c_str() << "\n";
  return text.str();
}

bool ParseRecordLine(const std::string& key, const std::string& value, CGuideRecord& record) {
  std::istringstream numbers(value);
  if (key == "run") return bool(numbers >> record.run.process >> record.run.start);
  if (key == "companyid") return ParseNode(numbers, record.companyId);
  if (key == "workid") return ParseNode(numbers, record.workId);
  CString* path = key == "company" ? &record.company : key == "work" ? &record.work : key == "closing" ? &record.closing
                                                                                                      : nullptr;
  if (!path) return false;
  *path = value.c_str();
  return LiesBelowBase(*path);
}

bool ParseRecord(const std::string& bytes, CGuideRecord& record) {
  std::istringstream lines(bytes);
  std::string line;
  bool run = false;
  while (std::getline(lines, line)) {
    const size_t space = line.find(' ');
    if (space == std::string::npos || !ParseRecordLine(line.substr(0, space), line.substr(space + 1), record))
      return false;
    run = run || line.compare(0, space, "run") == 0;
  }
  return run && (record.companyId.IsSet() ? !record.company.IsEmpty() : true) &&
         (record.workId.IsSet() ? !record.work.IsEmpty() : true);
}

std::vector<std::string> NamesIn(const std::string& folder) {
  std::vector<std::string> names;
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return names;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  ::closedir(dir);
  return names;
}

bool IsKeywordFile(const std::string& folder, const std::string& name) {
  struct stat status {};
  return CString(name.c_str()).CompareNoCase(kCompanyFileName) == 0 &&
         ::lstat((folder + "/" + name).c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

// The company folder the guide made, when it holds nothing but the keyword file the guide wrote in it.
void RemoveMadeCompany(const std::string& company, const CMadeFolderId& id) {
  if (!id.IsSet()) {
    ::rmdir(company.c_str());  // made just before the run was killed: empty, or someone else's
    return;
  }
  if (MadeFolderIdOf(company) != id) return;
  const std::vector<std::string> names = NamesIn(company);
  for (const std::string& name : names)
    if (!IsKeywordFile(company, name)) return;
  for (const std::string& name : names) ::unlink((company + "/" + name).c_str());
  ::rmdir(company.c_str());
}

// The work folder is the guide's by its identity, under either name; made but not yet written down, it is empty.
void RemoveWork(const CString& base, const CGuideRecord& record) {
  if (record.work.IsEmpty()) return;
  const std::string work = HostOf(base + record.work);
  if (work.empty()) return;
  if (!record.workId.IsSet()) {
    ::rmdir(work.c_str());
    return;
  }
  for (const CString& name : {record.work, record.closing}) {
    if (name.IsEmpty()) continue;
    const std::string path = HostOf(base + name);
    if (!path.empty() && MadeFolderIdOf(path) == record.workId) {
      RemoveHostTree(path);
      FlushHostFolder(HostParentOf(path));
    }
  }
}

void FinishJournal(const CString& base, const std::string& journal) {
  std::string bytes;
  CGuideRecord record;
  if (!ReadHostFile(journal, bytes) || !ParseRecord(bytes, record) || IsHostRunAlive(record.run)) return;
  RemoveWork(base, record);
  if (!record.company.IsEmpty()) {
    const std::string company = HostOf(base + record.company);
    if (!company.empty()) RemoveMadeCompany(company, record.companyId);
  }
  const std::string hostBase = HostParentOf(journal);
  FlushHostFolder(hostBase);
  ::unlink(journal.c_str());
  FlushHostFolder(hostBase);
}

}  // namespace

CGuideJournal::CGuideJournal(const CString& base) : base_(base) {
  AddBackslash(base_);
  hostBase_ = HostOf(base_);
  if (!hostBase_.empty()) hostJournal_ = hostBase_ + "/" + kGuideJournalMark + RunText(GetCurrentHostRun());
}

CGuideJournal::~CGuideJournal() { Finish(); }

bool CGuideJournal::PlanCompany(const CString& companyFolder) {
  const CString company = BelowBase(base_, companyFolder);
  if (!LiesBelowBase(company)) return false;
  company_ = company;
  companyId_ = {};
  return Write();
}

bool CGuideJournal::CompanyMade(const CString& companyFolder) {
  if (BelowBase(base_, companyFolder).CompareNoCase(company_) != 0) return false;
  companyId_ = MadeFolderIdOf(HostOf(base_ + company_));
  return companyId_.IsSet() && Write();
}

bool CGuideJournal::DropCompany() {
  company_.Empty();
  companyId_ = {};
  return Write();
}

bool CGuideJournal::PlanWork(const CString& workFolder) {
  const CString work = BelowBase(base_, workFolder);
  if (!LiesBelowBase(work)) return false;
  work_ = work;
  workId_ = {};
  closing_.Empty();
  return Write();
}

bool CGuideJournal::WorkMade() {
  workId_ = MadeFolderIdOf(HostOf(base_ + work_));
  return workId_.IsSet() && Write();
}

bool CGuideJournal::PlanClosingName(const CString& closingFolder) {
  const CString closing = BelowBase(base_, closingFolder);
  if (!LiesBelowBase(closing)) return false;
  closing_ = closing;
  return Write();
}

void CGuideJournal::Finish() {
  if (!written_) return;
  ::unlink(hostJournal_.c_str());
  FlushHostFolder(hostBase_);
  written_ = false;
}

bool CGuideJournal::Write() {
  if (hostJournal_.empty()) return false;
  const CGuideRecord record{GetCurrentHostRun(), company_, work_, closing_, companyId_, workId_};
  if (!ReplaceHostFile(hostJournal_, RecordText(record))) return false;
  written_ = true;
  // The journal's name reaches the disk before the folder it announces.
  return FlushHostFolder(hostBase_);
}

void FinishInterruptedGuides(const CString& base) {
  CString folder = base;
  AddBackslash(folder);
  const std::string hostBase = HostOf(folder);
  if (hostBase.empty()) return;
  const std::string mark = kGuideJournalMark;
  // A run by its journal, or by the replacement of it that the run was writing when it was killed.
  std::set<std::string> runs;
  for (const std::string& name : NamesIn(hostBase))
    if (name.compare(0, mark.size(), mark) == 0)
      runs.insert(name.substr(mark.size(), name.find('.', mark.size()) - mark.size()));
  for (const std::string& text : runs) {
    CHostRunId run;
    if (!ParseRun(text, run) || IsHostRunAlive(run)) continue;
    const std::string journal = hostBase + "/" + mark + text;
    RemoveStaleReplacements(journal);  // the journal's own write that the killed run broke off
    if (GetHostNodeId(journal).IsSet()) FinishJournal(folder, journal);
  }
}
