// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/net_link.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>

namespace quentaro {

namespace {

// The first line of a small attribute file, without its line end; nothing when it cannot be read.
std::optional<std::string> ReadAttribute(const std::filesystem::path& file) {
    // O_NONBLOCK keeps the open from hanging should the path be a FIFO without a writer, and
    // O_CLOEXEC keeps the descriptor out of programs started meanwhile.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return std::nullopt;
    }
    // One read must suffice, and anything past 64 bytes is cut off. The largest 64-bit counter has
    // 20 digits, so it fits with its line end.
    char buffer[64];
    ssize_t n;
    do {
        n = ::read(fd, buffer, sizeof buffer);
    } while (n < 0 && errno == EINTR);
    ::close(fd);
    if (n < 0) {
        return std::nullopt;
    }
    // An empty file gives an empty string here, not nothing; ParseNumber then turns it down.
    std::string text(buffer, static_cast<size_t>(n));
    if (const auto end = text.find_first_of("\r\n"); end != std::string::npos) {
        text.resize(end);
    }
    return text;
}

template <typename T>
std::optional<T> ParseNumber(std::string_view text, int base) {
    // from_chars does not accept a 0x prefix itself, so "0x1003" is parsed as "1003" in base 16.
    if (base == 16 && (text.starts_with("0x") || text.starts_with("0X"))) {
        text.remove_prefix(2);
    }
    T value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    // The whole text must be the number: "12x" stops early and fails the end test, and a value too
    // large for T sets ec.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}

std::optional<uint64_t> ReadCounter(const std::filesystem::path& file) {
    const std::optional<std::string> text = ReadAttribute(file);
    return text ? ParseNumber<uint64_t>(*text, 10) : std::nullopt;
}

}  // namespace

bool IsInterfaceName(std::string_view name) {
    // The kernel's name buffer has 16 bytes including the closing zero, which leaves 15.
    if (name.empty() || name.size() > 15 || name == "." || name == "..") {
        return false;
    }
    for (const char c : name) {
        // Where char is signed, bytes from 0x80 up would be negative and count as blanks;
        // unsigned, they pass.
        const auto u = static_cast<unsigned char>(c);
        if (c == '/' || c == ':' || u <= ' ' || u == 0x7F) {
            return false;
        }
    }
    return true;
}

bool IsLinkRunning(std::string_view interfaceName, const std::filesystem::path& root) {
    // This must come before the path is built: appending a name that starts with "/" would replace
    // root altogether.
    if (!IsInterfaceName(interfaceName)) {
        return false;
    }
    const std::filesystem::path dir = root / std::string(interfaceName);
    const std::optional<std::string> flagsText = ReadAttribute(dir / "flags");
    const std::optional<std::string> operstate = ReadAttribute(dir / "operstate");
    if (!flagsText || !operstate) {
        return false;
    }
    constexpr unsigned kIffUp = 0x1;
    // For example "0x1003" has bit 0x1 set and counts as up, while "0x1002" does not.
    const std::optional<unsigned> flags = ParseNumber<unsigned>(*flagsText, 16);
    return flags && (*flags & kIffUp) != 0 && (*operstate == "up" || *operstate == "unknown");
}

std::optional<LinkCounters> ReadLinkCounters(std::string_view interfaceName,
                                             const std::filesystem::path& root) {
    if (!IsInterfaceName(interfaceName)) {
        return std::nullopt;
    }
    const std::filesystem::path statistics = root / std::string(interfaceName) / "statistics";
    // The two files are read one after the other, so the pair is not a snapshot of a single
    // instant.
    const std::optional<uint64_t> received = ReadCounter(statistics / "rx_bytes");
    const std::optional<uint64_t> sent = ReadCounter(statistics / "tx_bytes");
    // One unreadable counter discards both, so a missing value is never passed off as 0.
    if (!received || !sent) {
        return std::nullopt;
    }
    return LinkCounters{*received, *sent};
}

}  // namespace quentaro
