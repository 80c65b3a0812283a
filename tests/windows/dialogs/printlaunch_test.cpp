// Printing and previewing one object: the order of the job's steps, the job's end, and nothing at all for a job
// without pages.

#include "windows/dialogs/printlaunch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records what the launch asks of the print framework; each job reports the pages it is given.
class RecordingPrintServices : public CPrintServices {
 public:
  class Job : public CPrintJob {
   public:
    Job(RecordingPrintServices& owner, int pages) : owner_(owner), pages_(pages) {}
    ~Job() override { owner_.steps.push_back("ended"); }
    void AddWithHeaderEx(CPrintData*, const char* h1, const char* h2, const char* h3, int, CPrintInfoStruct*) override {
      owner_.steps.push_back(std::string("header[") + h1 + h2 + h3 + "]");
    }
    void AddWithContext(CPrintData*, CPrintInfoStruct*) override { owner_.steps.push_back("context"); }
    int Print(int first, int last) override {
      owner_.steps.push_back("print " + std::to_string(first) + "-" + std::to_string(last));
      return pages_;
    }
    void FinishPrintJob() override { owner_.steps.push_back("printer"); }

   private:
    RecordingPrintServices& owner_;
    int pages_;
  };

  RecordingPrintServices() { SetPrintServices(this); }
  ~RecordingPrintServices() override { SetPrintServices(nullptr); }

  std::unique_ptr<CPrintJob> CreatePrintDocument(int mode, int pageValue, int option) override {
    steps.push_back("create " + std::to_string(mode) + " " + std::to_string(pageValue) + " " +
                    std::to_string(option));
    return std::make_unique<Job>(*this, pages);
  }
  void ShowModalPreview(std::unique_ptr<CPrintJob>) override { steps.push_back("modal preview"); }
  void OpenPreviewWindow(std::unique_ptr<CPrintJob> job, bool maximized) override {
    steps.push_back(maximized ? "window maximized" : "window");
    openWindows.push_back(std::move(job));
  }
  bool HasActiveChild() override { return hasChild; }
  bool IsActiveChildMaximized() override { return childMaximized; }

  int pages = 3;
  bool hasChild = true;
  bool childMaximized = false;
  std::vector<std::string> steps;
  std::vector<std::unique_ptr<CPrintJob>> openWindows;
};

using Steps = std::vector<std::string>;

TEST(PrintLaunch, JobWithoutPagesShowsAndPrintsNothing) {
  for (const bool preview : {false, true}) {
    RecordingPrintServices services;
    services.pages = 0;
    PrintOrPreview(nullptr, preview, 5, false, nullptr);
    const std::string mode = preview ? "2" : "1";
    EXPECT_EQ(services.steps, (Steps{"create " + mode + " 5 1", "header[]", "context", "print 1-10000", "ended"}));
  }
}

TEST(PrintLaunch, PrintingFinishesTheJobAndEndsIt) {
  RecordingPrintServices services;
  PrintOrPreview(nullptr, false, -1, true, nullptr);
  EXPECT_EQ(services.steps, (Steps{"create 1 0 1", "header[]", "context", "print 1-10000", "printer", "ended"}));
}

TEST(PrintLaunch, ModalPreviewEndsTheJobWithTheDialog) {
  RecordingPrintServices services;
  PrintOrPreview(nullptr, true, 0, true, nullptr);
  EXPECT_EQ(services.steps,
            (Steps{"create 2 0 1", "header[]", "context", "print 1-10000", "modal preview", "ended"}));
}

TEST(PrintLaunch, PreviewWindowKeepsTheJobAndOpensMaximizedLikeTheActiveChild) {
  struct Case {
    bool hasChild;
    bool childMaximized;
    const char* opened;
  };
  const Case cases[] = {{true, false, "window"}, {true, true, "window maximized"}, {false, false, "window maximized"}};
  for (const Case& c : cases) {
    RecordingPrintServices services;
    services.hasChild = c.hasChild;
    services.childMaximized = c.childMaximized;
    PrintOrPreview(nullptr, true, 2, false, nullptr);
    EXPECT_EQ(services.steps.back(), c.opened);
    EXPECT_EQ(services.openWindows.size(), 1u);
    services.openWindows.clear();  // closing the window ends the job
    EXPECT_EQ(services.steps.back(), "ended");
  }
}

}  // namespace
