// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/job.hpp"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "core/translate.hpp"

namespace quentaro {

namespace {

struct ProcStat {
    char state = '?';
    uint64_t startTicks = 0;
};

// Reads the state (field 3) and the start time (field 22) of /proc/<pid>/stat. The command name
// in field 2 may hold blanks and parentheses, so the fields are counted from its last ')'.
std::optional<ProcStat> ReadProcStat(int32_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    if (!in) {
        return std::nullopt;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string text = buffer.str();
    const auto close = text.rfind(')');
    if (close == std::string::npos) {
        return std::nullopt;
    }
    std::istringstream fields(text.substr(close + 1));
    ProcStat st;
    std::string field;
    if (!(fields >> st.state)) {
        return std::nullopt;
    }
    for (int number = 4; number <= 22; ++number) {
        if (!(fields >> field)) {
            return std::nullopt;
        }
    }
    const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), st.startTicks);
    if (ec != std::errc() || end != field.data() + field.size()) {
        return std::nullopt;
    }
    return st;
}

bool ProcMounted() {
    return ::access("/proc/self/stat", R_OK) == 0;
}

// Collects an ended child so that it does not linger as a zombie; a no-op for a process that is
// not ours.
void Reap(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, WNOHANG) < 0 && errno == EINTR) {
    }
}

JobStartFailure FailureOfErrno(int err) {
    switch (err) {
        case ENOENT:
        case ENOTDIR:
            return JobStartFailure::ProgramNotFound;
        case EACCES:
        case EPERM:
        case ENOEXEC:
        case EISDIR:
            return JobStartFailure::NotExecutable;
        default:
            return JobStartFailure::SystemError;
    }
}

// Whether a program of that name lies in some folder of the PATH. The PATH search reports EACCES
// when a folder of the PATH may not be searched, even if the program is in none of them; this tells
// "not found" from "found but not executable".
bool ExistsOnPath(const std::string& name) {
    const char* env = std::getenv("PATH");
    const std::string path = env != nullptr ? env : "/bin:/usr/bin";
    size_t from = 0;
    while (from <= path.size()) {
        size_t to = path.find(':', from);
        if (to == std::string::npos) {
            to = path.size();
        }
        const std::string dir = to > from ? path.substr(from, to - from) : ".";
        struct stat st {};
        if (::stat((dir + "/" + name).c_str(), &st) == 0) {
            return true;
        }
        from = to + 1;
    }
    return false;
}

// Owns the spawn attributes and file actions for the time of one start.
class SpawnSetup {
  public:
    SpawnSetup() {
        m_errorAttr = ::posix_spawnattr_init(&m_attr);
        m_errorActions = ::posix_spawn_file_actions_init(&m_actions);
    }
    ~SpawnSetup() {
        if (m_errorActions == 0) {
            ::posix_spawn_file_actions_destroy(&m_actions);
        }
        if (m_errorAttr == 0) {
            ::posix_spawnattr_destroy(&m_attr);
        }
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;

    // 0 or the errno of the first step that failed.
    int Prepare() {
        if (m_errorAttr != 0) {
            return m_errorAttr;
        }
        if (m_errorActions != 0) {
            return m_errorActions;
        }
        // Signals we ignore or block must not reach the job as ignored or blocked.
        sigset_t none;
        sigset_t all;
        sigemptyset(&none);
        sigfillset(&all);
        short flags = POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
        int err = ::posix_spawnattr_setflags(&m_attr, flags);
        if (err == 0) {
            err = ::posix_spawnattr_setsigmask(&m_attr, &none);
        }
        if (err == 0) {
            err = ::posix_spawnattr_setsigdefault(&m_attr, &all);
        }
        if (err == 0) {
            err = ::posix_spawn_file_actions_addopen(&m_actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        }
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
        // Descriptors opened without close-on-exec by any library of ours stay with us.
        if (err == 0) {
            err = ::posix_spawn_file_actions_addclosefrom_np(&m_actions, STDERR_FILENO + 1);
        }
#endif
        return err;
    }

    const posix_spawnattr_t* attr() const {
        return &m_attr;
    }
    const posix_spawn_file_actions_t* actions() const {
        return &m_actions;
    }

  private:
    posix_spawnattr_t m_attr;
    posix_spawn_file_actions_t m_actions;
    int m_errorAttr = -1;
    int m_errorActions = -1;
};

}  // namespace

std::optional<std::vector<std::string>> SplitCommandWords(std::string_view line) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == '\n') {
            if (inWord) {
                words.push_back(std::move(word));
                word.clear();
                inWord = false;
            }
            ++i;
        } else if (c == '\'') {
            const auto close = line.find('\'', i + 1);
            if (close == std::string_view::npos) {
                return std::nullopt;
            }
            word.append(line.substr(i + 1, close - i - 1));
            inWord = true;
            i = close + 1;
        } else if (c == '"') {
            inWord = true;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                const char d = line[i];
                if (d == '"') {
                    closed = true;
                    ++i;
                    break;
                }
                if (d == '\\' && i + 1 < line.size()) {
                    const char next = line[i + 1];
                    if (next == '\n') {
                        i += 2;
                        continue;
                    }
                    if (next == '$' || next == '`' || next == '"' || next == '\\') {
                        word.push_back(next);
                        i += 2;
                        continue;
                    }
                }
                word.push_back(d);
                ++i;
            }
            if (!closed) {
                return std::nullopt;
            }
        } else if (c == '\\') {
            if (i + 1 >= line.size()) {
                // A shell keeps a backslash that ends the line.
                word.push_back(c);
                inWord = true;
                ++i;
            } else if (line[i + 1] == '\n') {
                i += 2;
            } else {
                word.push_back(line[i + 1]);
                inWord = true;
                i += 2;
            }
        } else {
            word.push_back(c);
            inWord = true;
            ++i;
        }
    }
    if (inWord) {
        words.push_back(std::move(word));
    }
    return words;
}

