#pragma once
// The rows of a closing appendix as its build makes them: one listed account with its specification lines, the
// lines, and the sums of a statement row and of the whole appendix. Plain values that the appendix owns; they
// live only until the next build. The specification store: the lines of an account kept in the account handler's
// per-account text map, so that they follow the account wherever it is listed.

#include <cstdint>
#include <memory>
#include <vector>

#include "closing/forms/engine/blkfields.h"
#include "framework/values/num.h"
#include "platform/base/cstring.h"

// Line kinds, which are row kinds of the appendix's page too.
enum Blk000LineKind : int { kLineSpecification = 1, kLineDifference = 2 };

struct CBlk000RadText {
  CString text;
  CBlkNum2E amount;
  int row = -1;  // the global row the line was last written to
  int kind = kLineSpecification;

  bool IsBlank() const;
};

struct CBlk000RadSumma {
  CString label;  // "Summa:" for the total; a statement row's sum has none
  CNum2 sum;
  CNum2 previousSum;
};

struct CBlk000RadKonto {
  std::unique_ptr<CBlk000RadSumma> groupSum;
  std::unique_ptr<CBlk000RadSumma> total;
  CBlk000RadText* differenceLine = nullptr;  // one of lines
  std::unique_ptr<CString> heading;
  bool startsGroup = false;
  int32_t account = -1;
  int writtenRow = -1;  // the global row the account row was last written to
  CString builtFrom;    // the store string the lines were built from
  CString name;
  CString balanceText;
  CString previousText;
  std::vector<std::unique_ptr<CBlk000RadText>> lines;

  // The stored lines, the input line and, when they do not add up to the balance, the difference line.
  void BuildLines();
  // The lines printed for the row: its lines and one each for a statement-row sum, a total, a difference line
  // and a heading.
  int GetPrintLineCount() const;
  // The row has no line besides the input line.
  bool IsUnspecified() const;
};

// One specification line as the store keeps it.
struct CSpecLine {
  CString text;
  CString amount;  // as text; empty for a null amount
};

// The store's string: records joined with TAB, each the text, LF and the amount's text. A TAB or line break in a
// text becomes a blank, since they separate the records; lines with neither text nor amount are left out.
CString JoinSpecLines(const std::vector<CSpecLine>& lines);
// The records of a store string, up to the first empty one.
std::vector<CSpecLine> SplitSpecLines(const char* stored);
// An amount as the appendix shows and stores it: grouped, with the program's decimal character.
CString AmountText(const CNum& amount);
