#pragma once
// Printing or previewing one print-data object (a form, a grid, a report) without knowing the print framework:
// PrintOrPreview runs the whole job in a fixed order. The print framework installs its print documents and
// preview windows behind CPrintServices; until it has, nothing can be printed and the call does nothing.

#include <memory>

class CPrintData;
struct CPrintInfoStruct;

inline constexpr int kPrintModePrinter = 1;
inline constexpr int kPrintModePreview = 2;
inline constexpr int kLastPrintPage = 10000;

// A print document: a print handler with the objects to print.
class CPrintJob {
 public:
  virtual ~CPrintJob() = default;
  // The data wrapped in a page header with three header texts and flags.
  virtual void AddWithHeaderEx(CPrintData* data, const char* header1, const char* header2, const char* header3,
                               int flags, CPrintInfoStruct* info) = 0;
  // The data with a context object that the job owns.
  virtual void AddWithContext(CPrintData* data, CPrintInfoStruct* context) = 0;
  // Lays the pages out; the number of pages produced.
  virtual int Print(int firstPage, int lastPage) = 0;
  // Sends the pages to the printer.
  virtual void FinishPrintJob() = 0;
};

class CPrintServices {
 public:
  virtual ~CPrintServices() = default;
  virtual std::unique_ptr<CPrintJob> CreatePrintDocument(int mode, int pageValue, int option) = 0;
  // The modal preview over pages 0 to 10000; the job ends with the dialog.
  virtual void ShowModalPreview(std::unique_ptr<CPrintJob> job) = 0;
  // A preview child window of the main frame that takes the job over.
  virtual void OpenPreviewWindow(std::unique_ptr<CPrintJob> job, bool maximized) = 0;
  // Whether the main frame has an active child window, and whether it is maximized.
  virtual bool HasActiveChild() = 0;
  virtual bool IsActiveChildMaximized() = 0;
};

// Installs the print framework's services (not owned; null removes them) and answers the previous ones.
CPrintServices* SetPrintServices(CPrintServices* services);

// Prints (preview false) or previews one print-data object. A job that produces no page shows and prints
// nothing. The print information may be null.
void PrintOrPreview(CPrintData* data, bool preview, int pageValue, bool modal, CPrintInfoStruct* info);
