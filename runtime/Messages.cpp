/*
 * Turns two kinds of outside data into text for messages: errno values into fixed German phrases,
 * and raw bytes into a form that shows control characters as escapes. The two paths share no
 * state. The byte path walks its input once, asks at each position whether a UTF-8 character
 * starts there, and then copies it, escapes it or deals with a single byte.
 */
#include "runtime/Messages.h"

#include <cerrno>
#include <cstdio>

namespace runtime {

std::string ErrorReason(int errorNumber) {
    // Labels must differ in value, not just in name: on Linux EWOULDBLOCK equals EAGAIN and
    // ENOTSUP equals EOPNOTSUPP, so adding either would not compile.
    switch (errorNumber) {
        case EPERM:
        case EACCES: return "Zugriff verweigert";
        case ENOENT: return "Datei oder Verzeichnis nicht gefunden";
        case EINTR: return "Durch ein Signal abgebrochen";
        case EIO: return "Ein-/Ausgabefehler (wurde das Laufwerk entfernt?)";
        case ENXIO: return "Gerät oder Adresse nicht vorhanden";
        case EBADF: return "Kein gültiger Datenkanal (ist die Ausgabe geschlossen?)";
        case EAGAIN: return "Vorübergehend nicht möglich";
        case ENOMEM: return "Nicht genug Arbeitsspeicher";
        case EFAULT: return "Ungültige Speicheradresse";
        case EBUSY: return "Wird gerade benutzt (zum Beispiel als eingehängtes Laufwerk)";
        case EEXIST: return "Eine Datei dieses Namens gibt es schon";
        case EXDEV: return "Liegt auf einem anderen Laufwerk";
        case ENODEV: return "Kein solches Gerät";
        case ENOTDIR: return "Ein Teil des Pfades ist kein Verzeichnis";
        case EISDIR: return "Ist ein Verzeichnis";
        case EINVAL: return "Ungültiges Argument";
        case ENFILE:
        case EMFILE: return "Zu viele offene Dateien";
        case ENOTTY: return "Kein Terminal";
        case ETXTBSY: return "Die Datei ist ein laufendes Programm";
        case EFBIG: return "Datei zu groß";
        case ENOSPC: return "Kein Speicherplatz mehr auf dem Gerät";
        case ESPIPE: return "Ist ein Datenstrom, keine Datei";
        case EROFS: return "Dateisystem ist nur lesbar";
        case EMLINK: return "Zu viele Verknüpfungen";
        case EPIPE: return "Die Gegenseite liest nicht mehr mit";
        case ENAMETOOLONG: return "Dateiname zu lang";
        case ENOLCK: return "Keine Sperre verfügbar";
        case ENOSYS: return "Vom System nicht unterstützt";
        case ENOTEMPTY: return "Das Verzeichnis ist nicht leer";
        case ELOOP: return "Zu viele Ebenen symbolischer Verknüpfungen";
        case ENOSTR:
        case ENOTSOCK: return "Kein Datenstrom";
        case EOVERFLOW: return "Die Datei ist für dieses Programm zu groß";
        case EILSEQ: return "Ungültiges Zeichen";
        case EPROTOTYPE:
        case EPROTONOSUPPORT: return "Diese Art Socket wird nicht unterstützt";
        case EOPNOTSUPP: return "Vom Dateisystem nicht unterstützt";
        case EDESTADDRREQ:
        case ENOTCONN: return "Nicht verbunden";
        case ENETDOWN:
        case ENETUNREACH:
        case EHOSTDOWN:
        case EHOSTUNREACH: return "Das Netzwerk ist nicht erreichbar";
        case ECONNABORTED:
        case ECONNRESET: return "Die Verbindung wurde von der Gegenseite getrennt";
        case ECONNREFUSED: return "Verbindung abgelehnt";
        case ETIMEDOUT: return "Zeitüberschreitung";
        case ESTALE: return "Die Datei im Netzwerk ist nicht mehr gültig";
        case EUCLEAN: return "Das Dateisystem ist beschädigt und muss geprüft werden";
        case EDQUOT: return "Speicherkontingent überschritten";
        case ENOMEDIUM: return "Kein Datenträger eingelegt";
        case EMEDIUMTYPE: return "Falscher Datenträger";
        case ECANCELED: return "Abgebrochen";
        case EKEYEXPIRED:
        case EKEYREJECTED:
        case EKEYREVOKED:
        case ENOKEY: return "Die Anmeldung am Netzlaufwerk ist abgelaufen";
        case EREMOTEIO:
        case ENOLINK:
        case ECOMM: return "Fehler bei der Übertragung über das Netzwerk";
        // An unlisted number stays identifiable: 999 gives "Systemfehler Nr. 999".
        default: return "Systemfehler Nr. " + std::to_string(errorNumber);
    }
}

namespace {

// Length of the well-formed UTF-8 character at text[i], or 0 if none starts there.
std::size_t Utf8Length(std::string_view text, std::size_t i) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    // Leads 0x80 to 0xC1 and 0xF5 upwards match no branch and keep length 0: continuation bytes,
    // the overlong leads C0 and C1, and values past U+10FFFF.
    if (lead < 0x80)
        length = 1;
    else if (lead >= 0xC2 && lead < 0xE0)
        length = 2;
    else if (lead >= 0xE0 && lead < 0xF0)
        length = 3;
    else if (lead >= 0xF0 && lead < 0xF5)
        length = 4;
    // Must come before the loop, which reads up to text[i + length - 1]. With C3 as the last of
    // three bytes, 2 + 2 > 3 gives 0.
    if (length == 0 || i + length > text.size()) return 0;
    // Continuation bytes have the form 10xxxxxx, so masking with 0xC0 has to leave 0x80.
    for (std::size_t k = 1; k < length; ++k)
        if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return 0;
    return length;
}

void AppendEscape(std::string& out, unsigned char c) {
    // Exactly a backslash, an x, two hex digits and the terminating zero; the unsigned parameter
    // keeps the value within two digits.
    char hex[5];
    std::snprintf(hex, sizeof hex, "\\x%02X", c);
    out += hex;
}

}  // namespace

std::string Printable(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    // No increment here, because each branch advances i by what it consumed.
    for (std::size_t i = 0; i < bytes.size();) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        const std::size_t length = Utf8Length(bytes, i);
        // Has to precede the general copy, which would accept this valid pair: C2 9B is U+009B and
        // comes out as the one escape \x9B, while C2 A0 passes through. Length 2 guarantees that
        // bytes[i + 1] exists.
        if (length == 2 && c == 0xC2 && static_cast<unsigned char>(bytes[i + 1]) < 0xA0) {
            AppendEscape(out, static_cast<unsigned char>(bytes[i + 1]));  // U+0080 .. U+009F
            i += 2;
        } else if (length > 0 && c >= 0x20 && c != 0x7F) {
            out.append(bytes.substr(i, length));
            i += length;
        } else {
            // C0, DEL, or a byte that starts no UTF-8 character: the latter
            // stays as given unless a terminal of a single-byte code would
            // take it for a C1 control.
            if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0))
                AppendEscape(out, c);
            else
                out.push_back(char(c));
            // Only one byte is consumed, so those after a broken lead are judged afresh: E2 82 41
            // gives E2 unchanged, then \x82, then A.
            ++i;
        }
    }
    return out;
}

}  // namespace runtime
