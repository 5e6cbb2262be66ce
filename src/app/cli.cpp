#include "app/cli.h"

#include <cstdio>

namespace tw::app {

int Main(int /*argc*/, char** /*argv*/) {
  std::puts("tidewild");
  return 0;
}

}  // namespace tw::app
