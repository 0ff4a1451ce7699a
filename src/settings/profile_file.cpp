// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/profile_file.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <unordered_map>
#include <unordered_set>

#include "core/ansi_text.hpp"
#include "platform/atomic_file.hpp"
#include "platform/raw_file.hpp"

namespace quentaro {

namespace {

enum class LineKind { Section, Key, Other };

// A line end as the file has it: none (the last line), LF, or CR LF.
enum class Ending : uint8_t { None, Lf, CrLf };

std::string_view EndingText(Ending e) {
    switch (e) {
        case Ending::Lf:
            return "\n";
        case Ending::CrLf:
            return "\r\n";
        case Ending::None:
            break;
    }
    return {};
}

// One physical line of the file: its bytes without the line end, the line end itself, and what
// the reader makes of it. A line as read points into the text of the file, which the document
// keeps, so that a file of many keys costs no allocation per line; a changed line owns its bytes.
// The name and value point into the bytes, or into a decoded copy where the bytes are
// Windows-1252 with non-ASCII characters.
struct Line {
    const char* data = nullptr;
    size_t size = 0;
    Ending ending = Ending::None;
    LineKind kind = LineKind::Other;
    bool namesDecoded = false;
    size_t nameAt = 0, nameSize = 0;    // section or key name, UTF-8, trimmed
    size_t valueAt = 0, valueSize = 0;  // key value, UTF-8, trimmed
    std::unique_ptr<std::string> own;
    std::unique_ptr<std::string> decoded;

