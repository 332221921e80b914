// Build-time tool: renders the console font's glyphs and measures the dialog
// font with Qt, exactly as the desktop program set them up, and writes the
// results as a C++ table. The program then draws and measures text without
// Qt, pixel for pixel as QPainter and QFontMetrics did.
//
// Usage: bake_glyphs OUTPUT.cpp
#include "backends/qt/Fonts.h"
#include "console/Eingabe.h"
#include "runtime/Cp1252.h"
#include "surface/GlyphTable.h"

#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using surface::glyphs::Glyph;
using surface::glyphs::KerningPair;
using surface::glyphs::Subpixels;

// Room around a glyph rendered alone; no glyph of these sizes reaches it.
constexpr int Margin = 32;

[[noreturn]] void Fail(const std::string& why) {
    std::fprintf(stderr, "bake_glyphs: %s\n", why.c_str());
    std::exit(1);
}

// The character of a Windows-1252 byte, or 0 for control bytes and the
// bytes the code page leaves undefined: the table draws nothing for them.
char16_t CharacterOf(int byte) {
    if (byte < 0x20 || byte == 0x7F) return 0;
    const char32_t u = runtime::FromCp1252(static_cast<unsigned char>(byte));
    if (u >= 0x80 && u < 0xA0) return 0;
    return char16_t(u);
}

// The console font, as the console asks for it.
QFont MonoFont() {
    return backends::qt::MakeFont(QStringLiteral("Courier"), 10, false);
}

// The input dialog's label font, set up as the dialog does.
QFont DialogFont() {
    return backends::qt::MakeDialogFont(console::eingabe::LabelPixels);
}

// Stops unless the font resolved to the family asked for: another font
// would bake other metrics without anyone noticing.
void RequireFamily(const QFont& font) {
    const QString got = QFontInfo(font).family();
    if (got != font.family())
        Fail("font \"" + font.family().toStdString() + "\" resolved to \"" + got.toStdString() +
             "\"; is fonts-liberation installed?");
}

// A length measured by Qt in 1/64 pixel; Qt keeps lengths in that unit, so
// anything else means the measurement is not what this tool expects.
int ToSubpixels(qreal pixels) {
    const double s = pixels * Subpixels;
    const long r = std::lround(s);
    if (std::fabs(s - double(r)) > 1e-6) Fail("advance " + std::to_string(pixels) + " is not in 1/64 pixel");
    return int(r);
}

// Renders one character with its pen at an integer position, the cell's top
// at row Margin, and records the pixels Qt painted as a glyph.
Glyph BakeGlyph(const QFont& font, char16_t c, std::vector<std::uint32_t>& rows) {
    const QFontMetrics fm(font);
    QImage image(2 * Margin + fm.maxWidth(), 2 * Margin + fm.height(), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::TextAntialiasing, false);
        p.setFont(font);
        p.setPen(Qt::black);
        p.drawText(QPoint(Margin, Margin + fm.ascent()), QString(QChar(c)));
    }
    int x0 = image.width(), y0 = image.height(), x1 = -1, y1 = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb rgb = image.pixel(x, y);
            if (rgb == qRgb(255, 255, 255)) continue;
            if (rgb != qRgb(0, 0, 0)) Fail("glyph " + std::to_string(int(c)) + " is antialiased");
            x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
        }
    }
    Glyph g{ToSubpixels(QFontMetricsF(font).horizontalAdvance(QString(QChar(c)))), 0, 0, 0, 0,
            std::uint16_t(rows.size())};
    if (x1 < 0) return g;
    if (x0 == 0 || y0 == 0 || x1 == image.width() - 1 || y1 == image.height() - 1 || x1 - x0 >= 32)
        Fail("glyph " + std::to_string(int(c)) + " does not fit its room");
    g.left = std::int8_t(x0 - Margin);
    g.top = std::int8_t(y0 - Margin);
    g.width = std::uint8_t(x1 - x0 + 1);
    g.height = std::uint8_t(y1 - y0 + 1);
    for (int y = y0; y <= y1; ++y) {
        std::uint32_t mask = 0;
        for (int x = x0; x <= x1; ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255)) mask |= std::uint32_t(1) << (x - x0);
        rows.push_back(mask);
    }
    if (rows.size() > 0xFFFF) Fail("too many glyph rows");
    return g;
}

