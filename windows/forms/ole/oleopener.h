#pragma once
// Handing a document to the desktop's opener, which starts the program the user chose for its kind. The path is
// one argument of its own: no shell ever reads it. Tests install a fake opener.

#include <functional>
#include <string>

// Answers whether the opener could be started for the host path.
using DesktopOpener = std::function<bool(const std::string& hostPath)>;
// Installs an opener (null: the desktop's own, "xdg-open") and answers the previous one.
DesktopOpener SetDesktopOpener(DesktopOpener opener);
bool OpenWithDesktop(const std::string& hostPath);
// Collects the openers that have ended, so that none stays behind as a zombie.
void ReapDesktopOpeners();