    std::string_view bytes() const { return {data, size}; }
    std::string_view name() const { return {(namesDecoded ? decoded->data() : data) + nameAt, nameSize}; }
    std::string_view value() const { return {(namesDecoded ? decoded->data() : data) + valueAt, valueSize}; }
    void setBytes(std::string text) {
        own = std::make_unique<std::string>(std::move(text));
        data = own->data();
        size = own->size();
    }
};

// The file split into lines, with the encoding it uses.
struct Document {
    // The bytes as read; the lines that were not changed point into them.
    std::shared_ptr<const std::string> text;
    std::vector<Line> lines;
    bool utf8 = false;
    bool existed = false;
    // The file is there but could not be read: it must not be replaced by what was not read.
    bool unreadable = false;
    // The header line of each section by its folded name (the first section of a name counts),
    // made anew on the first look-up after the lines changed.
    std::unordered_map<std::string, size_t> sections;
    bool sectionsKnown = false;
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

void ParseLine(Document& doc, size_t index);

// Adds a line before index at, as the reader would take it.
void InsertLine(Document& doc, size_t at, std::string bytes, Ending ending) {
    Line line;
    line.setBytes(std::move(bytes));
    line.ending = ending;
    doc.lines.insert(doc.lines.begin() + static_cast<std::ptrdiff_t>(at), std::move(line));
    ParseLine(doc, at);
    doc.sectionsKnown = false;
}

Document Load(const std::filesystem::path& path) {
    Document doc;
    auto text = std::make_shared<std::string>();
    if (!ReadWholeFile(path, *text)) {
        std::error_code ec;
        doc.unreadable = std::filesystem::exists(path, ec);
        return doc;
    }
    doc.text = text;
    const std::string_view bytes = *text;
    doc.existed = true;
    doc.utf8 = IsUtf8WithNonAscii(bytes);
    doc.lines.reserve(static_cast<size_t>(std::count(bytes.begin(), bytes.end(), '\n')) + 1);
    size_t pos = 0;
    while (pos < bytes.size()) {
        size_t end = bytes.find('\n', pos);
        Line line;
        line.data = bytes.data() + pos;
        if (end == std::string::npos) {
            line.size = bytes.size() - pos;
            pos = bytes.size();
        } else {
            line.size = end - pos;
            line.ending = Ending::Lf;
            pos = end + 1;
        }
        // CR belongs to the line end only before LF: a file that ends in a lone CR has no
        // line end there, and the next line written must still start a line of its own.
        if (line.ending == Ending::Lf && line.size > 0 && line.data[line.size - 1] == '\r') {
            --line.size;
            line.ending = Ending::CrLf;
        }
        doc.lines.push_back(std::move(line));
        ParseLine(doc, doc.lines.size() - 1);
    }
    return doc;
}

bool IsAscii(std::string_view bytes) {
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

std::string Encode(const Document& doc, std::string_view text) {
    return doc.utf8 ? std::string(text) : Utf8ToCp1252(text);
}

// What the reader makes of line index, from its bytes.
void ParseLine(Document& doc, size_t index) {
    Line& line = doc.lines[index];
    line.kind = LineKind::Other;
    line.namesDecoded = false;
    line.decoded.reset();
    line.nameAt = line.nameSize = line.valueAt = line.valueSize = 0;
    std::string_view bytes = line.bytes();
    if (index == 0 && bytes.starts_with(kBom)) {
        bytes.remove_prefix(kBom.size());
    }
    const std::string_view t = Trim(bytes);
    if (t.empty() || t.front() == ';') {
        return;
    }
    std::string_view name;
    std::string_view value;
    if (t.front() == '[') {
        const size_t close = t.find(']');
        if (close == std::string_view::npos) {
            return;
        }
        line.kind = LineKind::Section;
        name = Trim(t.substr(1, close - 1));
    } else {
        const size_t eq = t.find('=');
        if (eq == std::string_view::npos || eq == 0) {
            return;
        }
        name = Trim(t.substr(0, eq));
        if (name.empty()) {
            return;
        }
        line.kind = LineKind::Key;
        value = Trim(t.substr(eq + 1));
    }
    if (doc.utf8 || (IsAscii(name) && IsAscii(value))) {
        // An empty trimmed name ("[]") may have no data pointer at all.
        line.nameAt = name.empty() ? 0 : static_cast<size_t>(name.data() - line.data);
        line.nameSize = name.size();
        line.valueAt = value.empty() ? 0 : static_cast<size_t>(value.data() - line.data);
        line.valueSize = value.size();
        return;
    }
    line.decoded = std::make_unique<std::string>(Cp1252ToUtf8(name));
    line.nameSize = line.decoded->size();
    *line.decoded += Cp1252ToUtf8(value);
    line.valueAt = line.nameSize;
    line.valueSize = line.decoded->size() - line.nameSize;
    line.namesDecoded = true;
}

void ParseAllLines(Document& doc) {
    for (size_t i = 0; i < doc.lines.size(); ++i) {
        ParseLine(doc, i);
    }
    doc.sectionsKnown = false;
}

std::string FoldedName(std::string_view name);

// Index range [begin, end) of the lines of the first section with that name (begin is the
// header line); empty when the section is missing.
struct SectionRange {
    size_t header = 0;
    size_t end = 0;
    bool found = false;
};

SectionRange FindSection(Document& doc, std::string_view section) {
    if (!doc.sectionsKnown) {
        doc.sections.clear();
        for (size_t i = 0; i < doc.lines.size(); ++i) {
            if (doc.lines[i].kind == LineKind::Section) {
                doc.sections.try_emplace(FoldedName(doc.lines[i].name()), i);
            }
        }
        doc.sectionsKnown = true;
    }
    SectionRange r;
    const auto it = doc.sections.find(FoldedName(section));
    if (it == doc.sections.end()) {
        return r;
    }
    r.found = true;
    r.header = it->second;
    r.end = r.header + 1;
    while (r.end < doc.lines.size() && doc.lines[r.end].kind != LineKind::Section) {
        ++r.end;
    }
    return r;
}

Ending LineEnding(const Document& doc) {
    for (const Line& l : doc.lines) {
        if (l.ending != Ending::None) {
            return l.ending;
        }
    }
    return Ending::CrLf;
}

// Read back as Windows-1252 only while not valid UTF-8: a note of ours in that encoding keeps
// it so when a change removed the last byte that made it so. Without it the file would switch
// its encoding and every other non-ASCII value read differently afterwards.
constexpr std::string_view kWindows1252Note = "; Zeichensatz Windows-1252: \xC4\xD6\xDC\xE4\xF6\xFC\xDF";

// Writes the document in place of the file. What the file now holds is what the document
// says: the note of the encoding is added to it as well, and the encoding is what the next read
// of the file would find.
bool Save(const std::filesystem::path& path, Document& doc) {
    std::string bytes;
    size_t total = 0;
    for (const Line& l : doc.lines) {
        total += l.size + EndingText(l.ending).size();
    }
    bytes.reserve(total);
    for (const Line& l : doc.lines) {
        bytes += l.bytes();
        bytes += EndingText(l.ending);
    }
    bool utf8 = IsUtf8WithNonAscii(bytes);
    if (!doc.utf8 && utf8) {
        utf8 = false;  // the note is no UTF-8
        const Ending ending = LineEnding(doc);
        if (!bytes.empty() && doc.lines.back().ending == Ending::None) {
            bytes += EndingText(ending);
            doc.lines.back().ending = ending;
        }
        bytes += kWindows1252Note;
        bytes += EndingText(ending);
        InsertLine(doc, doc.lines.size(), std::string(kWindows1252Note), ending);
    }
    if (!ReplaceFileAtomically(path, bytes)) {
        return false;
    }
    doc.existed = true;
    // A UTF-8 file whose last non-ASCII character went reads as Windows-1252 from now on.
    if (utf8 != doc.utf8) {
        doc.utf8 = utf8;
        ParseAllLines(doc);
    }
    return true;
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

// The file as this object last read or wrote it, with the stamp of that version on disk.
struct ProfileFile::Parsed {
    std::optional<FileStamp> stamp;  // none: there was no file
    Document doc;
};

ProfileFile::ProfileFile(std::filesystem::path path) : m_path(std::move(path)) {}
ProfileFile::ProfileFile(const ProfileFile& other) : m_path(other.m_path) {}
ProfileFile& ProfileFile::operator=(const ProfileFile& other) {
    if (this != &other) {
        m_path = other.m_path;
        m_parsed.reset();
    }
    return *this;
}
ProfileFile::ProfileFile(ProfileFile&&) noexcept = default;
ProfileFile& ProfileFile::operator=(ProfileFile&&) noexcept = default;
ProfileFile::~ProfileFile() = default;

ProfileFile::Parsed& ProfileFile::current() const {
    // The stamp is taken before the read: a file replaced in between shows a newer stamp at the
    // next look, which then reads again.
    std::optional<FileStamp> stamp = StampOf(m_path);
    if (!m_parsed || m_parsed->doc.unreadable || m_parsed->stamp != stamp) {
        auto parsed = std::make_unique<Parsed>();
        parsed->stamp = stamp;
        parsed->doc = Load(m_path);
        m_parsed = std::move(parsed);
    }
    return *m_parsed;
}

bool ProfileFile::save() {
    if (!Save(m_path, m_parsed->doc)) {
        // What the file holds now is not known: the next use reads it.
        m_parsed.reset();
        return false;
    }
    m_parsed->stamp = StampOf(m_path);
    return true;
}

std::optional<std::string> ProfileFile::read(std::string_view section, std::string_view key) const {
    Document& doc = current().doc;
    const SectionRange r = FindSection(doc, section);
    if (!r.found) {
        return std::nullopt;
    }
    for (size_t i = r.header + 1; i < r.end; ++i) {
        const Line& l = doc.lines[i];
        if (l.kind == LineKind::Key && ProfileNamesEqual(l.name(), key)) {
            return std::string(l.value());
        }
    }
    return std::nullopt;
}

std::vector<std::string> ProfileFile::keys(std::string_view section) const {
    std::vector<std::string> result;
    Document& doc = current().doc;
    const SectionRange r = FindSection(doc, section);
    if (!r.found) {
        return result;
    }
    std::unordered_set<std::string> seen;
    for (size_t i = r.header + 1; i < r.end; ++i) {
        const Line& l = doc.lines[i];
        if (l.kind != LineKind::Key) {
            continue;
        }
        // A set of the folded names keeps this linear: a tariff script may hold many keys.
        if (seen.insert(FoldedName(l.name())).second) {
            result.emplace_back(l.name());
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
    const Ending ending = LineEnding(doc);
    SectionRange r = FindSection(doc, section);
    if (!r.found) {
        if (!doc.lines.empty()) {
            if (doc.lines.back().ending == Ending::None) {
                doc.lines.back().ending = ending;
            }
            if (!Trim(doc.lines.back().bytes()).empty()) {
                InsertLine(doc, doc.lines.size(), "", ending);
            }
        }
        InsertLine(doc, doc.lines.size(), Encode(doc, "[" + std::string(section) + "]"), ending);
        InsertLine(doc, doc.lines.size(), Encode(doc, std::string(key) + "=" + cleanValue), ending);
        return;
    }
    size_t lastKey = r.header;
    for (size_t i = r.header + 1; i < r.end; ++i) {
        const Line& l = doc.lines[i];
        if (l.kind != LineKind::Key) {
            continue;
        }
        if (ProfileNamesEqual(l.name(), key)) {
            // Keep the spelling of the key as it stands in the file.
            doc.lines[i].setBytes(Encode(doc, std::string(l.name()) + "=" + cleanValue));
            ParseLine(doc, i);
            return;
        }
        lastKey = i;
    }
    if (doc.lines[lastKey].ending == Ending::None) {
        doc.lines[lastKey].ending = ending;
    }
    InsertLine(doc, lastKey + 1, Encode(doc, std::string(key) + "=" + cleanValue), ending);
}

// Removes the lines [from, to).
void EraseLines(Document& doc, size_t from, size_t to) {
    doc.lines.erase(doc.lines.begin() + static_cast<std::ptrdiff_t>(from),
                    doc.lines.begin() + static_cast<std::ptrdiff_t>(to));
    // A byte order mark counts only in front of the file's first line.
    if (from == 0 && !doc.lines.empty()) {
        ParseLine(doc, 0);
    }
    doc.sectionsKnown = false;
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
    Document& doc = current().doc;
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
    return save();
}

bool ProfileFile::deleteKey(std::string_view section, std::string_view key) {
    Document& doc = current().doc;
    if (doc.unreadable) {
        return false;
    }
    const SectionRange r = FindSection(doc, section);
    if (!r.found) {
        return true;
    }
    for (size_t i = r.header + 1; i < r.end; ++i) {
        const Line& l = doc.lines[i];
        if (l.kind == LineKind::Key && ProfileNamesEqual(l.name(), key)) {
            EraseLines(doc, i, i + 1);
            return save();
        }
    }
    return true;
}

bool ProfileFile::deleteSection(std::string_view section) {
    Document& doc = current().doc;
    if (doc.unreadable) {
        return false;
    }
    const SectionRange r = FindSection(doc, section);
    if (!r.found) {
        return true;
    }
    EraseLines(doc, r.header, r.end);
    return save();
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
