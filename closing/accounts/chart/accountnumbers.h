#pragma once
// The rules of account numbers and field codes that need no chart: main accounts of sub-accounts, accounts that
// need no base account, code pairs, and the comma-separated lists of numbers and ranges that forms and templates
// keep. Numbers are signed 32-bit as in the files; 0 stands for no account.

#include <cstdint>
#include <vector>

// n below 10000 unchanged; otherwise the number formed by the first four digits (19301 and 193012 give 1930).
int32_t GetMainAccountNumber(int32_t number);
// Whether the main account lies in from..to, both ends included.
bool IsAccountInRange(int32_t number, int32_t from, int32_t to);
// Accounts 0-999 and those whose main account is in class 9 carry no base account of their own.
bool NeedsNoMapping(int32_t number);

// A code of 100000 or more holds two codes: its first four digits and its last four (overlapping for six or seven
// digits). False, with both 0, for a plain code.
bool SplitFieldCodePair(int32_t code, int32_t& first, int32_t& second);
bool IsFieldCodePair(int32_t code);

// Account lists such as "1910, 1930-1939": the items up to the first empty one, each a number or a range with its
// start below its end; only numbers 0-9999 are taken. Rejected items do not stop the list.
void ParseAccountRanges(std::vector<uint32_t>& accounts, const char* text);
// One item of such a list; false for an empty start or a range whose start is not below its end.
bool AddAccountRange(std::vector<uint32_t>& accounts, const char* item);
// Appends numbers 0-9999; false for any other.
bool UIntArrayAddAccount(std::vector<uint32_t>& accounts, int64_t number);
// Whether the array holds the value; never for 0.
bool UIntArrayContains(const std::vector<uint32_t>& accounts, uint32_t value);
