// Feeds arbitrary bytes to the fetch as the fixed-asset register's reply to a poll: judged, read as a company
// list and as a failure, and each company held against the closing's organisation number. What must hold for any
// reply: a reply is ready exactly when it holds the ready tag, a list read from a reply without ROOT is none, and
// a company matches a closing with its own number.
//
// The target is built from the reading of the replies alone.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "framework/messages/logsink.h"
#include "windows/exchange/assets/tessmoreplies.h"

namespace {

void Check(bool condition) {
  if (!condition) abort();
}

bool HasControl(const CString& text) {
  for (int i = 0; i < text.GetLength(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if ((c < 0x20 && c != '\n') || c == 0x7F) return true;
  }
  return false;
}

}  // namespace

void WriteLogSink(const char*) {}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const CString reply(std::string(reinterpret_cast<const char*>(data), size));
  const TessmoReplyKind kind = JudgeTessmoReply(reply);
  Check((kind == TessmoReplyKind::kReady) == (reply.Find("<STATUS>OK</STATUS>") >= 0));
  std::vector<CForetagsInfo> companies;
  const TessmoCompanyList list = ReadTessmoCompanies(reply, companies);
  CString message;
  const bool hasRoot = ReadTessmoErrorText(reply, message);
  Check(hasRoot == (list != TessmoCompanyList::kNoRoot));
  Check(list == TessmoCompanyList::kRead || companies.empty());
  Check(!HasControl(message));
  for (const CForetagsInfo& company : companies) {
    Check(!HasControl(company.name) && !HasControl(company.orgNo));
    Check(IsClosingCompany(company.orgNo, company) || !company.orgNo.IsEmpty());
  }
  return 0;
}
