#pragma once
// The open closing's annual report: one controller a closing, made when the closing's data has been read and gone
// when the closing is emptied. The closing reaches it through the hooks of the documents it keeps beside its
// closing file, so the report is read, its named fields stored and its file written along with the closing.

#include <cstdint>

#include "closing/document/data/closingattachments.h"

class CReportCtrl;
class IReportCtrl;

// The hooks of the closing's other documents with the report's part joined after theirs: reading the report
// after theirs loaded, storing its fields and writing it after theirs saved, dropping it when the closing is
// emptied, and its edits counting as the closing's.
CClosingAttachmentHooks WithClosingReport(CClosingAttachmentHooks others);

// The open closing's report controller; null while no closing is loaded.
CReportCtrl* GetClosingReportCtrl();
// The controller made when missing (a closing made in this run was never read) and its report read again, so that
// the annual report's page can offer to create one at once.
CReportCtrl& LoadClosingReportCtrl();
// Stores the named fields in the report and writes it when it was edited; true without a report.
bool SaveClosingReport();
// Whether the open closing has a report document with content, the state in which it may be exported or deleted.
bool IsClosingReportLoaded();
// Removes the open closing's report: the document goes, its file "ArDok.bin" is deleted and the closing is marked
// modified. The controller stays, so that a new report can be made.
void DeleteClosingReport();
// Drops the controller without saving, for when the hooks go with the program's parts.
void CloseClosingReportCtrl();

// The upgrade of a report read with a closing file of an older version, run once the report is loaded and before
// its fields are stored; the room that holds the upgrades registers it. Answers the previous one.
using ReportUpgrader = void (*)(IReportCtrl* ctrl, int32_t fileVersion);
ReportUpgrader SetReportUpgrader(ReportUpgrader upgrader);
