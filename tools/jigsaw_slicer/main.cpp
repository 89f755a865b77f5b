// jigsaw_slicer CONTENT_DIR: paints and cuts the shipped jigsaw boards into CONTENT_DIR/jigsaw.
#include <cstdio>

#include "tools/jigsaw_slicer/Slicer.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: jigsaw_slicer CONTENT_DIR\n");
    return 2;
  }
  std::string error;
  if (!slicer::WriteAll(argv[1], error)) {
    std::fprintf(stderr, "jigsaw_slicer: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
