#pragma once
// Reading RTF files in tests: the file's bytes, a brace balance that ignores escaped braces, and the plain text
// as unrtf, a word-processor reader, makes of it (in the file's code page; unrtf leaves out the page header).

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace rtftools {

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// True when every group closes, none closes before it opens, and a control symbol never escapes a brace.
inline bool BracesBalance(const std::string& rtf) {
  int depth = 0;
  for (size_t i = 0; i < rtf.size(); ++i) {
    if (rtf[i] == '\\') {
      ++i;
      continue;
    }
    if (rtf[i] == '{') ++depth;
    if (rtf[i] == '}' && --depth < 0) return false;
  }
  return depth == 0;
}

inline std::string PlainText(const std::string& rtf) {
  char name[] = "/tmp/rtftoolsXXXXXX.rtf";
  const int descriptor = ::mkstemps(name, 4);
  if (descriptor < 0) return "";
  ::close(descriptor);
  const std::string path = name;
  std::ofstream(path, std::ios::binary) << rtf;
  std::string output;
  if (FILE* pipe = ::popen(("unrtf --text '" + path + "' 2>/dev/null").c_str(), "r")) {
    char chunk[4096];
    for (size_t n; (n = fread(chunk, 1, sizeof chunk, pipe)) > 0;) output.append(chunk, n);
    ::pclose(pipe);
  }
  std::remove(path.c_str());
  return output;
}

// The last page header read as the body of a document of its own, since unrtf leaves headers out.
inline std::string HeaderText(const std::string& rtf) {
  const size_t start = rtf.rfind("{\\header");
  if (start == std::string::npos) return "";
  int depth = 0;
  size_t end = start;
  for (; end < rtf.size(); ++end) {
    if (rtf[end] == '\\') {
      ++end;
      continue;
    }
    if (rtf[end] == '{') ++depth;
    if (rtf[end] == '}' && --depth == 0) break;
  }
  const size_t body = start + 8;
  return PlainText("{\\rtf1\\ansi\\ansicpg1252 " + rtf.substr(body, end - body) + "}");
}

}  // namespace rtftools
