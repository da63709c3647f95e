// A program figure set beside its baseline: the same system work done bare,
// without the program's own layers.  Both are benchmarks of the binary; the
// comparison is printed after all of them have run.
#pragma once

#include <string>
#include <vector>

namespace pawnloft::bench {

struct Comparison {
  std::string title;
  std::string program;   // the benchmark of the program's code
  std::string baseline;  // the benchmark of the bare work
  double goal = 0;       // the ratio to stay at or below; 0 when there is none
};

// For use at namespace scope: `const bool registered = Compare({...});`
bool Compare(Comparison comparison);

const std::vector<Comparison>& Comparisons();

}  // namespace pawnloft::bench
