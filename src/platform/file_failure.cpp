#include "platform/file_failure.hpp"

#include <cerrno>
#include <cstring>

namespace quentaro {

FileFailure DescribeFileFailure(int err, FileAccess access) {
    const bool write = access == FileAccess::Write;
    switch (err) {
        case ENOSPC:
        case EDQUOT:
            return {err == EDQUOT ? "Speicherkontingent erschöpft" : "Datenträger voll",
                    "Bitte auf dem Datenträger Platz schaffen."};
        case EROFS:
            return {"Datenträger schreibgeschützt",
                    "Bitte den Schreibschutz aufheben oder einen Datenordner auf einem beschreibbaren "
                    "Datenträger wählen."};
        case EACCES:
        case EPERM:
            return {write ? "keine Schreibrechte" : "keine Leserechte",
                    "Bitte die Rechte der Datei und ihres Ordners prüfen (z. B. chmod u+rw)."};
        case EFBIG:
            return {"Datei zu groß für die Grenze der Dateigröße",
                    "Bitte die Grenze aufheben (ulimit -f unlimited) oder Platz in der Datei schaffen."};
        case ENOENT:
            return {"Datei oder Ordner fehlt", "Bitte prüfen, ob der Datenordner noch da ist."};
        case ENOTDIR:
        case EEXIST:
        case EISDIR:
            return {"eine Datei oder ein Ordner gleichen Namens ist im Weg",
                    "Bitte das Hindernis umbenennen oder entfernen."};
        case ENAMETOOLONG:
            return {"Pfad zu lang", "Bitte einen kürzeren Datenordner wählen."};
        case EIO:
            return {"Ein-/Ausgabefehler des Datenträgers", "Bitte den Datenträger prüfen."};
        case EMFILE:
        case ENFILE:
        case ENOMEM:
            return {"das System hat keine Mittel mehr frei",
                    "Bitte andere Programme beenden und erneut versuchen."};
        default:
            return {"Systemfehler " + std::to_string(err) + " (" + std::strerror(err) + ")",
                    std::string("Bitte den Datenordner prüfen.")};
    }
}

std::string FileFailureLine(const std::filesystem::path& file, int err, FileAccess access) {
    const FileFailure f = DescribeFileFailure(err, access);
    return file.string() + ": " + f.reason + ". " + f.advice;
}

}  // namespace quentaro
