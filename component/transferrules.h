#pragma once
// The rules by which a transfer file is read, apart from the dialogs that ask about it: its header line, which
// archive versions and submodules a receive takes, whose number names a folder and where a received file goes in
// the receiving edition's layout.

#include <cstdint>

#include "platform/base/cstring.h"

struct CTransferKind {
  enum Value : int32_t { Closing = 0, GroupClosing = 1, AuditMaterial = 2 };
};

// The archives' format-version words.
inline constexpr uint16_t kClosingVersion = 0x426E;
inline constexpr uint16_t kGroupClosingVersion = 0x4278;
inline constexpr uint16_t kAuditVersion = 0x4250;

// The header line, the name of the archive's one module: company name, organisation number and closing name
// joined by tabs.
struct CTransferHeader {
  CString companyName;
  CString writtenOrgNo;  // as the file holds it
  CString orgNo;         // in its normal written form where it is a number or an accepted free text
  CString closingName;
};
CString MakeTransferHeader(const CString& companyName, const CString& orgNo, const CString& closingName);
CTransferHeader ParseTransferHeader(const CString& header);

// Only a real organisation or personal number may name a company's folder (a free text could name any path).
bool IsFolderOrgNo(const CString& writtenOrgNo);
// Both numbers in their normal written form, compared without regard to case: "5560123456" is "556012-3456".
bool SameOrgNo(const CString& expected, const CString& received);
// The submodule a receive of the kind takes: "FM" a closing, "K_" a group closing, "RE" and "RA" audit material.
bool SubmoduleFitsKind(CTransferKind::Value kind, const CString& submodule);
// An archive of another version word than the receive's own that it still reads: audit-version archives of
// closings and group closings.
bool AcceptTransferVersion(CTransferKind::Value kind, uint16_t archiveWord, uint16_t ownWord);
// A received file's path in the receiving edition: the program's edition keeps closings below "fjolmar\" (group
// closings below "koncern\"), the company's own edition at the top of the company's folder.
CString MapTransferPath(CTransferKind::Value kind, bool companyVersion, const CString& path);
