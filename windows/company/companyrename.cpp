#include "windows/company/companyrename.h"

#include <cstring>

#include "closing/document/data/basebokfdata.h"
#include "closing/settings/nvappdata.h"
#include "framework/filesystem/paths.h"
#include "platform/base/fileapi.h"

namespace {

constexpr char kForbiddenNameChars[] = "/\\:*?\"<>|.";

CString TrimmedRight(const char* text) {
  CString trimmed(text);
  trimmed.TrimRight();
  return trimmed;
}

// Moves the folder with the closing's lock let go, and takes the lock again on whatever folder is current after
// update ran (update runs only after a successful move).
template <class Update>
bool MoveWithLockReleased(CBaseBokfData& closing, const CString& from, const CString& to, Update update) {
  closing.UnlockDataFiles();
  CString source = from, target = to;
  RemoveBackslash(source);
  RemoveBackslash(target);
  const bool moved = MoveFileA(source, target) != FALSE;
  if (moved) update();
  closing.LockDataFiles();
  return moved;
}

}  // namespace

bool HasForbiddenNameChar(const char* text) { return text && std::strpbrk(text, kForbiddenNameChars) != nullptr; }

CString GetCompanyFolder(const CNVAppData& company) { return GetParentFolder(company.dataFolder); }

CString RenameCompanyFolder(CBaseBokfData& closing, CNVAppData& company, const CNVAppData& startRecord,
                            CDOrgNo& saved) {
  if (company.orgNumber == saved) return CString();
  const CString number = TrimmedRight(company.orgNumber.GetText());
  const char* refusal = nullptr;
  const CString newFolder = startRecord.dataFolder.GetString() + number;
  if (number.IsEmpty())
    refusal = kOrgNoEmpty;
  else if (HasForbiddenNameChar(number))
    refusal = kOrgNoForbidden;
  else if (FileExists(newFolder))
    refusal = kOrgNoTaken;
  else if (!MoveWithLockReleased(closing, GetCompanyFolder(company), newFolder, [&] {
             company.dataFolder = CombineFolderPath(newFolder, closing.closingName);
           }))
    refusal = kOrgNoMoveFailed;
  if (refusal) {
    company.orgNumber.Assign(saved);
    return refusal;
  }
  saved.Assign(company.orgNumber);
  return CString();
}

CString AcceptOrgNumber(CNVAppData& company, CDOrgNo& saved) {
  if (company.orgNumber == saved) return CString();
  if (company.orgNumber.IsEmpty() && !saved.IsEmpty()) {
    company.orgNumber.Assign(saved);
    return kOrgNoEmpty;
  }
  saved.Assign(company.orgNumber);
  return CString();
}

CString RenameClosingFolder(CBaseBokfData& closing, CNVAppData& company, CDString& saved) {
  if (closing.closingName.GetString().CompareNoCase(saved.GetString()) == 0) return CString();
  const CString companyFolder = GetCompanyFolder(company);
  const CString newFolder = companyFolder + TrimmedRight(closing.closingName);
  const char* refusal = nullptr;
  if (HasForbiddenNameChar(closing.closingName))
    refusal = kNameForbidden;
  else if (FileExists(newFolder))
    refusal = kNameTaken;
  else if (!MoveWithLockReleased(closing, companyFolder + saved.GetString(), newFolder, [&] {
             CString folder = newFolder;
             company.dataFolder = AddBackslash(folder);
           }))
    refusal = kNameMoveFailed;
  if (refusal) {
    closing.closingName = saved;
    return refusal;
  }
  saved = closing.closingName;
  return CString();
}
