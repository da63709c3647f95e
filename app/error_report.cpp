#include "app/error_report.h"

#include "toolkit/error_message.h"
#include "toolkit/window.h"

namespace pawnloft {

void ErrorReport(Program& p, const Failure& failure) {
  InSection(7000, [&] {
    DrawBox(p.screen, {1, 80, 23, 25, 0, 4});
    p.screen.MoveTo(23, 10);
    p.screen.Write("Error report:");
    p.screen.LineEnd();
    p.screen.MoveTo(24, 2);
    ShowErrorMessage(p.screen, failure);
    // Data files are open only inside the routine that reads or writes them,
    // so the abandoned command has closed them while the failure unwound.
  });
}

}  // namespace pawnloft
