#include "settings/trace.hpp"

#include <fstream>
#include <string>

#include "core/ansi_text.hpp"
#include "platform/data_dir.hpp"

namespace quentaro {

namespace {

bool WriteLine(const std::filesystem::path& path, std::string_view text, std::ios::openmode mode) {
    std::ofstream out(path, std::ios::binary | std::ios::out | mode);
    if (!out) {
        return false;
    }
    const std::string line = Utf8ToCp1252(text) + "\r\n";
    out.write(line.data(), static_cast<std::streamsize>(line.size()));
    out.close();
    return !out.fail();
}

}  // namespace

bool StartTrace(const std::filesystem::path& programDir, std::string_view text) {
    return WriteLine(ResolveNoCase(programDir, "QUENTARO.TRC"), text, std::ios::trunc);
}

bool TraceLine(const std::filesystem::path& programDir, std::string_view text) {
    return WriteLine(ResolveNoCase(programDir, "Quentaro.TRC"), text, std::ios::app);
}

}  // namespace quentaro
