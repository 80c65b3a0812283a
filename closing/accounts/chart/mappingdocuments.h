#pragma once
// The documents the program sends to the mapping service: command documents, and the account-list documents they
// carry (the mapping request and the mapping-table document). All are written as the framework's XML writer
// writes: the declaration directly followed by the root, attribute values in apostrophes, CR LF after every
// line, no indentation.

#include <cstdint>
#include <span>

#include "closing/accounts/chart/kopplingsrecords.h"
#include "framework/values/date.h"
#include "platform/base/cstring.h"

// One further parameter of a command's "Kommando" field.
struct CMappingParameter {
  const char* name;
  CString value;
};

// The command document: "Namn" and the further parameters in the "Kommando" field, and, when dataName is given,
// a "Data" field carrying data unchanged in a CDATA section.
CString BuildMappingCommand(const char* commandName, std::span<const CMappingParameter> parameters,
                            const char* dataName = nullptr, const CString& data = CString());

// The mapping request: the chart type and one "Account" holding only "Id" per account, in order.
CString BuildMappingRequest(const CString& chartType, std::span<const int32_t> accounts);

// What a mapping-table document says about itself.
struct CMappingTableHeader {
  CString chartType;
  CString companyName;
  CString orgNo;
  CPDate savedOn;  // today when it holds no date
};

// The mapping-table document of the grid's rows: per row its "Id" and "Name", "BaseId" when it has a base
// account, and for a split account "BaseIdK" with the credit base account in the same "Account"; the credit row
// that follows a split account is not written.
CString BuildMappingTableDocument(const CMappingTableHeader& header, std::span<const CKontoplanKontoInfo> rows);

// The name that this program writes as "savedBy".
inline constexpr const char* kMappingSavedByProgram = "Zelko Fjolmar";
