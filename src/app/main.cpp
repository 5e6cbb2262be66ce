/*
 * Passes the command line to the app and returns its status.
 */
#include "app/cli.h"

int main(int argc, char** argv) { return tw::app::Main(argc, argv); }
