// Feeds arbitrary bytes to the check of the mapping service's replies and to the three parsers of account-list
// documents, checking what must hold for any reply. The first byte chooses the company type the parsers see.
//
// The target is built from these rooms alone: the debug log's lines are gathered here, and there is no
// application whose wait cursor would show.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "closing/accounts/chart/accountlist.h"
#include "closing/accounts/chart/kopplingstabell.h"
#include "framework/services/debuglog.h"
#include "platform/appfw/winapp.h"

namespace {

int32_t companyType = 0;
std::vector<std::string> logLines;

void Check(bool condition) {
  if (!condition) abort();
}

int CountTabs(const CString& text) {
  int tabs = 0;
  for (int i = 0; i < text.GetLength(); ++i) tabs += text[i] == '\t';
  return tabs;
}

void CheckReply(const CString& reply) {
  logLines.clear();
  CString result = "orört";
  const bool good = CKopplingsTabell::CheckIKTStatus("HämtaBaskonton", reply, result);
  Check(logLines.size() >= 2 && logLines.front() == "CheckIKTStatus DOM skapad ok");
  if (!good) {
    // A refusal is the client's own text or the service's three fields.
    Check(result == "-1\tFelaktigt svar från KAXOBokf" || CountTabs(result) >= 2);
  }
}

bool HasCodes(const CKopplingsKontoInfo& record) { return record.fieldCode1 != 0 || record.fieldCode2 != 0; }

void CheckParsers(const CString& text) {
  CArray<CKopplingsKontoInfo> baseAccounts;
  CArray<CKopplingsKontoInfo> chartTemplate;
  CArray<CKoppladeKonto> proposals;
  Check(ParseBaseAccountList(text, companyType, baseAccounts));
  Check(ParseChartTemplateList(text, companyType, chartTemplate));
  Check(ParseProposalList(text, proposals));
  // The same accounts, whatever their role.
  Check(baseAccounts.GetSize() == chartTemplate.GetSize() && baseAccounts.GetSize() == proposals.GetSize());
  const bool formHasCodes = companyType >= 1 && companyType <= 4;
  for (int i = 0; i < baseAccounts.GetSize(); ++i) {
    Check(formHasCodes || (!HasCodes(baseAccounts[i]) && !HasCodes(chartTemplate[i])));
    Check(baseAccounts[i].name == chartTemplate[i].name && chartTemplate[i].name == proposals[i].name);
  }
}

}  // namespace

void WriteDebugLog(const char* text) { logLines.emplace_back(text ? text : ""); }
CWinApp* AfxGetApp() { return nullptr; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  companyType = data[0] % 6;
  const CString text(std::string(reinterpret_cast<const char*>(data + 1), size - 1));
  CheckReply(text);
  CheckParsers(text);
  return 0;
}
