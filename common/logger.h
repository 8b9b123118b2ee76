// The logger every part of the program writes its messages through.
//
// log_error and log_info write the formatted message unchanged (messages
// carry their own line ends) to the log file chosen with -o, else to
// standard output; both levels go to the same place. log_debug and
// log_debug2 are the debug level, whose messages are discarded. The trace
// mask selects the bots' debug traces per player.
#pragma once

#include <cstdio>

extern FILE* logDebug;  // the -o file, or null for standard output
extern int traceMask;   // bits 0-7 players, 8 grid dump, 9 decisions, 10 host input traces

void log_error(const char* format, ...) __attribute__((format(printf, 1, 2)));
void log_info(const char* format, ...) __attribute__((format(printf, 1, 2)));
void log_debug(const char* format, ...) __attribute__((format(printf, 1, 2)));
void log_debug2(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Bit `player` of the trace mask (the bit number taken modulo 32), 1 or 0.
int debugTracesPlayer(int player);
