// The run log: applog.htm in the current directory, one HTML entry per message.
#pragma once
#include <cstddef>
#include <string>

// Flags of WriteLog, combinable.
constexpr unsigned LOG_NEW_FILE = 1; // start the file empty instead of appending
constexpr unsigned LOG_FRAME = 4;    // a line of asterisks before and after the entry
constexpr unsigned LOG_NO_BREAK = 8; // no "<BR>" after the message: the next entry continues the line

// The frame line written around LOG_FRAME entries.
constexpr const char *LOG_FRAME_LINE =
    "**************************************************************************";

// Appends one entry: time stamp, message (written as it is, never as a format,
// but for control bytes, written as \xNN so the entry stays one line) and "<BR>". A message containing "FAIL" or "WARNING" is shown in bold red.
// An entry is written whole or not at all; when the file cannot be written the
// entry is lost and nothing is reported. Safe to call from several threads.
void WriteLog(const char *message, unsigned flags = 0);
void WriteLog(const std::string &message);

// Formats with printf rules, then logs the result as WriteLog does.
void WriteLogf(unsigned flags, const char *format, ...) __attribute__((format(printf, 2, 3)));

// Every failed write of a file that the platform reports is logged as
// "Writing file: 'PATH' ... FAILED (REASON)", once per file and reason in a run
// (tried again at the next failure when the line itself could not be written).
// A log started anew tells the failures told so far again, after its first entry.
// This many distinct failures are remembered; later ones are logged each time.
constexpr size_t MAX_REPORTED_WRITE_FAILURES = 256;
