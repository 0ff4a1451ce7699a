// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/data_dir.hpp"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "core/fatal_error.hpp"
#include "core/translate.hpp"
#include "platform/file_failure.hpp"

namespace quentaro {

namespace {

// Only ASCII letters are folded; bytes of umlauts in UTF-8 must match exactly.
char FoldAscii(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (FoldAscii(a[i]) != FoldAscii(b[i])) {
            return false;
        }
    }
    return true;
}

// "/a/b" becomes "/a/b/", while "/a/b/" and an empty path come back unchanged.
std::filesystem::path WithTrailingSlash(std::filesystem::path dir) {
    if (!dir.has_filename()) {
        return dir;
    }
    return dir / "";
}

std::string FolderFailureText(const std::filesystem::path& dir, int err) {
    const FileFailure f = DescribeFileFailure(err, FileAccess::Write);
    return Arg(Tr("DataDir", "Das Datenverzeichnis %1 kann nicht angelegt werden: %2. %3"),
               {dir.string(), f.reason, f.advice});
}

// An empty result means the link could not be read; ChooseProgramDir then skips the folder beside
// the program.
std::filesystem::path ExecutablePath() {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : exe;
}

// True when path names tree itself or something inside it, compared by whole path components.
bool LiesInside(const std::filesystem::path& path, const std::filesystem::path& tree) {
    const std::filesystem::path p = path.lexically_normal();
    // The added empty part makes "/b" and "/b/" normalise alike; the loop skips it. With the tree
    // /src/build, the path /src/build2/x fails at "build2", where a plain text prefix would have
    // matched.
    const std::filesystem::path t = (tree / "").lexically_normal();
    if (t.empty() || !t.is_absolute()) {
        return false;
    }
    auto pi = p.begin();
    for (auto ti = t.begin(); ti != t.end(); ++ti) {
        if (ti->empty()) {
            continue;
        }
        // A path that ends before the tree does lies above it, not inside.
        if (pi == p.end() || *pi != *ti) {
            return false;
        }
        ++pi;
    }
    return true;
}

std::string HomeFolder() {
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return home;
    }
    // sysconf gives -1 when the system names no limit; the buffer then gets 16384 bytes.
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
    struct passwd pw {};
    struct passwd* found = nullptr;
    // getpwuid_r also returns 0 when the user has no entry, so found must be checked too. pw_dir
    // points into buffer, and the returned string copies it before the buffer goes.
    if (::getpwuid_r(::getuid(), &pw, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
        found->pw_dir != nullptr) {
        return found->pw_dir;
    }
    return {};
}

DataDirEnvironment EnvironmentOfThisProcess() {
    DataDirEnvironment env;
    if (const char* xdg = std::getenv("XDG_DATA_HOME")) {
        env.xdgDataHome = xdg;
    }
    env.home = HomeFolder();
    return env;
}

}  // namespace

std::optional<std::filesystem::path> ChooseProgramDir(const std::filesystem::path& executablePath,
                                                      const DataDirEnvironment& env) {
    if (!executablePath.empty()) {
        const std::filesystem::path exeDir = executablePath.parent_path();
        // A settings file beside the program wins over the environment. It must be a regular file
        // or a link to one; a folder of that name does not count.
        if (const auto ini = FindNoCase(exeDir, kSettingsFileName)) {
            std::error_code ec;
            if (std::filesystem::is_regular_file(*ini, ec)) {
                return WithTrailingSlash(exeDir);
            }
        }
    }
    // A relative XDG_DATA_HOME is invalid and must be ignored.
    if (!env.xdgDataHome.empty() && env.xdgDataHome.front() == '/') {
        return std::filesystem::path(env.xdgDataHome) / "Quentaro" / "";
    }
    if (!env.home.empty() && env.home.front() == '/') {
        return std::filesystem::path(env.home) / ".local" / "share" / "Quentaro" / "";
    }
    return std::nullopt;
}

