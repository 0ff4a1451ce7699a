// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/file_failure.hpp"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cerrno>
#include <csignal>
#include <string>

#include "platform/atomic_file.hpp"
#include "support/temp_dir.hpp"

namespace quentaro {
namespace {

// Checks the path from a failed file operation to the German message the user reads. The first
// test turns errno values into a reason, an advice and a full line. The second provokes two real
// failures of ReplaceFileAtomically and checks that errno still holds the cause afterwards.
TEST(FileFailure, TheSystemsReasonsInGermanWithWhatToDo) {
    struct Case {
        int err;
        FileAccess access;
        const char* reason;
        const char* advice;  // a part of it
    };
    const Case cases[] = {
        {ENOSPC, FileAccess::Write, "Datenträger voll", "Platz schaffen"},
        {EROFS, FileAccess::Write, "Datenträger schreibgeschützt", "Schreibschutz aufheben"},
        {EACCES, FileAccess::Write, "keine Schreibrechte", "chmod u+rw"},
        {EACCES, FileAccess::Read, "keine Leserechte", "chmod u+rw"},
        {EFBIG, FileAccess::Write, "Datei zu groß für die Grenze der Dateigröße", "ulimit -f"},
    };
    for (const Case& c : cases) {
        const FileFailure f = DescribeFileFailure(c.err, c.access);
        EXPECT_EQ(f.reason, c.reason) << c.err;
        EXPECT_NE(f.advice.find(c.advice), std::string::npos) << f.advice;
    }
    EXPECT_EQ(FileFailureLine("/daten/QUENTARO.ALT", ENOSPC, FileAccess::Write),
              "/daten/QUENTARO.ALT: Datenträger voll. Bitte auf dem Datenträger Platz schaffen.");
}

// The reason reaches the message only when the failed replacement leaves the system's errno.
TEST(FileFailure, AFailedReplacementLeavesTheReasonInErrno) {
    test::TempDir tmp;
    const auto file = tmp.write("Quentaro.INI", "[Anzeige]\n");
    ::chmod(file.c_str(), 0444);
    // Cleared first, so that a value left by an earlier call cannot pass for the result.
    errno = 0;
    EXPECT_FALSE(ReplaceFileAtomically(file, "neu"));
    EXPECT_EQ(errno, EACCES);

    ::chmod(file.c_str(), 0644);
    // A file-size limit below the new contents, as "ulimit -f" sets it.
    rlimit old{};
    ::getrlimit(RLIMIT_FSIZE, &old);
    // By default SIGXFSZ ends the process when a write exceeds the limit; ignored, it lets the
    // write fail with EFBIG instead.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // The old contents of 10 bytes fit below 16, the new 64 do not. Only the soft limit is
    // lowered, so it may be raised again without privileges.
    small.rlim_cur = 16;
    ::setrlimit(RLIMIT_FSIZE, &small);
    errno = 0;
    const bool replaced = ReplaceFileAtomically(file, std::string(64, 'x'));
    // Saved at once, because the calls that restore the limit and the signal may change errno. The
    // checks wait until then, as the limit would also apply to a log the test program writes.
    const int err = errno;
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previous);
    EXPECT_FALSE(replaced);
    EXPECT_EQ(err, EFBIG);
    EXPECT_EQ(tmp.read("Quentaro.INI"), "[Anzeige]\n");
}

}  // namespace
}  // namespace quentaro
