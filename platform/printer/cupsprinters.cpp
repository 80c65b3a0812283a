#include <cups/cups.h>

#include <string>

#include "platform/base/codepage.h"
#include "platform/printer/printers.h"

namespace {

// Whether a server answers at all: without one, listing would only show printers remembered in option files.
bool ServerAnswers() {
  http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 1000, nullptr);
  if (!http) return false;
  httpClose(http);
  return true;
}

}  // namespace

std::vector<CString> CupsPrinterNames() {
  std::vector<CString> names;
  if (!ServerAnswers()) return names;
  cups_dest_t* destinations = nullptr;
  const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &destinations);
  for (int i = 0; i < count; ++i) {
    if (destinations[i].instance) continue;
    names.push_back(CString(Utf8ToCp1252(destinations[i].name).c_str()));
  }
  cupsFreeDests(count, destinations);
  return names;
}

bool CupsPrintFile(const CString& printer, const std::string& hostPdf, const CString& title, int duplex, int copies,
                   bool collate) {
  cups_option_t* options = nullptr;
  int count = 0;
  const char* sides = duplex == 2 ? "two-sided-long-edge" : duplex == 3 ? "two-sided-short-edge" : "one-sided";
  count = cupsAddOption("sides", sides, count, &options);
  if (copies > 1) {
    count = cupsAddOption("copies", std::to_string(copies).c_str(), count, &options);
    count = cupsAddOption("multiple-document-handling",
                          collate ? "separate-documents-collated-copies" : "separate-documents-uncollated-copies",
                          count, &options);
  }
  const std::string name = Cp1252ToUtf8(printer.view());
  const std::string job = Cp1252ToUtf8(title.view());
  const int id = cupsPrintFile2(CUPS_HTTP_DEFAULT, name.c_str(), hostPdf.c_str(), job.c_str(), count, options);
  cupsFreeOptions(count, options);
  return id > 0;
}