bool EnsureDataDirectory(const std::filesystem::path& dir, std::string* error) {
    // Normalising first removes "." and inner ".." parts, so the loop creates no folder that the
    // path only passes through.
    const std::filesystem::path target = dir.lexically_normal();
    std::filesystem::path prefix;
    for (const auto& part : target) {
        // A trailing slash yields an empty last part, which names no folder of its own.
        if (part.empty()) {
            continue;
        }
        prefix /= part;
        // New folders are open to the user alone; existing ones keep their mode. EEXIST also comes
        // for a plain file, which the next mkdir or the final stat catches.
        if (::mkdir(prefix.c_str(), 0700) == 0 || errno == EEXIST) {
            continue;
        }
        // Saved before stat can overwrite errno, since the message needs the reason mkdir gave.
        const int err = errno;
        // mkdir on an existing folder that we may not write reports EACCES on some file systems.
        struct stat st {};
        if (::stat(prefix.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
            continue;
        }
        if (error != nullptr) {
            *error = FolderFailureText(dir, err);
        }
        return false;
    }
    // Needed for the last part: a plain file or a dangling link there also gives EEXIST in the
    // loop. stat follows links, so a link to a folder is accepted.
    struct stat st {};
    if (::stat(target.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        if (error != nullptr) {
            *error = FolderFailureText(dir, ENOTDIR);
        }
        return false;
    }
    return true;
}

std::filesystem::path ProgramDirOfThisProcess() {
    const auto dir = ChooseProgramDir(ExecutablePath(), EnvironmentOfThisProcess());
    if (!dir) {
        // Reached only when neither XDG_DATA_HOME nor the home folder is an absolute path and no
        // settings file lies beside the program.
        throw FatalError(Tr("DataDir",
                            "Quentaro findet kein Datenverzeichnis: weder XDG_DATA_HOME noch ein Home-Verzeichnis "
                            "ist bekannt."));
    }
    std::string error;
    if (!EnsureDataDirectory(*dir, &error)) {
        throw FatalError(error);
    }
    return *dir;
}

std::filesystem::path ChooseDevelopmentDir(const std::filesystem::path& executablePath,
                                           const std::filesystem::path& buildTree,
                                           const std::filesystem::path& buildDevDir,
                                           const DataDirEnvironment& env) {
    if (!LiesInside(executablePath, buildTree)) {
        // The empty program path skips the search beside the executable, so only the environment
        // counts: with the home /home/u and no XDG_DATA_HOME, the result is
        // /home/u/.local/share/Quentaro/Test/. Without a usable folder the build's own one is
        // used.
        if (const auto dataDir = ChooseProgramDir({}, env)) {
            return *dataDir / "Test" / "";
        }
    }
    return WithTrailingSlash(buildDevDir);
}

std::filesystem::path DevelopmentDir() {
    return ChooseDevelopmentDir(ExecutablePath(), QUENTARO_BUILD_TREE, QUENTARO_DEV_DIR,
                                EnvironmentOfThisProcess());
}

std::optional<std::filesystem::path> FindNoCase(const std::filesystem::path& dir, std::string_view name) {
    std::error_code ec;
    const std::filesystem::path exact = dir / name;
    // The exact spelling wins without a scan. symlink_status does not follow links, so a dangling
    // link counts as present.
    if (std::filesystem::symlink_status(exact, ec).type() != std::filesystem::file_type::not_found && !ec) {
        return exact;
    }
    std::optional<std::string> best;
    // A folder that is missing or cannot be read sets ec, and the loop ends without an exception.
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string entry = it->path().filename().string();
        // Directory order is arbitrary, so the smallest name by byte value is taken: of "A.INI"
        // and "a.ini", "A.INI" wins on every run.
        if (EqualsNoCase(entry, name) && (!best || entry < *best)) {
            best = entry;
        }
    }
    if (!best) {
        return std::nullopt;
    }
    return dir / *best;
}

// An existing file keeps its spelling, so a caller writing to the result does not create a second
// file that differs only in case. The returned path need not exist.
std::filesystem::path ResolveNoCase(const std::filesystem::path& dir, std::string_view canonicalName) {
    if (auto found = FindNoCase(dir, canonicalName)) {
        return *found;
    }
    return dir / canonicalName;
}

}  // namespace quentaro
