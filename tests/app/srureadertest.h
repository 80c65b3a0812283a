#pragma once
// A tax-return reader that the program installs at start-up, taken out for a test: it stands before a reader that
// counts the forms passed on to it, and the transfer is left without a reader afterwards.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "windows/exchange/export/transferfiles.h"

// The pairs a reader gave, as "code=amount".
inline std::vector<std::string> SruPairsShown(const SruValuePairs& pairs) {
  std::vector<std::string> shown;
  for (const auto& [code, amount] : pairs) shown.push_back(std::string(code) + "=" + std::string(amount));
  return shown;
}

class CChainedSruReader {
 public:
  template <class Install>
  explicit CChainedSruReader(Install install) {
    const SruValueReader outside = SetSruValueReader([this](CBlkData&, SruValuePairs& pairs) {
      ++passedOn;
      pairs = {{"7650", "1"}};
      return true;
    });
    install();
    reader = SetSruValueReader(outside);
  }
  CChainedSruReader(const CChainedSruReader&) = delete;
  CChainedSruReader& operator=(const CChainedSruReader&) = delete;
  ~CChainedSruReader() { SetSruValueReader(nullptr); }

  // What the installed reader gives for the form; it must answer for every form.
  std::vector<std::string> Read(CBlkData& form) {
    SruValuePairs pairs;
    EXPECT_TRUE(reader(form, pairs));
    return SruPairsShown(pairs);
  }

  SruValueReader reader;
  int passedOn = 0;  // forms the installed reader left to the one before
};
