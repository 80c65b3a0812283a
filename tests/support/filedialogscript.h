#pragma once
// Answers the next file dialog a test runs into: its proposed name, title and the folder it shows are kept, and
// the path given is typed and taken with Enter (an empty path cancels).

#include <string>

#include "platform/appfw/filedialog.h"
#include "platform/base/fileapi.h"
#include "platform/ui/testdriver.h"
#include "platform/ui/window.h"

inline void QueueFileDialogAnswer(CModalScript& script, CUiDriver& driver, const std::string& path,
                                  std::string* proposed = nullptr, std::string* title = nullptr,
                                  std::string* folder = nullptr) {
  script.Then([&driver, path, proposed, title, folder](HWND dialog) {
    if (folder) {
      const auto* files = dynamic_cast<CFileDialog*>(CWnd::FromHandlePermanent(dialog));
      *folder = files ? files->GetFolderPath().c_str() : "";
    }
    char text[MAX_PATH] = {};
    GetDlgItemText(dialog, CFileDialog::kFileNameEdit, text, sizeof text);
    if (proposed) *proposed = text;
    GetWindowText(dialog, text, sizeof text);
    if (title) *title = text;
    if (path.empty()) {
      driver.ClickDialogItem(dialog, IDCANCEL);
      return;
    }
    SetDlgItemText(dialog, CFileDialog::kFileNameEdit, path.c_str());
    driver.PressKey(VK_RETURN);
  });
}
