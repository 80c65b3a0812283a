#pragma once
// The company list the automation object answers: the companies of a data folder (or one customer's folder of the
// bureau product), each with its closings, and on request each closing's fiscal year read from its file. A
// closing is read without a question and emptied again at once, so that no closing stays loaded.

#include "framework/values/xmlwriter.h"
#include "platform/base/cstring.h"

struct CAutomationRequest;

// Opens the closing in the folder (in folder form) without a question and without converting an older file:
// true when it was opened. The messages the open would show are the caller's to collect.
bool OpenClosingForAutomation(const CString& folder);

// A company list needs the request's element, and a customer number only with a path and as one plain folder
// name: the customer's folder lies below the path.
bool IsBadInfoRequest(const CAutomationRequest& request);

// The rest of the reply after its header: the company list and its "<Info" element. A request without its
// element, with "KundNr" but no "Path", or with a "KundNr" that is not one plain folder name is a bad one.
void WriteCompanyListReply(const CAutomationRequest& request, CPXMLWriter& reply);
