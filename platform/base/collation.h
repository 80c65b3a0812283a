#pragma once
// The Swedish collation of Windows-1252 texts: one weight a byte, case and most accents weighing alike, V = W,
// Ü = Y, and Å, Ä, Ö after Z in that order. The program's text comparisons and the sorted lists of the standard
// controls order by it.

int CollationWeight(char c);
// Negative, 0 or positive by the weights; a text sorts after its own beginning.
int CollateNoCase(const char* a, int lengthA, const char* b, int lengthB);
