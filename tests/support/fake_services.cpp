#include "support/fake_services.h"

#include "core/failure.h"

namespace pawnloft::testing_support {

void RecordingPrinter::Write(std::string_view bytes) {
  if (failure_) Fail(*failure_);
  printed_ += bytes;
  jobOpen_ = true;
}

void RecordingPrinter::EndJob() {
  const bool failed = jobOpen_ && jobFailure_;
  jobOpen_ = false;
  if (failed) Fail(*jobFailure_);
}

void RecordingShell::RunInteractive() {
  ++runs_;
  if (observer_) observer_();
  if (failure_) Fail(*failure_);
}

}  // namespace pawnloft::testing_support
