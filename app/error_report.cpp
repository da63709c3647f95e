#include "app/error_report.h"

#include "toolkit/error_message.h"
#include "toolkit/window.h"

namespace pawnloft {

void ErrorReport(Program& p, const Failure& failure) {
  InSection(7000, [&] {
    DrawTitledBox(p.screen, {1, 80, 23, 25, 0, 4}, 10, "Error report:");
    p.screen.MoveTo(24, 2);
    ShowErrorMessage(p.screen, failure);
    // Data files are open only inside the routine that reads or writes them,
    // so the abandoned command has closed them while the failure unwound.
  });
}

}  // namespace pawnloft
