#include <cups/cups.h>

#include <string>

#include "platform/base/codepage.h"
#include "platform/base/lazylibrary.h"
#include "platform/printer/printers.h"

namespace {

// The print-system library is loaded when printers are first asked for, not at start: it brings service
// discovery, the message bus and TLS with it.
// The members stand in the order of the names that fill them below.
struct CupsFunctions {
  decltype(&httpConnect2) connect = nullptr;
  decltype(&httpClose) close = nullptr;
  decltype(&cupsServer) server = nullptr;
  decltype(&ippPort) port = nullptr;
  decltype(&cupsEncryption) encryption = nullptr;
  decltype(&cupsGetDests2) getDests = nullptr;
  decltype(&cupsFreeDests) freeDests = nullptr;
  decltype(&cupsAddOption) addOption = nullptr;
  decltype(&cupsFreeOptions) freeOptions = nullptr;
  decltype(&cupsPrintFile2) printFile = nullptr;
};

// Every function or none: without the library the machine has no printers but the program's own.
const CupsFunctions* Cups() {
  static const CLazyFunctions<CupsFunctions> cups(
      "libcups.so.2", {"httpConnect2", "httpClose", "cupsServer", "ippPort", "cupsEncryption", "cupsGetDests2",
                       "cupsFreeDests", "cupsAddOption", "cupsFreeOptions", "cupsPrintFile2"});
  return cups.Get();
}

// Whether a server answers at all: without one, listing would only show printers remembered in option files.
bool ServerAnswers(const CupsFunctions& cups) {
  http_t* http = cups.connect(cups.server(), cups.port(), nullptr, AF_UNSPEC, cups.encryption(), 1, 1000, nullptr);
  if (!http) return false;
  cups.close(http);
  return true;
}

}  // namespace

std::vector<CString> CupsPrinterNames() {
  std::vector<CString> names;
  const CupsFunctions* cups = Cups();
  if (!cups || !ServerAnswers(*cups)) return names;
  cups_dest_t* destinations = nullptr;
  const int count = cups->getDests(CUPS_HTTP_DEFAULT, &destinations);
  for (int i = 0; i < count; ++i) {
    if (destinations[i].instance) continue;
    names.push_back(CString(Utf8ToCp1252(destinations[i].name).c_str()));
  }
  cups->freeDests(count, destinations);
  return names;
}

bool CupsPrintFile(const CString& printer, const std::string& hostPdf, const CString& title, int duplex, int copies,
                   bool collate) {
  const CupsFunctions* cups = Cups();
  if (!cups) return false;
  cups_option_t* options = nullptr;
  int count = 0;
  const char* sides = duplex == 2 ? "two-sided-long-edge" : duplex == 3 ? "two-sided-short-edge" : "one-sided";
  count = cups->addOption("sides", sides, count, &options);
  if (copies > 1) {
    count = cups->addOption("copies", std::to_string(copies).c_str(), count, &options);
    count = cups->addOption("multiple-document-handling",
                          collate ? "separate-documents-collated-copies" : "separate-documents-uncollated-copies",
                          count, &options);
  }
  const std::string name = Cp1252ToUtf8(printer.view());
  const std::string job = Cp1252ToUtf8(title.view());
  const int id = cups->printFile(CUPS_HTTP_DEFAULT, name.c_str(), hostPdf.c_str(), job.c_str(), count, options);
  cups->freeOptions(count, options);
  return id > 0;
}
