#pragma once

namespace tw::app {

// The command line of tidewild: parses the options and runs the chosen mode.
int Main(int argc, char** argv);

}  // namespace tw::app