JobStartResult StartJob(std::string_view commandLine) {
    JobStartResult result;
    const auto words = SplitCommandWords(commandLine);
    if (!words) {
        result.failure = JobStartFailure::UnclosedQuote;
        return result;
    }
    if (words->empty() || words->front().empty()) {
        result.failure = words->empty() ? JobStartFailure::EmptyCommand : JobStartFailure::ProgramNotFound;
        result.systemError = words->empty() ? 0 : ENOENT;
        return result;
    }
    std::vector<char*> argv;
    argv.reserve(words->size() + 1);
    for (const auto& w : *words) {
        argv.push_back(const_cast<char*>(w.c_str()));
    }
    argv.push_back(nullptr);

    SpawnSetup setup;
    int err = setup.Prepare();
    pid_t pid = 0;
    if (err == 0) {
        err = ::posix_spawnp(&pid, argv[0], setup.actions(), setup.attr(), argv.data(), environ);
    }
    if (err != 0) {
        if ((err == EACCES || err == EPERM) && argv[0][0] != '\0' && std::strchr(argv[0], '/') == nullptr &&
            !ExistsOnPath(argv[0])) {
            err = ENOENT;
        }
        result.failure = FailureOfErrno(err);
        result.systemError = err;
        return result;
    }
    result.job.pid = pid;
    result.job.startTicks = ProcessStartTicks(pid).value_or(0);
    return result;
}

std::string JobStartFailureText(const JobStartResult& result) {
    switch (result.failure) {
        case JobStartFailure::None:
            return {};
        case JobStartFailure::EmptyCommand:
            return Tr("Job", "Der Auftrag ist leer");
        case JobStartFailure::UnclosedQuote:
            return Tr("Job", "Im Auftrag fehlt ein schließendes Anführungszeichen");
        case JobStartFailure::ProgramNotFound:
            return Tr("Job", "Das Programm des Auftrags wurde nicht gefunden");
        case JobStartFailure::NotExecutable:
            return Tr("Job", "Das Programm des Auftrags ist nicht ausführbar");
        case JobStartFailure::SystemError:
            break;
    }
    return Arg(Tr("Job", "Das Programm des Auftrags konnte nicht gestartet werden (Systemfehler %1)"),
               {std::to_string(result.systemError)});
}

std::optional<uint64_t> ProcessStartTicks(int32_t pid) {
    if (pid <= 0) {
        return std::nullopt;
    }
    const auto st = ReadProcStat(pid);
    if (!st) {
        return std::nullopt;
    }
    return st->startTicks;
}

bool IsJobActive(const JobHandle& job) {
    if (job.pid <= 0) {
        return false;
    }
    if (const auto st = ReadProcStat(job.pid)) {
        if (job.startTicks != 0 && st->startTicks != job.startTicks) {
            // Another process with the job's id: ours ended and was collected long ago. It is
            // not ours to collect, so it is left alone.
            return false;
        }
        if (st->state == 'Z' || st->state == 'X') {
            Reap(job.pid);
            return false;
        }
        return true;
    }
    if (ProcMounted()) {
        return false;
    }
    // Without /proc only the id can be checked.
    int status = 0;
    pid_t r;
    do {
        r = ::waitpid(job.pid, &status, WNOHANG);
    } while (r < 0 && errno == EINTR);
    if (r == job.pid) {
        return false;
    }
    if (r == 0) {
        return true;
    }
    return ::kill(job.pid, 0) == 0 || errno == EPERM;
}

bool SignalJobGroup(const JobHandle& job, int signal) {
    if (!IsJobActive(job)) {
        return false;
    }
    // The job was started as the leader of its own session: its group id is its process id.
    if (::kill(-job.pid, signal) == 0) {
        return true;
    }
    // A job whose group is gone (it left it) is still signalled itself.
    return ::kill(job.pid, signal) == 0;
}

}  // namespace quentaro
