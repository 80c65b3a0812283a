#pragma once
// The program-wide characters of amount texts, read once from the user's locale, and the default number style.
// CNum::SetText, CNum::GetText and CNum::Format read them; in their character arguments 1 stands for the
// program's character and 0 for none.

#include <cstdint>

// Marks a character that has not been read from the locale yet; setting it back makes the next amount operation
// read the locale again.
inline constexpr char kSeparatorUnread = '?';
inline constexpr char kNoBreakSpace = '\xA0';
// An amount's text holds at most twelve whole digits: what CNum::SetText reads back, and so the bound of every
// amount the program takes in or writes to a file.
inline constexpr int64_t kAmountWholePartLimit = 1000000000000;
// Characters accepted between groups of three integer digits.
inline constexpr char kGroupingCandidates[] = " .,'\xB4`\xA0";

// Number styles of CNum::GetText.
enum NumberStyle : int {
  kStylePlain = 0,            // all decimals, grouping only when asked
  kStyleGrouped = 1,          // all decimals, grouped
  kStyleTrimmed = 2,          // trailing zeros removed
  kStyleGroupedTrimmed = 3,   // grouped, trailing zeros removed
  kStyleDefault = 4,          // the default number style
  kStyleGroupedAmount = 5,    // grouped, trailing zeros removed but at least two decimals
  kStyleDigitsOnly = 9,       // integer digits and decimals run together
};

void InitNumberSeparators();
char GetDecimalSeparator();
char GetThousandSeparator();  // 0: no grouping
void SetDecimalSeparator(char ch);
void SetThousandSeparator(char ch);
void SetDefaultNumberStyle(int style);  // 4 is ignored
int GetDefaultNumberStyle();

// True for one of kGroupingCandidates.
bool IsGroupingCandidate(char ch);
