#pragma once
// PrintWithoutSignature: a program-wide switch of the print paths. While it is on, a form laid out for the printer
// leaves out its signature and date section (the footer "Upprättad av" / "Datum"). The print centre turns it on
// when it prints appendices without them; every path that adds one appendix to a job turns it off first, so that
// an earlier run's choice never reaches a later print. It is read when a job lays its pages out.

bool PrintWithoutSignature();
void SetPrintWithoutSignature(bool on);
