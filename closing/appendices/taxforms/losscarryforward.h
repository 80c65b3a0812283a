#pragma once
// The loss carried forward from earlier years that is not yet used ("Outnyttjat underskott från föregående år"),
// which three forms hold: every 015 in field 2141 and every 060 in field 3510 as a positive amount, every 074 in
// field 3510 with the opposite sign. A change in any of them goes to all the others through SyncLossCarryForward;
// each receiving form is calculated once with the group kLossSyncGroup, which tells it that the change comes from
// the synchronisation, so that it starts none of its own. A new form (one made while no closing file is read)
// starts with GetSharedLossCarryForward, without calculating.
//
// Forms 060 and 074, in their Calculate: a change of 3510 with a group other than kLossSyncGroup calls
// SyncLossCarryForward with 3510 (060) or its negation (074); their constructors take GetSharedLossCarryForward
// (074 negated) when IsNewFormBeingMade().

#include <cstdint>

#include "framework/values/num.h"

inline constexpr int kLossSyncGroup = -99;
inline constexpr int kBlk015LossField = 2141;
inline constexpr int kLossField060And074 = 3510;
// Field 10190 of form 064 held the loss in closing files before this version.
inline constexpr int32_t kSharedLossFileVersion = 107;
inline constexpr int kBlk064OldLossField = 10190;

// Makes every 015, 060 and 074 of the open closing hold the amount (074 negated), in collection order, each
// calculated once with (kLossSyncGroup, its loss field). The form that started the change is among them.
void SyncLossCarryForward(const CNum& amount);
// The first valid, nonzero loss of the closing's forms: the 015s first, then the 060s, then the 074s (negated);
// an empty amount when none holds one.
CNum0 GetSharedLossCarryForward();
// True while a form's constructor makes a new form, not one that a closing file being read fills.
bool IsNewFormBeingMade();
// After a closing file older than kSharedLossFileVersion is read: the loss that its first 064 held in 10190,
// rounded to whole kronor, goes to every 015, 060 and 074. Nothing for a newer file or without a 064.
void SpreadLossOfOlderFile(int32_t fileVersion);
