#include "platform/printer/spooler.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>

#include "platform/base/codepage.h"
#include "platform/base/drives.h"
#include "platform/base/hook.h"
#include "platform/gdi/gdiobjects.h"
#include "platform/gdi/metafile.h"
#include "platform/gdi/printerdc.h"
#include "platform/printer/printers.h"

namespace {

struct PrinterJob {
  PrinterDescription printer;
  DEVMODEA mode;
  bool documentOpen = false;
  bool pageOpen = false;
  int pageScaleX = 100;
  int pageScaleY = 100;
  CString documentName;
  CString output;
  std::vector<SpooledPage> pages;  // metafiles owned

  void DropPages() {
    for (const SpooledPage& page : pages) DeleteEnhMetaFile(page.metafile);
    pages.clear();
  }
};

using Renderer = CHook<SpoolRenderer, struct RendererTag>;
int g_nextJob = 1;

std::map<HDC, PrinterJob>& Jobs() {
  static std::map<HDC, PrinterJob> jobs;
  return jobs;
}

std::vector<std::string>& SpooledFiles() {
  static std::vector<std::string> files;
  return files;
}

// Contexts deleted with DeleteDC leave their entry behind; it goes when the next printer context is made.
void ForgetDeletedContexts() {
  auto& jobs = Jobs();
  for (auto it = jobs.begin(); it != jobs.end();) {
    if (GetObjectType(reinterpret_cast<HGDIOBJ>(it->first)) == OBJ_DC) {
      ++it;
      continue;
    }
    it->second.DropPages();
    it = jobs.erase(it);
  }
}

PrinterJob* FindJob(HDC hdc) {
  auto it = Jobs().find(hdc);
  return it == Jobs().end() ? nullptr : &it->second;
}

// The sheet in tenths of a millimetre, turned for landscape.
SIZE SheetTenthsMm(const PrinterJob& job) {
  SIZE sheet = job.printer.paperTenthsMm;
  if ((job.mode.dmFields & DM_ORIENTATION) && job.mode.dmOrientation == DMORIENT_LANDSCAPE)
    std::swap(sheet.cx, sheet.cy);
  return sheet;
}

PrinterPaper PaperOf(const PrinterJob& job) {
  const SIZE sheet = SheetTenthsMm(job);
  const int dpi = job.printer.dpi;
  PrinterPaper paper;
  paper.dpiX = paper.dpiY = dpi;
  paper.paper = SIZE{LONG((int64_t(sheet.cx) * dpi + 127) / 254), LONG((int64_t(sheet.cy) * dpi + 127) / 254)};
  paper.printable = RECT{0, 0, paper.paper.cx, paper.paper.cy};
  return paper;
}

std::string SafeFileName(const CString& name) {
  std::string safe = Cp1252ToUtf8(name.view());
  for (char& c : safe)
    if (std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos || static_cast<unsigned char>(c) < 0x20)
      c = '_';
  return safe.empty() ? "Utskrift" : safe;
}

// The virtual printer's file: the output the document names, else a free name after the document in its folder;
// empty when the output cannot be named or the folder cannot be made.
std::string VirtualTarget(const PrinterJob& job) {
  std::string host;
  if (!job.output.IsEmpty()) return WindowsPathToHost(job.output, host) == 0 ? host : std::string();
  const std::filesystem::path folder = GetVirtualPrinterFolder();
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error || !std::filesystem::is_directory(folder, error)) return std::string();
  const std::string base = SafeFileName(job.documentName);
  std::filesystem::path path = folder / (base + ".pdf");
  for (int n = 2; std::filesystem::exists(path, error); ++n) path = folder / (base + " (" + std::to_string(n) + ").pdf");
  return path.string();
}

int CopiesOf(const PrinterJob& job) {
  return (job.mode.dmFields & DM_COPIES) && job.mode.dmCopies > 1 ? job.mode.dmCopies : 1;
}

// The virtual printer's sheets: every copy of the document in the one file, whole runs one after the other when
// collated, else each page its copies at once.
std::vector<SpooledPage> SheetsOf(const PrinterJob& job) {
  const size_t copies = size_t(CopiesOf(job));
  if (copies == 1) return job.pages;
  const bool collate = (job.mode.dmFields & DM_COLLATE) && job.mode.dmCollate;
  std::vector<SpooledPage> sheets;
  sheets.reserve(job.pages.size() * copies);
  if (collate)
    for (size_t copy = 0; copy < copies; ++copy) sheets.insert(sheets.end(), job.pages.begin(), job.pages.end());
  else
    for (const SpooledPage& page : job.pages) sheets.insert(sheets.end(), copies, page);
  return sheets;
}

