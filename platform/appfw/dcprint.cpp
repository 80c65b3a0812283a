// CDC's printing calls: the spooler's documents and pages on the output context.

#include "platform/appfw/dc.h"
#include "platform/printer/spooler.h"

int CDC::StartDoc(const DOCINFOA* info) { return ::StartDocA(m_hDC, info); }

int CDC::StartDoc(const char* documentName) {
  DOCINFOA info;
  info.lpszDocName = documentName;
  return ::StartDocA(m_hDC, &info);
}

int CDC::StartPage() { return ::StartPage(m_hDC); }
int CDC::EndPage() { return ::EndPage(m_hDC); }
int CDC::EndDoc() { return ::EndDoc(m_hDC); }
int CDC::AbortDoc() { return ::AbortDoc(m_hDC); }

BOOL CDC::ResetDC(const DEVMODEA* mode) { return ::ResetDCA(m_hDC, mode) ? TRUE : FALSE; }
