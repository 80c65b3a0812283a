#include "framework/dialogs/urnlinks.h"

#include <cstdlib>
#include <string>

#include "framework/controls/ctrlmessages.h"
#include "platform/base/cstring.h"
#include "platform/ui/message.h"

namespace {

struct ParsedLink {
  std::string name;
  bool hasArgument = false;
  int32_t argument = 0;
};

ParsedLink ParseLink(const char* linkText) {
  ParsedLink parsed;
  const std::string text = linkText ? linkText : "";
  const size_t dollar = text.find('$');
  parsed.name = text.substr(0, dollar);
  if (dollar == std::string::npos) return parsed;
  const size_t next = text.find('$', dollar + 1);
  parsed.hasArgument = true;
  parsed.argument = int32_t(std::strtol(text.substr(dollar + 1, next - dollar - 1).c_str(), nullptr, 10));
  return parsed;
}

bool SameName(const char* a, const std::string& b) { return CString(a).CompareNoCase(b.c_str()) == 0; }

}  // namespace

UrnLinkRecord& GetUrnLinkRecord() {
  static UrnLinkRecord record;
  return record;
}

bool RunUrnLink(const UrnLinkEntry* table, const char* linkText, HWND dialog, HWND mainWindow) {
  if (!table) return false;
  const ParsedLink link = ParseLink(linkText);
  for (const UrnLinkEntry* entry = table; entry->name; ++entry) {
    if (!SameName(entry->name, link.name)) continue;
    bool handled = false;
    if (entry->linkCode != -1) {
      UrnLinkRecord& record = GetUrnLinkRecord();
      record = UrnLinkRecord{entry->linkCode, entry->value1, entry->value2, link.hasArgument, link.argument};
      PostMessage(dialog, PWM_URN_LINK, 0, 0);
      handled = true;
    }
    if (entry->commandId != -1 && mainWindow) {
      PostMessage(mainWindow, WM_COMMAND, WPARAM(uint32_t(entry->commandId)), 0);
      handled = true;
    }
    if (handled) return true;
  }
  return false;
}

const char* UrnLinkTextOf(const char* url) {
  if (!url || CString(url).Left(4).CompareNoCase("URN:") != 0) return nullptr;
  return url + 4;
}
