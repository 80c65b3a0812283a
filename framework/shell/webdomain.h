#pragma once
// The maker's web domain as the web-service dialogs and messages name it, the answer of those dialogs for OK, and
// the labels of the shell's yes/no questions.

inline constexpr char kWebDomain[] = "kaxo.example";
inline constexpr int kWebDialogOk = 1000;
inline constexpr unsigned IDS_YES_NO_LABELS = 1629;
