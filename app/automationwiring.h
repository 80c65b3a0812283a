#pragma once
// The automation server in the program's start: its registry entries written on every ordinary start and removed
// when the program is started to unregister, and, for a start with the automation switch, its class object
// offered to other programs, served from a timer, with the program's end when its last caller lets go.

void RegisterAutomationEntries();
void UnregisterAutomationEntries();
void OfferAutomationClassObject();
// Ends the offer; the program's end calls it before the objects of the run go.
void WithdrawAutomationClassObject();
