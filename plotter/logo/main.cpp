// make_logo PATH: draws the start-up picture and writes it as PATH (LOGO.BMP).
#include <cstdio>

#include "plotter/logo/logo_file.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_logo LOGO.BMP\n");
    return 2;
  }
  if (!plotter::logo::write_logo(argv[1])) {
    std::perror(argv[1]);
    return 1;
  }
  return 0;
}
