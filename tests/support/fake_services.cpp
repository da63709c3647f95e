/*
 * Records print jobs and shell runs for tests to inspect, and raises whatever failures they have
 * preset.
 */
#include "support/fake_services.h"

#include "core/failure.h"

namespace pawnloft::testing_support {

void RecordingPrinter::Write(std::string_view bytes) {
  if (failure_) Fail(*failure_);
  printed_ += bytes;
  jobOpen_ = true;
}

void RecordingPrinter::EndJob() {
  if (!jobOpen_) return;
  jobOpen_ = false;
  // The job is recorded before a preset failure is raised, so Jobs() includes it.
  jobs_.push_back(printed_.substr(jobStart_));
  jobStart_ = printed_.size();
  if (jobFailure_) Fail(*jobFailure_);
}

void RecordingShell::RunInteractive() {
  ++runs_;
  if (observer_) observer_();
  if (failure_) Fail(*failure_);
}

}  // namespace pawnloft::testing_support
