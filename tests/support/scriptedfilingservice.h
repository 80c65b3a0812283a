#pragma once
// A stand-in for the filing service of annual reports: it answers the check and the submission from a script
// (whether the exchange took place, the status and the messages), records every request it got, and checks the
// three instance documents of each request the way the service would refuse them: each must be well-formed XML
// in UTF-8, every contextRef and unitRef must name a context or unit the document declares, and every entity
// identifier must be the organisation number of the request's company reference. A document that fails makes
// the answer a refusal (status 2) with one error message a problem. It installs itself while it lives.
//
// Test binaries that include it link libxml2.

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <set>
#include <string>
#include <vector>

#include "windows/report/filing/annualreportservice.h"

// The problems of one instance document; none for a document the service would take.
inline std::vector<std::string> XbrlInstanceProblems(const std::string& text, const std::string& orgNo) {
  std::vector<std::string> problems;
  xmlDocPtr document = xmlReadMemory(text.data(), int(text.size()), "instance.xbrl", nullptr,
                                     XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  if (!document) return {"not well-formed XML"};
  if (!document->encoding || xmlStrcasecmp(document->encoding, BAD_CAST "UTF-8") != 0)
    problems.push_back("not declared as UTF-8");
  std::set<std::string> contexts, units;
  std::vector<std::pair<std::string, std::string>> contextRefs, unitRefs;  // element, reference
  std::vector<std::string> identifiers;
  std::vector<xmlNodePtr> pending{xmlDocGetRootElement(document)};
  while (!pending.empty()) {
    xmlNodePtr node = pending.back();
    pending.pop_back();
    for (xmlNodePtr child = node ? node->children : nullptr; child; child = child->next)
      if (child->type == XML_ELEMENT_NODE) pending.push_back(child);
    if (!node) continue;
    const std::string name = reinterpret_cast<const char*>(node->name);
    const auto attribute = [node](const char* key) {
      xmlChar* value = xmlGetProp(node, BAD_CAST key);
      std::string text = value ? reinterpret_cast<const char*>(value) : "";
      xmlFree(value);
      return std::pair(value != nullptr, text);
    };
    if (name == "context") contexts.insert(attribute("id").second);
    if (name == "unit") units.insert(attribute("id").second);
    if (name == "identifier") {
      xmlChar* content = xmlNodeGetContent(node);
      identifiers.emplace_back(content ? reinterpret_cast<const char*>(content) : "");
      xmlFree(content);
    }
    if (const auto [has, value] = attribute("contextRef"); has) contextRefs.emplace_back(name, value);
    if (const auto [has, value] = attribute("unitRef"); has) unitRefs.emplace_back(name, value);
  }
  xmlFreeDoc(document);
  for (const auto& [element, reference] : contextRefs)
    if (!contexts.count(reference)) problems.push_back(element + ": context " + reference + " not declared");
  for (const auto& [element, reference] : unitRefs)
    if (!units.count(reference)) problems.push_back(element + ": unit " + reference + " not declared");
  if (identifiers.empty()) problems.push_back("no entity identifier");
  for (const std::string& identifier : identifiers)
    if (identifier != orgNo) problems.push_back("identifier " + identifier + " is not " + orgNo);
  return problems;
}

class CScriptedFilingService : public CAnnualReportService {
 public:
  struct Answer {
    int32_t call = 0;  // not 0: no exchange took place
    int32_t status = 0;
    std::vector<CFilingMessage> messages;
  };
  // What one request carried.
  struct Request {
    bool submit = false;
    bool checkFirst = false;
    CString userAgent, ipAddress, culture, bureauReference, companyReference;
    CString documents[3];
  };

  CScriptedFilingService() { previous_ = SetAnnualReportService(this); }
  ~CScriptedFilingService() override { SetAnnualReportService(previous_); }
  CScriptedFilingService(const CScriptedFilingService&) = delete;
  CScriptedFilingService& operator=(const CScriptedFilingService&) = delete;

  int32_t PerformCheck(CCheckAnnualReport& request) override { return Perform(request, false, false, check); }
  int32_t PerformSubmit(CSubmitAnnualReport& request) override {
    return Perform(request, true, request.checkFirst, submit);
  }

  Answer check;
  Answer submit;
  bool checkInstances = true;
  std::vector<Request> requests;

 private:
  int32_t Perform(CAnnualReportRequest& request, bool isSubmit, bool checkFirst, const Answer& answer) {
    requests.push_back({isSubmit, checkFirst, request.userAgent, request.ipAddress, request.culture,
                        request.bureauReference, request.companyReference,
                        {request.annualReport, request.auditReport, request.submissionInformation}});
    if (answer.call != 0) return answer.call;
    request.status = answer.status;
    request.messages = answer.messages;
    if (!checkInstances) return 0;
    // The organisation number ends the company reference.
    const std::string reference = request.companyReference.c_str();
    const std::string orgNo = reference.substr(reference.rfind(' ') + 1);
    const char* kinds[] = {"Årsredovisning", "Revisionsberättelse", "Deltagarinformation"};
    const CString* texts[] = {&request.annualReport, &request.auditReport, &request.submissionInformation};
    for (int i = 0; i < 3; ++i)
      for (const std::string& problem : XbrlInstanceProblems(texts[i]->c_str(), orgNo)) {
        request.status = kFilingStatusRefused;
        request.messages.push_back({kFilingMessageError, problem.c_str(), kinds[i], ""});
      }
    return 0;
  }

  CAnnualReportService* previous_ = nullptr;
};
