#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--version") == 0) {
    std::puts("pawnloft 2.55");
    return 0;
  }
  std::fputs("pawnloft: not built yet\n", stderr);
  return 1;
}
