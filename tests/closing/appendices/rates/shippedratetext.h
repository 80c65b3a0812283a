#pragma once
// The shipped rate file "PROCENT.MAL" as text, and that text without one key: for a case that needs a rate the
// file does not give, as for a year it lacks.

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "testpaths.h"

inline std::string ShippedRateText() {
  std::ifstream in(std::string(FJOLMAR_KIT_DATA) + "/PROCENT.MAL", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The rate file's text without the lines of one key.
inline std::string WithoutKey(const std::string& file, const std::string& key) {
  std::istringstream lines(file);
  std::string kept, line;
  while (std::getline(lines, line))
    if (line.rfind("#" + key + " ", 0) != 0) kept += line + "\n";
  return kept;
}
