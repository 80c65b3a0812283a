#pragma once
// CRRFunkStore: the closing's own part of the function-divided income statement: the user's additions of this
// year and of the previous year and the row texts, one of each for every store index, kept in the closing file's
// header.

#include <cstdint>

#include "framework/values/num.h"
#include "platform/base/cstring.h"

class CPCacheFile;

class CRRFunkStore {
 public:
  static constexpr int kRowCount = 22;

  CRRFunkStore() { InitNew(); }

  // Every addition empty, every text its default label.
  void InitNew();
  void InitTexts();
  // A new year's closing made from this one: this year's additions become last year's, this year's are empty; the
  // texts stay.
  void RollOverToNewYear();
  // The default label of a store index.
  static CString GetDefaultText(int index);

  // The current layout: both additions of every index, then every text.
  void Write(CPCacheFile& file) const;
  // The layout of a closing file of the version (6 or later); older layouts keep the defaults they lack.
  void Read(CPCacheFile& file, int32_t fileVersion);

  CNum2 additionsThisYear[kRowCount];
  CNum2 additionsPrevYear[kRowCount];
  CString texts[kRowCount];
};
