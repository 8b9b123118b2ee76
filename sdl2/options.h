// The command line: twenty options read with getopt_long in command-line
// order, so a later option overrides an earlier one.
#pragma once

// Applies every option (game options go straight into the record through
// the command functions) and returns whether -v was given. Ends the process
// for -h (status 0) and for a bad option (status 1).
bool parseOptions(int argc, char** argv);

// The usage text, line by line.
void printUsage();