// Writes the console font's glyphs and line height.
void WriteMono(std::ostream& out) {
    const QFont font = MonoFont();
    RequireFamily(font);
    std::vector<std::uint32_t> rows;
    std::vector<Glyph> glyphs(256, Glyph{0, 0, 0, 0, 0, 0});
    for (int b = 0; b < 256; ++b)
        if (const char16_t c = CharacterOf(b)) glyphs[b] = BakeGlyph(font, c, rows);

    out << "const int MonoLineHeight = " << QFontMetrics(font).height() << ";\n\n";
    out << "const Glyph MonoGlyphs[256] = {\n";
    for (int b = 0; b < 256; ++b) {
        const Glyph& g = glyphs[b];
        out << "    {" << g.advance << ", " << int(g.left) << ", " << int(g.top) << ", " << int(g.width) << ", "
            << int(g.height) << ", " << g.firstRow << "},  // 0x" << std::hex << b << std::dec << "\n";
    }
    out << "};\n\n";
    out << "const std::uint32_t MonoRows[] = {";
    for (std::size_t i = 0; i < rows.size(); ++i) out << (i % 12 == 0 ? "\n    " : " ") << rows[i] << "u,";
    out << "\n    0u};\n\n";
}

// Writes the dialog font's advances, kerning between every two bytes that
// have a character, and line height.
void WriteDialog(std::ostream& out) {
    const QFont font = DialogFont();
    RequireFamily(font);
    const QFontMetricsF fm(font);
    std::vector<int> advances(256, 0);
    for (int b = 0; b < 256; ++b)
        if (const char16_t c = CharacterOf(b)) advances[b] = ToSubpixels(fm.horizontalAdvance(QString(QChar(c))));

    std::vector<KerningPair> pairs;
    for (int a = 0; a < 256; ++a) {
        const char16_t ca = CharacterOf(a);
        if (!ca) continue;
        for (int b = 0; b < 256; ++b) {
            const char16_t cb = CharacterOf(b);
            if (!cb) continue;
            const QString two = QString(QChar(ca)) + QChar(cb);
            const int delta = ToSubpixels(fm.horizontalAdvance(two)) - advances[a] - advances[b];
            if (delta == 0) continue;
            if (delta < -32768 || delta > 32767) Fail("kerning out of range");
            pairs.push_back(KerningPair{static_cast<unsigned char>(a), static_cast<unsigned char>(b),
                                        std::int16_t(delta)});
        }
    }

    out << "const int DialogLineHeight = " << QFontMetrics(font).height() << ";\n\n";
    out << "const std::int32_t DialogAdvances[256] = {";
    for (int b = 0; b < 256; ++b) out << (b % 12 == 0 ? "\n    " : " ") << advances[b] << ",";
    out << "\n};\n\n";
    out << "const int DialogKerningCount = " << pairs.size() << ";\n";
    // An array needs an element; the count says how many are real.
    out << "const KerningPair DialogKerning[] = {";
    for (std::size_t i = 0; i < pairs.size(); ++i)
        out << (i % 6 == 0 ? "\n    " : " ") << "{" << int(pairs[i].first) << ", " << int(pairs[i].second)
            << ", " << pairs[i].delta << "},";
    out << "\n    {0, 0, 0}};\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) Fail("usage: bake_glyphs OUTPUT.cpp");
    // The tool never shows a window; it runs where no display is.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt's remarks (a missing XDG_RUNTIME_DIR) would stand in the build's
    // log among the compiler's messages; only what stops the tool is told.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type == QtFatalMsg) Fail(text.toStdString());
    });
    QGuiApplication app(argc, argv);

    std::ostringstream out;
    out << "// Generated at build time by bake_glyphs from the installed fonts; do not edit.\n"
           "#include \"surface/GlyphTable.h\"\n\n"
           "namespace surface::glyphs {\n\n";
    WriteMono(out);
    WriteDialog(out);
    out << "\n}  // namespace surface::glyphs\n";

    std::ofstream file(argv[1], std::ios::binary);
    file << out.str();
    file.close();
    if (!file) Fail(std::string("cannot write ") + argv[1]);
    return 0;
}
