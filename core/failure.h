// Failures: every failing file, device or number operation of the program
// raises a Failure carrying the program's error number.  The section that was
// running when it happened stamps its location code on the way out, so the
// error report can show "Error # n at line # c".
#pragma once

#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace pawnloft {

using LocationCode = int;

namespace error {
inline constexpr int kIllegalFunctionCall = 5;
inline constexpr int kOverflow = 6;
inline constexpr int kOutOfMemory = 7;
inline constexpr int kSubscriptOutOfRange = 9;
inline constexpr int kDivisionByZero = 11;
inline constexpr int kTypeMismatch = 13;
inline constexpr int kDeviceTimeout = 24;
inline constexpr int kDeviceFault = 25;
inline constexpr int kOutOfPaper = 27;
inline constexpr int kBadFileNameOrNumber = 52;
inline constexpr int kFileNotFound = 53;
inline constexpr int kDeviceIoError = 57;
inline constexpr int kDiskFull = 61;
inline constexpr int kInputPastEnd = 62;
inline constexpr int kBadFileName = 64;
inline constexpr int kTooManyFiles = 67;
inline constexpr int kDeviceUnavailable = 68;
inline constexpr int kPermissionDenied = 70;
inline constexpr int kDiskNotReady = 71;
inline constexpr int kDiskMediaError = 72;
inline constexpr int kPathFileAccessError = 75;
inline constexpr int kPathNotFound = 76;
}  // namespace error

class Failure : public std::runtime_error {
 public:
  explicit Failure(int errorNumber);

  int ErrorNumber() const { return errorNumber_; }
  std::optional<LocationCode> Location() const { return location_; }

  // The innermost section stamps first; outer sections leave the stamp alone.
  void SetLocationIfUnset(LocationCode code) {
    if (!location_) location_ = code;
  }

 private:
  int errorNumber_;
  std::optional<LocationCode> location_;
};

[[noreturn]] void Fail(int errorNumber);

// Runs `body` as the section with location code `code`: a failure that leaves
// the body without a location takes this section's code, and running out of
// memory in it is failure 7 there.
template <typename Body>
decltype(auto) InSection(LocationCode code, Body&& body) {
  try {
    return std::forward<Body>(body)();
  } catch (Failure& failure) {
    failure.SetLocationIfUnset(code);
    throw;
  } catch (const std::bad_alloc&) {
    Failure outOfMemory(error::kOutOfMemory);
    outOfMemory.SetLocationIfUnset(code);
    throw outOfMemory;
  }
}

}  // namespace pawnloft
