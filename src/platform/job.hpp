// SPDX-License-Identifier: GPL-3.0-or-later
// Starting the offline-reader job and telling whether it still runs.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quentaro {

// A started process: its id and its start time in clock ticks since boot, which tells the job
// apart from a later process that got the same id. pid 0 means no job.
struct JobHandle {
    int32_t pid = 0;
    uint64_t startTicks = 0;  // 0 when unknown (no /proc): then only the id is checked

    friend bool operator==(const JobHandle&, const JobHandle&) = default;
};

enum class JobStartFailure {
    None,
    EmptyCommand,     // nothing but blanks
    UnclosedQuote,    // a quote without its closing partner
    ProgramNotFound,  // no such program on the PATH (or at the given path)
    NotExecutable,    // found, but it may not or cannot be executed
    SystemError,      // any other failure of the start (see systemError)
};

struct JobStartResult {
    JobHandle job;  // pid 0 unless the start succeeded
    JobStartFailure failure = JobStartFailure::None;
    int systemError = 0;  // the errno of the failed start, 0 when the system reported none

    bool ok() const { return failure == JobStartFailure::None; }
};

// Splits a command line into words the way a POSIX shell does, without running one and without any
// expansion: blanks, tabs and newlines separate words; 'single quotes' keep everything literally;
// "double quotes" keep everything except that a backslash before $ ` " \ or a newline escapes it;
// outside quotes a backslash escapes the next character and a backslash-newline disappears. "" is
// an empty word. Nothing when a quote is not closed.
std::optional<std::vector<std::string>> SplitCommandWords(std::string_view commandLine);

// Starts the command as a program looked up on the PATH, in a session of its own (so it outlives
// us and our terminal), with standard input from /dev/null, default signal handling and no inherited
// descriptors beyond standard output and error. The job is never waited for here.
JobStartResult StartJob(std::string_view commandLine);

// A short German description of a failed start, for the start-up's error message.
std::string JobStartFailureText(const JobStartResult& result);

// True while the job's process exists and has not ended. A process that has ended but not been
// collected (a zombie) counts as ended and is collected when it is our child; a process with the
// job's id but another start time is some other program and counts as ended too. Never an error:
// anything that cannot be read counts as ended.
bool IsJobActive(const JobHandle& job);

// Sends the signal to the job's whole process group (the job leads a session of its own, so its
// children go with it), but only while the job itself still runs: a process that got the id
// after the job ended is never signalled. False when nothing was sent.
bool SignalJobGroup(const JobHandle& job, int signal);

// The start time of a process in clock ticks since boot (field 22 of /proc/<pid>/stat); nothing
// when the process does not exist or /proc cannot be read.
std::optional<uint64_t> ProcessStartTicks(int32_t pid);

}  // namespace quentaro
