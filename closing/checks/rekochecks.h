#pragma once
// The closing check's judgements of the Reko action lists and of the participants of an electronic filing: a
// bureau that works after the recommendation has chosen its checks, and the people who sign and file the annual
// report are given in full. Each appends at most one finding and answers true.

class CCheckList;

// Findings 40, 41 and 42: the general, the annual-report and the appendix action lists hold no chosen check. A
// program started stand-alone is no bureau's: none of the three is made.
bool CheckGeneralRekoChosen(CCheckList& list);
bool CheckArRekoChosen(CCheckList& list);
// A main appendix counts when its form exists, it is shown in the appendix tree and a check is chosen for it.
bool CheckAppendixRekoChosen(CCheckList& list);
// Error 46, for an electronic K2 filing: the company lacks a complete reviewer and signer, signing auditor or
// filing coordinator, or a contact in one of those roles lacks a name, identity number or e-mail address.
bool CheckFilingParticipants(CCheckList& list);
