#include "backends/web/KeyTranslation.h"

#include "console/KeyCodes.h"
#include "runtime/Cp1252.h"

#include <algorithm>
#include <iterator>

namespace backends::web {

namespace {

struct NamedKey {
    std::string_view name;
    int key;
};

constexpr NamedKey KeysWithoutCharacter[] = {
    {"ArrowLeft", console::keys::Left}, {"ArrowRight", console::keys::Right}, {"ArrowUp", console::keys::Up},
    {"ArrowDown", console::keys::Down}, {"Home", console::keys::Home},        {"End", console::keys::End},
    {"PageUp", console::keys::PageUp},  {"PageDown", console::keys::PageDown}, {"Insert", console::keys::Insert},
    {"Delete", console::keys::Delete},
};

// Keys whose value is a name but which type a character on the desktop.
struct NamedCharacter {
    std::string_view name;
    char code;
};
constexpr NamedCharacter CharacterKeys[] = {
    {"Enter", '\r'}, {"Escape", '\x1b'}, {"Backspace", '\b'}, {"Tab", '\t'},
};

// "F1" .. "F12" as 1 .. 12; 0 for any other value.
int FunctionKeyNumber(std::string_view key) {
    if (key.size() < 2 || key.size() > 3 || key[0] != 'F') return 0;
    int n = 0;
    for (char c : key.substr(1)) {
        if (c < '0' || c > '9') return 0;
        n = 10 * n + (c - '0');
    }
    return n >= 1 && n <= console::keys::FunctionKeys && key[1] != '0' ? n : 0;
}

// The one character of a key value, or false when the value is a name
// ("Shift", "Dead", "Unidentified") or more than one character.
bool SingleCharacter(std::string_view key, char32_t& u) {
    const std::string cp = runtime::Utf8ToCp1252(key);
    if (cp.size() != 1) return false;
    // Utf8ToCp1252 turns what the code page lacks into "?": only a real "?" counts.
    if (cp[0] == '?' && key != "?") return false;
    u = runtime::FromCp1252(static_cast<unsigned char>(cp[0]));
    return true;
}

// What Ctrl does to a typed character on the desktop's keyboard (X11): the
// letters and @[\]^_ become control characters, a few digits and "/" too.
char32_t WithControl(char32_t u) {
    if ((u >= '@' && u < 0x7F) || u == ' ') return u & 0x1F;
    if (u == '2') return 0;
    if (u >= '3' && u <= '7') return 0x1B + (u - '3');
    if (u == '8') return 0x7F;
    if (u == '/') return '_' & 0x1F;
    return u;
}

}  // namespace

console::KeyPress TranslateBrowserKey(std::string_view key, int modifiers) {
    console::KeyPress k;
    k.repeat = (modifiers & BrowserRepeat) != 0;
    if (modifiers & BrowserShift) k.shift |= console::keys::Shift;
    if (modifiers & BrowserCtrl) k.shift |= console::keys::Ctrl;
    if (modifiers & BrowserAlt) k.shift |= console::keys::Alt;
    if (const int n = FunctionKeyNumber(key)) {
        k.key = console::keys::F1 + n - 1;
        return k;
    }
    for (const NamedKey& named : KeysWithoutCharacter)
        if (named.name == key) {
            k.key = named.key;
            return k;
        }
    for (const NamedCharacter& named : CharacterKeys)
        if (named.name == key) {
            k.chars.push_back(named.code);
            return k;
        }
    char32_t u = 0;
    if (!SingleCharacter(key, u)) return k;
    if (u == 'c' || u == 'C') k.key = console::keys::C;
    // AltGr (reported as Ctrl+Alt on some systems) types its character as it is.
    const bool control = (modifiers & BrowserCtrl) && !(modifiers & (BrowserAlt | BrowserAltGraph));
    if (control && u < 0x80) u = WithControl(u);
    unsigned char b = 0;
    if (runtime::ToCp1252(u, b)) k.chars.push_back(char(b));
    return k;
}

bool KeepFromBrowser(std::string_view key, int modifiers, const console::KeyPress& press) {
    if (key == "F5" || key == "F11") return false;
    if (modifiers & BrowserMeta) return false;
    if (!(modifiers & (BrowserCtrl | BrowserAlt))) return true;
    if (press.key == console::keys::C && press.shift == console::keys::Ctrl) return true;
    if (press.key == console::keys::Left || press.key == console::keys::Right) return true;
    return std::any_of(press.chars.begin(), press.chars.end(), [](char c) {
        const int code = static_cast<unsigned char>(c);
        return std::find(std::begin(console::keys::RunKeyCodes), std::end(console::keys::RunKeyCodes), code) !=
               std::end(console::keys::RunKeyCodes);
    });
}

}  // namespace backends::web
