#pragma once
// For tests: the lines the program-wide debug log was given from construction on, without the header line that
// each new file of the log begins with.

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "framework/services/debuglog.h"
#include "platform/base/drives.h"

class CDebugLogLines {
 public:
  CDebugLogLines() { RestartDebugLog(); }
  std::vector<std::string> Lines() const {
    RestartDebugLog();  // the file is complete once closed
    std::string host;
    WindowsPathToHost(GetDebugLogPath(), host);
    std::ifstream in(host, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> lines;
    for (size_t at = text.find("\r\n"); at != std::string::npos && at + 2 < text.size();) {
      const size_t end = text.find("\r\n", at + 2);
      lines.push_back(text.substr(at + 2, end - at - 2));
      at = end;
    }
    return lines;
  }
};
