#pragma once
// The program's shared files fetched from the maker's download server through the Internet library: the nine
// statement and annual-report templates (command 33096) and the rates file "PROCENT.MAL" (command 33066, and the
// rates dialog). Every file is fetched under a temporary name beside its place and takes that place only when it
// arrived whole; the nine templates take their places together, only once all nine have arrived, so that the
// program never works from a mix of old and new templates.

#include "platform/base/cstring.h"

class CWnd;

inline constexpr unsigned kCmdUpdateRatesFromInternet = 33066;
inline constexpr unsigned kCmdUpdateTemplatesFromInternet = 33096;

inline constexpr char kRatesFileName[] = "PROCENT.MAL";
inline constexpr int kTemplateDownloadCount = 9;
// The template files in the order they are fetched.
extern const char* const kTemplateDownloadFiles[kTemplateDownloadCount];

// The address of a file on the download server, entirely in lower case: the server's base, "downloads/fjolmar/",
// the program year, and the tail ("uppdat/" + name for a template, "Procent/PROCENT.MAL" for the rates).
CString DownloadAddress(const char* tail);

// Fetches the template file into the local path (a Windows path); false after the warning that says why.
bool DownloadTemplateFile(const char* fileName, const CString& localPath);
// Fetches the rates file into the local path; false after the warning that says why.
bool DownloadRatesFile(const CString& localPath);

// The nine templates fetched into the rates folder and put in place together. False when one could not be had
// (its warning was shown and no template was replaced) or when the rates folder gives no path (nothing shown).
bool UpdateTemplateFiles();

// Saves and closes the open closing first, and fetches nothing while the program itself has an update to take.
void OnUpdateTemplatesFromInternet(CWnd* parent);
void OnUpdateRatesFromInternet(CWnd* parent);

// Lends the download to the rates dialog, and (when the environment names a folder) puts the offline form of the
// Internet library in place of the network; the removal gives back what it replaced.
void InstallDownloads();
void RemoveDownloads();
