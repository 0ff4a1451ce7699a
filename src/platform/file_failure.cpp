// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/file_failure.hpp"

#include <cerrno>
#include <cstring>

#include "core/translate.hpp"

namespace quentaro {

// Sorts errno values into groups that call for the same remedy. The access kind changes the
// wording only for EACCES and EPERM. The reasons carry no final period because FileFailureLine
// adds it, while each advice ends with its own.
FileFailure DescribeFileFailure(int err, FileAccess access) {
    const bool write = access == FileAccess::Write;
    switch (err) {
        case ENOSPC:
        case EDQUOT:
            // Both cases are cured by making room, so they share the advice and differ only in the
            // reason.
            return {err == EDQUOT ? Tr("FileFailure", "Speicherkontingent erschöpft")
                                  : Tr("FileFailure", "Datenträger voll"),
                    Tr("FileFailure", "Bitte auf dem Datenträger Platz schaffen.")};
        case EROFS:
            return {Tr("FileFailure", "Datenträger schreibgeschützt"),
                    Tr("FileFailure",
                       "Bitte den Schreibschutz aufheben oder einen Datenordner auf einem beschreibbaren "
                       "Datenträger wählen.")};
        case EACCES:
        case EPERM:
            return {write ? Tr("FileFailure", "keine Schreibrechte") : Tr("FileFailure", "keine Leserechte"),
                    Tr("FileFailure", "Bitte die Rechte der Datei und ihres Ordners prüfen (z. B. chmod u+rw).")};
        // Exceeding the process limit also raises SIGXFSZ, whose default action ends the process,
        // so for that limit EFBIG arrives only where the signal is ignored, blocked or handled.
        case EFBIG:
            return {Tr("FileFailure", "Datei zu groß für die Grenze der Dateigröße"),
                    Tr("FileFailure",
                       "Bitte die Grenze aufheben (ulimit -f unlimited) oder Platz in der Datei schaffen.")};
        case ENOENT:
            return {Tr("FileFailure", "Datei oder Ordner fehlt"),
                    Tr("FileFailure", "Bitte prüfen, ob der Datenordner noch da ist.")};
        // In these cases the name is taken by the wrong thing: ENOTDIR for a file used as a
        // folder, EISDIR for a folder used as a file, EEXIST for a name that had to be free, as
        // RenameNoReplace reports it.
        case ENOTDIR:
        case EEXIST:
        case EISDIR:
            return {Tr("FileFailure", "eine Datei oder ein Ordner gleichen Namens ist im Weg"),
                    Tr("FileFailure", "Bitte das Hindernis umbenennen oder entfernen.")};
        case ENAMETOOLONG:
            return {Tr("FileFailure", "Pfad zu lang"), Tr("FileFailure", "Bitte einen kürzeren Datenordner wählen.")};
        case EIO:
            return {Tr("FileFailure", "Ein-/Ausgabefehler des Datenträgers"),
                    Tr("FileFailure", "Bitte den Datenträger prüfen.")};
        case EMFILE:
        case ENFILE:
        case ENOMEM:
            return {Tr("FileFailure", "das System hat keine Mittel mehr frei"),
                    Tr("FileFailure", "Bitte andere Programme beenden und erneut versuchen.")};
        // Keeps the number beside the system's own text, which does not pass through Tr.
        default:
            return {Arg(Tr("FileFailure", "Systemfehler %1 (%2)"), {std::to_string(err), std::strerror(err)}),
                    Tr("FileFailure", "Bitte den Datenordner prüfen.")};
    }
}

// Pass errno saved right after the failed call, since later calls may overwrite it.
std::string FileFailureLine(const std::filesystem::path& file, int err, FileAccess access) {
    const FileFailure f = DescribeFileFailure(err, access);
    return file.string() + ": " + f.reason + ". " + f.advice;
}

}  // namespace quentaro
