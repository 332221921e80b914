// The parts of messages that come from outside: the system's error numbers
// in German, and names and words quoted without their control characters.
#include "runtime/Messages.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace {

// Every number the system may give has a German reason, never the
// system's own English one; those the tools meet have their words.
TEST(ErrorReason, IsGermanForEveryNumber) {
    const struct {
        int errorNumber;
        const char* reason;
    } met[] = {
        {ENOTEMPTY, "Das Verzeichnis ist nicht leer"},
        {EBUSY, "Wird gerade benutzt (zum Beispiel als eingehängtes Laufwerk)"},
        {ENOENT, "Datei oder Verzeichnis nicht gefunden"},
        {ENOTDIR, "Ein Teil des Pfades ist kein Verzeichnis"},
        {EXDEV, "Liegt auf einem anderen Laufwerk"},
        {ETXTBSY, "Die Datei ist ein laufendes Programm"},
        {ELOOP, "Zu viele Ebenen symbolischer Verknüpfungen"},
        {ENXIO, "Gerät oder Adresse nicht vorhanden"},
        {EPIPE, "Die Gegenseite liest nicht mehr mit"},
        {EBADF, "Kein gültiger Datenkanal (ist die Ausgabe geschlossen?)"},
        {ECONNREFUSED, "Verbindung abgelehnt"},
        {ESTALE, "Die Datei im Netzwerk ist nicht mehr gültig"},
        {EOPNOTSUPP, "Vom Dateisystem nicht unterstützt"},
        {ENOSPC, "Kein Speicherplatz mehr auf dem Gerät"},
    };
    for (const auto& t : met) EXPECT_EQ(runtime::ErrorReason(t.errorNumber), t.reason) << t.errorNumber;
    for (int e = 1; e <= 133; ++e) {
        const std::string reason = runtime::ErrorReason(e);
        EXPECT_FALSE(reason.empty()) << e;
        EXPECT_NE(reason, std::strerror(e)) << e;
    }
    EXPECT_EQ(runtime::ErrorReason(4000), "Systemfehler Nr. 4000");
}

TEST(Printable, ShowsControlCharactersAndKeepsEveryOtherByte) {
    const struct {
        std::string given, shown;
    } cases[] = {
        {"bild.gif", "bild.gif"},
        // Outside Windows-1252, and not UTF-8 at all: the bytes as given.
        {"Ωmega планеты €.gif", "Ωmega планеты €.gif"},
        {"caf\xE9.gif", "caf\xE9.gif"},
        {"\xC3", "\xC3"},
        // A terminal would act on these.
        {"Mars\x1B[2J", "Mars\\x1B[2J"},
        {"a\tb\nc\rd\x07\x7F", "a\\x09b\\x0Ac\\x0Dd\\x07\\x7F"},
        {std::string("nul\0!", 5), "nul\\x00!"},
        // C1 controls, as UTF-8 and as stray bytes; the same bytes inside a
        // UTF-8 character (the 0x82 of "€") are part of it.
        {std::string("\xC2\x9B") + "31m", "\\x9B31m"},
        {std::string("\x9B") + "31m", "\\x9B31m"},
        {"\xE2\x82\xAC", "\xE2\x82\xAC"},
        // Once shown, a name stays as it is.
        {"Mars\\x1B", "Mars\\x1B"},
    };
    for (const auto& t : cases) EXPECT_EQ(runtime::Printable(t.given), t.shown) << t.given;
}

}  // namespace
