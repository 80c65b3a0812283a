#pragma once
// What the tax-adjustment forms share: their type ids, the closing's forms of a type, the company's tax return
// (a trading partnership files INK4, every other company INK2), the whole kronor that every receiving form takes,
// and the pushes of a total into the tax forms that receive it (015, 060, 074).

#include <functional>

#include "closing/forms/kit/blkdata2.h"

class CBlk074;

inline constexpr int kTypeBlk062 = 73;
inline constexpr int kTypeBlk063 = 74;
inline constexpr int kTypeBlk065 = 76;

// The first form of the type in the open closing; null when it holds none.
CBlkData* FirstClosingForm(int type);
// Every form of the type in the open closing, in their order.
void ForEachClosingForm(int type, const std::function<void(CBlkData&)>& visit);
// True when the closing may be changed now (asking to unlock a locked closing); false when there is no closing.
bool MayChangeClosing();
bool FilesInk4();
// Half away from zero to whole kronor; empty stays empty.
CNum0 WholeKronor(const CNum& amount);
// A sum that counts the empty amounts as nothing and stays empty when every amount is.
void AddIfPresent(CNum2& sum, const CNum& amount);

// The total into the field of every form 060 (10009, 10011 or 10013), calculated with that field when asked.
void SendToAllForms060(int fieldId, const CNum& total, bool recalculate);
// The total into the field of the closing's 074 (12000, 12001 or 12002); with recalculate, 074 fetches its taxable
// result again. Nothing without a 074.
void SendToForm074(CBlk074& form, int fieldId, const CNum& total, bool recalculate);
CBlk074* ClosingForm074();
