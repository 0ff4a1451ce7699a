#include "settings/profile_file.hpp"

#include <cstdint>
#include <limits>
#include <unordered_set>

#include "core/ansi_text.hpp"
#include "platform/atomic_file.hpp"

namespace quentaro {

namespace {

// One physical line of the file: its bytes without the line end, and the line end itself.
struct RawLine {
    std::string bytes;
    std::string ending;
};

enum class LineKind { Section, Key, Other };

struct ParsedLine {
    LineKind kind = LineKind::Other;
    std::string name;   // section or key name, UTF-8, trimmed
    std::string value;  // key value, UTF-8, trimmed
};

// The file split into lines, with the encoding it uses.
struct Document {
    std::vector<RawLine> lines;
    bool utf8 = false;
    bool existed = false;
    // The file is there but could not be read: it must not be replaced by what was not read.
    bool unreadable = false;
};

// A byte order mark (editors on both systems may write one) marks the file as UTF-8; it stays
// in front of the first line but is no part of it.
constexpr std::string_view kBom = "\xEF\xBB\xBF";

// A lone CR (a line end of old Macs, or junk) counts as a blank.
constexpr std::string_view kBlanks = " \t\r";

std::string_view Trim(std::string_view s) {
    const size_t b = s.find_first_not_of(kBlanks);
    if (b == std::string_view::npos) {
        return {};
    }
    const size_t e = s.find_last_not_of(kBlanks);
    return s.substr(b, e - b + 1);
}

Document Load(const std::filesystem::path& path) {
    Document doc;
    std::string bytes;
    if (!ReadWholeFile(path, bytes)) {
        std::error_code ec;
        doc.unreadable = std::filesystem::exists(path, ec);
        return doc;
    }
    doc.existed = true;
    doc.utf8 = IsUtf8WithNonAscii(bytes);
    size_t pos = 0;
    while (pos < bytes.size()) {
        size_t end = bytes.find('\n', pos);
        RawLine line;
        if (end == std::string::npos) {
            line.bytes = bytes.substr(pos);
            pos = bytes.size();
        } else {
            line.bytes = bytes.substr(pos, end - pos);
            line.ending = "\n";
            pos = end + 1;
        }
        // CR belongs to the line end only before LF: a file that ends in a lone CR has no
        // line end there, and the next line written must still start a line of its own.
        if (!line.ending.empty() && !line.bytes.empty() && line.bytes.back() == '\r') {
            line.bytes.pop_back();
            line.ending.insert(0, "\r");
        }
        doc.lines.push_back(std::move(line));
    }
    return doc;
}

std::string Decode(const Document& doc, std::string_view bytes) {
    return doc.utf8 ? std::string(bytes) : Cp1252ToUtf8(bytes);
}

std::string Encode(const Document& doc, std::string_view text) {
    return doc.utf8 ? std::string(text) : Utf8ToCp1252(text);
}

ParsedLine Parse(const Document& doc, const RawLine& raw) {
    ParsedLine p;
    std::string_view bytes = raw.bytes;
    if (&raw == &doc.lines.front() && bytes.starts_with(kBom)) {
        bytes.remove_prefix(kBom.size());
    }
    const std::string_view t = Trim(bytes);
    if (t.empty() || t.front() == ';') {
        return p;
    }
    if (t.front() == '[') {
        const size_t close = t.find(']');
        if (close != std::string_view::npos) {
            p.kind = LineKind::Section;
            p.name = Decode(doc, Trim(t.substr(1, close - 1)));
        }
        return p;
    }
    const size_t eq = t.find('=');
    if (eq == std::string_view::npos || eq == 0) {
        return p;
    }
    p.kind = LineKind::Key;
    p.name = Decode(doc, Trim(t.substr(0, eq)));
    p.value = Decode(doc, Trim(t.substr(eq + 1)));
    if (p.name.empty()) {
        p.kind = LineKind::Other;
    }
    return p;
}

// Index range [begin, end) of the lines of the first section with that name (begin is the
// header line); empty when the section is missing.
struct SectionRange {
    size_t header = 0;
    size_t end = 0;
    bool found = false;
};

SectionRange FindSection(const Document& doc, std::string_view section) {
    SectionRange r;
    for (size_t i = 0; i < doc.lines.size(); ++i) {
        const ParsedLine p = Parse(doc, doc.lines[i]);
        if (p.kind != LineKind::Section) {
            continue;
        }
        if (r.found) {
            r.end = i;
            return r;
        }
        if (ProfileNamesEqual(p.name, section)) {
            r.found = true;
            r.header = i;
        }
    }
    r.end = doc.lines.size();
    return r;
}

std::string LineEnding(const Document& doc) {
    for (const RawLine& l : doc.lines) {
        if (!l.ending.empty()) {
            return l.ending;
        }
    }
    return "\r\n";
}

// Read back as Windows-1252 only while not valid UTF-8: a note of ours in that encoding keeps
// it so when a change removed the last byte that made it so. Without it the file would switch
// its encoding and every other non-ASCII value read differently afterwards.
constexpr std::string_view kWindows1252Note = "; Zeichensatz Windows-1252: \xC4\xD6\xDC\xE4\xF6\xFC\xDF";

bool Save(const std::filesystem::path& path, const Document& doc) {
    std::string bytes;
    for (const RawLine& l : doc.lines) {
        bytes += l.bytes;
        bytes += l.ending;
    }
    if (!doc.utf8 && IsUtf8WithNonAscii(bytes)) {
        const std::string ending = LineEnding(doc);
        if (!bytes.empty() && doc.lines.back().ending.empty()) {
            bytes += ending;
        }
        bytes += kWindows1252Note;
        bytes += ending;
    }
    return ReplaceFileAtomically(path, bytes);
}

// Names that the file could not hold: they would split a line, end a section header early,
// turn into a comment, or make the key part of its own value.
bool ValidName(std::string_view name, bool section) {
    const std::string_view t = Trim(name);
    if (t.empty() || t.size() != name.size() || t.front() == ';' || t.front() == '[') {
        return false;
    }
    for (const char c : name) {
        if (c == '\r' || c == '\n' || c == '\0' || (section ? c == ']' : c == '=')) {
            return false;
        }
    }
    return true;
}

bool HoldsInWindows1252(std::string_view name) {
    return Cp1252ToUtf8(Utf8ToCp1252(name)) == name;
}

char32_t FoldLatin1(unsigned char c) {
    if (c >= 'a' && c <= 'z') {
        return c - 'a' + 'A';
    }
    return c;
}

// The second byte of a two-byte UTF-8 letter U+00E0..U+00FE folded to U+00C0..U+00DE.
unsigned char FoldLatin1Tail(unsigned char c) {
    return c >= 0xA0 && c <= 0xBE && c != 0xB7 ? static_cast<unsigned char>(c - 0x20) : c;
}

// A name in the one spelling that ProfileNamesEqual sees in all of its spellings.
std::string FoldedName(std::string_view name) {
    std::string folded;
    folded.reserve(name.size());
    for (size_t i = 0; i < name.size(); ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        if (c == 0xC3 && i + 1 < name.size()) {
            folded += static_cast<char>(c);
            folded += static_cast<char>(FoldLatin1Tail(static_cast<unsigned char>(name[++i])));
            continue;
        }
        folded += static_cast<char>(FoldLatin1(c));
    }
    return folded;
}

}  // namespace

bool ProfileNamesEqual(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    // Names are compared in UTF-8; ASCII letters fold directly, and the Latin-1 letters of
    // the two-byte range U+00E0..U+00FE fold to U+00C0..U+00DE (the "ä" of "Mär").
    for (size_t i = 0; i < a.size(); ++i) {
        auto ca = static_cast<unsigned char>(a[i]);
        auto cb = static_cast<unsigned char>(b[i]);
        if (ca == 0xC3 && cb == 0xC3 && i + 1 < a.size()) {
            if (FoldLatin1Tail(static_cast<unsigned char>(a[i + 1])) !=
                FoldLatin1Tail(static_cast<unsigned char>(b[i + 1]))) {
                return false;
            }
            ++i;
            continue;
        }
        if (FoldLatin1(ca) != FoldLatin1(cb)) {
            return false;
        }
    }
    return true;
}

std::string ReadProfileString(const ProfileReader& profile, std::string_view section, std::string_view key,
                              std::string_view defaultValue) {
    const auto v = profile.read(section, key);
    const std::string_view text = v ? std::string_view(*v) : defaultValue;
    return Utf8Left(text, 79);
}

int32_t ReadProfileInt(const ProfileReader& profile, std::string_view section, std::string_view key,
                       int32_t defaultValue) {
    const auto v = profile.read(section, key);
    if (!v) {
        return defaultValue;
    }
    std::string_view s = Trim(*v);
    bool negative = false;
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    int64_t n = 0;
    for (const char c : s) {
        if (c < '0' || c > '9') {
            break;
        }
        n = n * 10 + (c - '0');
        if (n > std::numeric_limits<int32_t>::max()) {
            n = static_cast<int64_t>(std::numeric_limits<int32_t>::max()) + 1;
        }
    }
    if (negative) {
        n = -n;
    }
    if (n > std::numeric_limits<int32_t>::max()) {
        return std::numeric_limits<int32_t>::max();
    }
    if (n < std::numeric_limits<int32_t>::min()) {
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(n);
}

std::optional<std::string> ProfileFile::read(std::string_view section, std::string_view key) const {
    const Document doc = Load(m_path);
    const SectionRange r = FindSection(doc, section);
    if (!r.found) {
        return std::nullopt;
    }
    for (size_t i = r.header + 1; i < r.end; ++i) {
        ParsedLine p = Parse(doc, doc.lines[i]);
        if (p.kind == LineKind::Key && ProfileNamesEqual(p.name, key)) {
            return std::move(p.value);
        }
    }
    return std::nullopt;
}

std::vector<std::string> ProfileFile::keys(std::string_view section) const {
    std::vector<std::string> result;
    const Document doc = Load(m_path);
    const SectionRange r = FindSection(doc, section);
    if (!r.found) {
        return result;
    }
    std::unordered_set<std::string> seen;
    for (size_t i = r.header + 1; i < r.end; ++i) {
        ParsedLine p = Parse(doc, doc.lines[i]);
        if (p.kind != LineKind::Key) {
            continue;
        }
        // A set of the folded names keeps this linear: a tariff script may hold many keys.
        if (seen.insert(FoldedName(p.name)).second) {
            result.push_back(std::move(p.name));
        }
    }
    return result;
}

namespace {

// Sets a key in the document in memory, as a write of a single key does on disk.
void SetKey(Document& doc, std::string_view section, std::string_view key, std::string_view value) {
    std::string cleanValue(value);
    for (char& c : cleanValue) {
        if (c == '\r' || c == '\n' || c == '\0') {
            c = ' ';
        }
    }
    const std::string ending = LineEnding(doc);
    SectionRange r = FindSection(doc, section);
    if (!r.found) {
        if (!doc.lines.empty()) {
            if (doc.lines.back().ending.empty()) {
                doc.lines.back().ending = ending;
            }
            if (!Trim(doc.lines.back().bytes).empty()) {
                doc.lines.push_back({"", ending});
            }
        }
        doc.lines.push_back({Encode(doc, "[" + std::string(section) + "]"), ending});
        doc.lines.push_back({Encode(doc, std::string(key) + "=" + cleanValue), ending});
        return;
    }
    size_t lastKey = r.header;
    for (size_t i = r.header + 1; i < r.end; ++i) {
        const ParsedLine p = Parse(doc, doc.lines[i]);
        if (p.kind != LineKind::Key) {
            continue;
        }
        if (ProfileNamesEqual(p.name, key)) {
            // Keep the spelling of the key as it stands in the file.
            doc.lines[i].bytes = Encode(doc, p.name + "=" + cleanValue);
            return;
        }
        lastKey = i;
    }
    if (doc.lines[lastKey].ending.empty()) {
        doc.lines[lastKey].ending = ending;
    }
    doc.lines.insert(doc.lines.begin() + static_cast<std::ptrdiff_t>(lastKey + 1),
                     RawLine{Encode(doc, std::string(key) + "=" + cleanValue), ending});
}

}  // namespace

bool ProfileFile::write(std::string_view section, std::string_view key, std::string_view value) {
    return write({ProfileEntry{std::string(section), std::string(key), std::string(value)}});
}

bool ProfileFile::write(const std::vector<ProfileEntry>& entries) {
    for (const ProfileEntry& e : entries) {
        if (!ValidName(e.section, true) || !ValidName(e.key, false)) {
            return false;
        }
    }
    Document doc = Load(m_path);
    if (doc.unreadable) {
        return false;
    }
    for (const ProfileEntry& e : entries) {
        // A name that Windows-1252 cannot hold would be stored as another name (with '?' in
        // place of the character) and so set a different key.
        if (!doc.utf8 && (!HoldsInWindows1252(e.section) || !HoldsInWindows1252(e.key))) {
            return false;
        }
    }
    for (const ProfileEntry& e : entries) {
        SetKey(doc, e.section, e.key, e.value);
    }
    return Save(m_path, doc);
}

bool ProfileFile::deleteKey(std::string_view section, std::string_view key) {
    Document doc = Load(m_path);
    if (doc.unreadable) {
        return false;
    }
    const SectionRange r = FindSection(doc, section);
    if (!r.found) {
        return true;
    }
    for (size_t i = r.header + 1; i < r.end; ++i) {
        const ParsedLine p = Parse(doc, doc.lines[i]);
        if (p.kind == LineKind::Key && ProfileNamesEqual(p.name, key)) {
            doc.lines.erase(doc.lines.begin() + static_cast<std::ptrdiff_t>(i));
            return Save(m_path, doc);
        }
    }
    return true;
}

bool ProfileFile::deleteSection(std::string_view section) {
    Document doc = Load(m_path);
    if (doc.unreadable) {
        return false;
    }
    const SectionRange r = FindSection(doc, section);
    if (!r.found) {
        return true;
    }
    doc.lines.erase(doc.lines.begin() + static_cast<std::ptrdiff_t>(r.header),
                    doc.lines.begin() + static_cast<std::ptrdiff_t>(r.end));
    return Save(m_path, doc);
}

bool ProfileFile::editInOneReplacement(const std::function<bool(ProfileFile&)>& edit) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path target = fs::weakly_canonical(m_path, ec);
    if (ec) {
        target = m_path;
    }
    std::string bytes;
    if (!ReadWholeFile(target, bytes)) {
        return false;
    }
    fs::path work = target;
    work += ".neu";
    if (!ReplaceFileAtomically(work, bytes)) {
        return false;
    }
    const fs::perms perms = fs::status(target, ec).permissions();
    if (!ec) {
        fs::permissions(work, perms, ec);
    }
    ProfileFile copy(work);
    if (ec || !edit(copy)) {
        fs::remove(work, ec);
        return false;
    }
    fs::rename(work, target, ec);
    if (ec) {
        fs::remove(work, ec);
        return false;
    }
    SyncParentFolder(target);
    return true;
}

}  // namespace quentaro
