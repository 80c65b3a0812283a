#pragma once
// The button lists of the appendices' questions and the answers they act on. The framework's message box answers
// the number of the button pressed, counted from 1 in the order of its list.

namespace AppendixQuestion {
inline constexpr const char* kOkCancel = "OK;Avbryt";
inline constexpr int kOk = 1;
inline constexpr const char* kYesNo = "&Ja;&Nej";
inline constexpr int kYes = 1;
inline constexpr int kNo = 2;
}  // namespace AppendixQuestion
