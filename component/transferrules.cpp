#include "component/transferrules.h"

#include <strings.h>

#include "framework/text/strutil.h"
#include "framework/values/orgno.h"
#include "framework/values/tokens.h"

namespace {

CString NormalOrgNo(const CString& text) {
  CPOrgNoEx number;
  return number.SetText(text, false) ? number.GetText(0) : text;
}

// The folder level of a kind in the program's edition; empty for audit material.
CString FolderLevel(CTransferKind::Value kind) {
  if (kind == CTransferKind::Closing) return "fjolmar\\";
  if (kind == CTransferKind::GroupClosing) return "koncern\\";
  return CString();
}

}  // namespace

CString MakeTransferHeader(const CString& companyName, const CString& orgNo, const CString& closingName) {
  return companyName + "\t" + orgNo + "\t" + closingName;
}

CTransferHeader ParseTransferHeader(const CString& header) {
  CTransferHeader fields;
  fields.companyName = GetToken(header, 0, '\t');
  fields.writtenOrgNo = GetToken(header, 1, '\t');
  fields.orgNo = NormalOrgNo(fields.writtenOrgNo);
  fields.closingName = GetToken(header, 2, '\t');
  return fields;
}

bool IsFolderOrgNo(const CString& writtenOrgNo) {
  CPOrgNo number;
  return number.SetText(writtenOrgNo, false) && number.GetState() == CPOrgNo::kValid;
}

bool SameOrgNo(const CString& expected, const CString& received) {
  return StrEqualNoCase(NormalOrgNo(expected), NormalOrgNo(received));
}

bool SubmoduleFitsKind(CTransferKind::Value kind, const CString& submodule) {
  switch (kind) {
    case CTransferKind::Closing:
      return StrEqualNoCase(submodule, "FM");
    case CTransferKind::GroupClosing:
      return StrEqualNoCase(submodule, "K_");
    case CTransferKind::AuditMaterial:
      return StrEqualNoCase(submodule, "RE") || StrEqualNoCase(submodule, "RA");
  }
  return false;
}

bool AcceptTransferVersion(CTransferKind::Value kind, uint16_t archiveWord, uint16_t ownWord) {
  if (archiveWord != kAuditVersion) return false;
  return (kind == CTransferKind::Closing && ownWord == kClosingVersion) ||
         (kind == CTransferKind::GroupClosing && ownWord == kGroupClosingVersion);
}

CString MapTransferPath(CTransferKind::Value kind, bool companyVersion, const CString& path) {
  const CString level = FolderLevel(kind);
  if (level.IsEmpty()) return path;
  const bool underLevel = strncasecmp(path, level, size_t(level.GetLength())) == 0;
  if (companyVersion) return underLevel ? path.Mid(level.GetLength()) : path;
  return underLevel ? path : level + path;
}