bool SendToCups(const PrinterJob& job) {
  char temp[] = "/tmp/fjolmar-printXXXXXX";
  const int fd = mkstemp(temp);
  if (fd < 0) return false;
  close(fd);
  const bool sent = Renderer::Get()(temp, job.pages) &&
                    CupsPrintFile(job.printer.name, temp, job.documentName, job.mode.dmDuplex, CopiesOf(job),
                                  (job.mode.dmFields & DM_COLLATE) && job.mode.dmCollate);
  std::remove(temp);
  return sent;
}

bool Deliver(const PrinterJob& job) {
  if (!job.printer.isVirtual) return SendToCups(job);
  const std::string target = VirtualTarget(job);
  if (target.empty() || !Renderer::Get()(target, SheetsOf(job))) return false;
  SpooledFiles().push_back(target);
  return true;
}

}  // namespace

SpoolRenderer SetSpoolRenderer(SpoolRenderer renderer) { return Renderer::Set(renderer); }

HDC CreatePrinterDCByName(const char* device, const DEVMODEA* mode) {
  PrinterJob job;
  if (!FindPrinter(device, &job.printer)) return nullptr;
  job.mode = mode ? *mode : DefaultDevMode(job.printer);
  ForgetDeletedContexts();
  const HDC hdc = CreatePrinterIC(PaperOf(job));
  if (hdc) Jobs()[hdc] = std::move(job);
  return hdc;
}

HDC CreatePrinterDC(HGLOBAL devNames, const DEVMODEA* mode) {
  CString device;
  if (!ReadDevNames(devNames, nullptr, &device, nullptr)) return nullptr;
  return CreatePrinterDCByName(device, mode);
}

HDC ResetDCA(HDC hdc, const DEVMODEA* mode) {
  PrinterJob* job = FindJob(hdc);
  if (!job || !mode || job->pageOpen) return nullptr;
  job->mode = *mode;
  return SetPrinterPaper(hdc, PaperOf(*job)) ? hdc : nullptr;
}

int StartDocA(HDC hdc, const DOCINFOA* info) {
  PrinterJob* job = FindJob(hdc);
  if (!job || job->documentOpen || !Renderer::Get()) return SP_ERROR;
  job->documentOpen = true;
  job->documentName = info && info->lpszDocName ? info->lpszDocName : "";
  job->output = info && info->lpszOutput ? info->lpszOutput : "";
  job->DropPages();
  return g_nextJob++;
}

int StartPage(HDC hdc) {
  PrinterJob* job = FindJob(hdc);
  if (!job || !job->documentOpen || job->pageOpen || !BeginPrinterPage(hdc)) return SP_ERROR;
  job->pageOpen = true;
  job->pageScaleX = job->pageScaleY = 100;
  return 1;
}

BOOL SetPageScale(HDC hdc, int xPercent, int yPercent) {
  PrinterJob* job = FindJob(hdc);
  if (!job || !job->pageOpen || xPercent <= 0 || yPercent <= 0) return FALSE;
  job->pageScaleX = xPercent;
  job->pageScaleY = yPercent;
  return TRUE;
}

int EndPage(HDC hdc) {
  PrinterJob* job = FindJob(hdc);
  if (!job || !job->pageOpen) return SP_ERROR;
  job->pageOpen = false;
  const HENHMETAFILE page = EndPrinterPage(hdc);
  if (!page) return SP_ERROR;
  const SIZE sheet = SheetTenthsMm(*job);
  job->pages.push_back(
      SpooledPage{page, sheet.cx * 72.0 / 254, sheet.cy * 72.0 / 254, job->pageScaleX, job->pageScaleY});
  return 1;
}

int EndDoc(HDC hdc) {
  PrinterJob* job = FindJob(hdc);
  if (!job || !job->documentOpen) return SP_ERROR;
  if (job->pageOpen) EndPage(hdc);
  job->documentOpen = false;
  const bool delivered = job->pages.empty() || (Renderer::Get() && Deliver(*job));
  job->DropPages();
  return delivered ? 1 : SP_ERROR;
}

int AbortDoc(HDC hdc) {
  PrinterJob* job = FindJob(hdc);
  if (!job || !job->documentOpen) return SP_ERROR;
  if (job->pageOpen) DeleteEnhMetaFile(EndPrinterPage(hdc));
  job->pageOpen = job->documentOpen = false;
  job->DropPages();
  return 1;
}

std::vector<std::string> GetSpooledFiles() { return SpooledFiles(); }
