#include "engine/engine.h"

namespace engine {

const char* fault_run_end(const char* fault) {
  const char* end = fault + 1;
  // Codes 40 to 47 are ( ) * + , - . /
  while (*end != '\0' && !(*end >= '(' && *end <= '/') && *end != '^') ++end;
  return end;
}

}  // namespace engine
