#include "platform/base/errors.h"

#include <cerrno>

namespace {
thread_local DWORD lastError = ERROR_SUCCESS;
}  // namespace

DWORD GetLastError() { return lastError; }

void SetLastError(DWORD error) { lastError = error; }

DWORD ErrorFromErrno(int error) {
  struct Pair {
    int errnoValue;
    DWORD code;
  };
  static constexpr Pair kTable[] = {
      {0, ERROR_SUCCESS},
      {ENOENT, ERROR_FILE_NOT_FOUND},
      {ENOTDIR, ERROR_PATH_NOT_FOUND},
      {EACCES, ERROR_ACCESS_DENIED},
      {EPERM, ERROR_ACCESS_DENIED},
      {EISDIR, ERROR_ACCESS_DENIED},
      {EEXIST, ERROR_ALREADY_EXISTS},
      {EMFILE, ERROR_TOO_MANY_OPEN_FILES},
      {ENFILE, ERROR_TOO_MANY_OPEN_FILES},
      {EBADF, ERROR_INVALID_HANDLE},
      {ENOMEM, ERROR_NOT_ENOUGH_MEMORY},
      {EXDEV, ERROR_NOT_SAME_DEVICE},
      {EROFS, ERROR_WRITE_PROTECT},
      {EBUSY, ERROR_BUSY},
      {ETXTBSY, ERROR_SHARING_VIOLATION},
      {ENOSPC, ERROR_DISK_FULL},
      {EDQUOT, ERROR_DISK_FULL},
      {EFBIG, ERROR_DISK_FULL},
      {ENOTEMPTY, ERROR_DIR_NOT_EMPTY},
      {ENAMETOOLONG, ERROR_FILENAME_EXCED_RANGE},
      {EINVAL, ERROR_INVALID_PARAMETER},
      {EIO, ERROR_IO_DEVICE},
      {ELOOP, ERROR_CANT_RESOLVE_FILENAME},
      {ENOTSUP, ERROR_NOT_SUPPORTED},
  };
  for (const Pair& pair : kTable) {
    if (pair.errnoValue == error) return pair.code;
  }
  return ERROR_GEN_FAILURE;
}

CString SystemErrorText(DWORD error) {
  struct Text {
    DWORD code;
    const char* text;
  };
  static constexpr Text kTexts[] = {
      {ERROR_SUCCESS, "Åtgärden har slutförts."},
      {ERROR_INVALID_FUNCTION, "Felaktig funktion."},
      {ERROR_FILE_NOT_FOUND, "Det går inte att hitta filen."},
      {ERROR_PATH_NOT_FOUND, "Det går inte att hitta sökvägen."},
      {ERROR_TOO_MANY_OPEN_FILES, "Det går inte att öppna filen."},
      {ERROR_ACCESS_DENIED, "Åtkomst nekad."},
      {ERROR_INVALID_HANDLE, "Referensen är ogiltig."},
      {ERROR_NOT_ENOUGH_MEMORY, "Det finns inte tillräckligt med minne för att utföra kommandot."},
      {ERROR_INVALID_DRIVE, "Det går inte att hitta enheten."},
      {ERROR_NOT_SAME_DEVICE, "Det går inte att flytta filen till en annan enhet."},
      {ERROR_NO_MORE_FILES, "Det finns inga fler filer."},
      {ERROR_WRITE_PROTECT, "Mediet är skrivskyddat."},
      {ERROR_GEN_FAILURE, "En enhet som är ansluten till systemet fungerar inte."},
      {ERROR_SHARING_VIOLATION, "Processen kan inte komma åt filen eftersom den används av en annan process."},
      {ERROR_LOCK_VIOLATION, "En annan process har låst en del av filen."},
      {ERROR_HANDLE_EOF, "Filens slut har nåtts."},
      {ERROR_HANDLE_DISK_FULL, "Disken är full."},
      {ERROR_NOT_SUPPORTED, "Begäran stöds inte."},
      {ERROR_BAD_NETPATH, "Det går inte att hitta nätverkssökvägen."},
      {ERROR_BAD_NET_NAME, "Det går inte att hitta nätverksnamnet."},
      {ERROR_FILE_EXISTS, "Filen finns redan."},
      {ERROR_INVALID_PARAMETER, "Parametern är felaktig."},
      {ERROR_DISK_FULL, "Det finns inte tillräckligt med utrymme på disken."},
      {ERROR_INSUFFICIENT_BUFFER, "Dataområdet som skickades till ett systemanrop är för litet."},
      {ERROR_INVALID_NAME, "Filnamnet, katalognamnet eller volymetiketten har felaktig syntax."},
      {ERROR_DIR_NOT_EMPTY, "Katalogen är inte tom."},
      {ERROR_BUSY, "Den begärda resursen används."},
      {ERROR_ALREADY_EXISTS, "Det går inte att skapa en fil som redan finns."},
      {ERROR_FILENAME_EXCED_RANGE, "Filnamnet eller filnamnstillägget är för långt."},
      {ERROR_BAD_FILE_TYPE, "Det är ingen vanlig fil."},
      {ERROR_DIRECTORY, "Katalognamnet är ogiltigt."},
      {ERROR_IO_DEVICE, "Det gick inte att utföra begäran på grund av ett I/O-enhetsfel."},
      {ERROR_CANCELLED, "Åtgärden avbröts av användaren."},
      {ERROR_CANT_RESOLVE_FILENAME, "Det gick inte att matcha namnet på filen."},
  };
  for (const Text& text : kTexts)
    if (text.code == error) return text.text;
  CString unknown;
  unknown.Format("Okänt fel (felkod %lu).", static_cast<unsigned long>(error));
  return unknown;
}
