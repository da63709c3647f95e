// A whole Program on the local file system, with scripted keys, a fixed date,
// and a printer and shell that only record: what benchmarks and the key-stream
// fuzz target run the program on.
#pragma once

#include "club/program.h"
#include "platform/local_file_system.h"
#include "platform/scripted_console.h"
#include "support/fake_services.h"

namespace pawnloft::testing_support {

struct LocalProgram {
  platform::ScriptedConsole console;
  platform::LocalFileSystem files;
  RecordingPrinter printer;
  RecordingShell shell;
  FixedClock clock{"12-23-2026"};
  platform::Services services{console, files, printer, shell, clock};
  Program program{services};
};

}  // namespace pawnloft::testing_support
