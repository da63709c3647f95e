#include "platform/os_errors.h"

#include <cerrno>

#include "core/failure.h"

namespace pawnloft::platform {

// errno                                   error number
// ENOENT                                  53 file not found
// ENOTDIR, ELOOP                          76 path not found
// ENOSPC, EDQUOT, EFBIG                   61 disk full (WriteAll holds back
//                                            SIGXFSZ, so a file-size limit
//                                            is EFBIG)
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

// The printer only speaks in device errors:
// ENOSPC (a full device)                  27 out of paper
// ETIMEDOUT                               24 device timeout
// anything else (EIO, EPIPE from a        57 device I/O error
//   spooler that went away, ...); a spooler that ends with a failure status
//   is a device I/O error too
// no printer reachable                    25 device fault
int PrinterErrorNumber(int osError) {
  switch (osError) {
    case ENOSPC:
      return error::kOutOfPaper;
    case ETIMEDOUT:
      return error::kDeviceTimeout;
    default:
      return error::kDeviceIoError;
  }
}

// Like a printer that is switched off or not connected.
int PrinterUnavailableNumber() { return error::kDeviceFault; }

// No process could be made (fork's EAGAIN or ENOMEM): out of memory; a
// program that could not be executed is reported like a file that could not
// be opened.
int StartErrorNumber(int osError) {
  if (osError == EAGAIN || osError == ENOMEM) return error::kOutOfMemory;
  return FileErrorNumber(osError);
}

void FailFile(int osError) { Fail(FileErrorNumber(osError)); }

}  // namespace pawnloft::platform
