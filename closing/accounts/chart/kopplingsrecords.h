#pragma once
// The value records of the mapping tables: a base account or chart-template account, a proposed mapping, and a
// row of the mapping-table grid from which mapping-table documents are written.

#include <cstdint>

#include "platform/base/cstring.h"

// One base account (base-account table) or one account of a chart template (chart-template table). A field code
// of 100000 or more holds two codes: its first four digits for a balance of zero or more, its last four for a
// negative balance.
struct CKopplingsKontoInfo {
  int32_t number = -1;
  CString name;
  int32_t fieldCode1 = 0;
  int32_t fieldCode2 = 0;
};

// One proposed mapping of an account of the company's chart; -1 where a base account is missing.
struct CKoppladeKonto {
  int32_t account = -1;
  int32_t debitBaseAccount = 0;
  int32_t creditBaseAccount = -1;
  CString name;
};

// One row of the mapping-table grid. A split account is followed by its credit row, which carries the mapping
// of a negative balance.
struct CKontoplanKontoInfo {
  int32_t account = -1;
  CString name;
  int32_t baseAccount = -1;
  int32_t fieldCode1 = 0;
  int32_t fieldCode2 = 0;
  int32_t creditBaseAccount = -1;
  int32_t creditFieldCode1 = 0;
  int32_t creditFieldCode2 = 0;
  bool creditRow = false;
  bool split = false;
  bool hasBalance = false;

  friend bool operator==(const CKontoplanKontoInfo&, const CKontoplanKontoInfo&) = default;
};
