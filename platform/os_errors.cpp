#include "platform/os_errors.h"

#include <cerrno>

#include "core/failure.h"

namespace pawnloft::platform {

// errno                                   error number
// ENOENT                                  53 file not found
// ENOTDIR, ELOOP                          76 path not found
// ENOSPC, EDQUOT, EFBIG                   61 disk full (SIGXFSZ is ignored,
//                                            so a file-size limit is EFBIG)
// EACCES, EPERM, EROFS                    70 permission denied
// EMFILE, ENFILE                          67 too many files
// ENAMETOOLONG, EINVAL, EILSEQ            64 bad file name
// EBADF                                   52 bad file name or number
// EIO                                     57 device I/O error
// ENOMEM                                   7 out of memory
// ENXIO, ENODEV                           68 device unavailable
// ENOMEDIUM                               71 disk not ready
// ETIMEDOUT                               24 device timeout
// EUCLEAN, EBADMSG (damaged file system)  72 disk media error
// anything else (EISDIR, EBUSY, ...)      75 path or file access error
int FileErrorNumber(int osError) {
  switch (osError) {
    case ENOENT:
      return error::kFileNotFound;
    case ENOTDIR:
    case ELOOP:
      return error::kPathNotFound;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return error::kDiskFull;
    case EACCES:
    case EPERM:
    case EROFS:
      return error::kPermissionDenied;
    case EMFILE:
    case ENFILE:
      return error::kTooManyFiles;
    case ENAMETOOLONG:
    case EINVAL:
    case EILSEQ:
      return error::kBadFileName;
    case EBADF:
      return error::kBadFileNameOrNumber;
    case EIO:
      return error::kDeviceIoError;
    case ENOMEM:
      return error::kOutOfMemory;
    case ENXIO:
    case ENODEV:
      return error::kDeviceUnavailable;
    case ENOMEDIUM:
      return error::kDiskNotReady;
    case ETIMEDOUT:
      return error::kDeviceTimeout;
    case EUCLEAN:
    case EBADMSG:
      return error::kDiskMediaError;
    default:
      return error::kPathFileAccessError;
  }
}

// A full device is a printer out of paper; every other write failure (EIO,
// EPIPE from a spooler that went away, ...) is a device I/O error.
int PrinterErrorNumber(int osError) {
  return osError == ENOSPC ? error::kOutOfPaper : error::kDeviceIoError;
}

// No process could be made (fork's EAGAIN or ENOMEM): out of memory; a
// program that could not be executed is reported like a file that could not
// be opened.
int StartErrorNumber(int osError) {
  if (osError == EAGAIN || osError == ENOMEM) return error::kOutOfMemory;
  return FileErrorNumber(osError);
}

void FailFile(int osError) { Fail(FileErrorNumber(osError)); }

}  // namespace pawnloft::platform
