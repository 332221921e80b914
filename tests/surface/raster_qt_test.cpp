// The surface's rasterisers against what QPainter and QFontMetrics painted
// and measured on the desktop, set up as the desktop canvas did: text must
// be pixel-identical; for arcs and ellipses the differing pixels are
// reported and must lie next to the other side's pixels.
#include "backends/qt/Fonts.h"
#include "backends/qt/QtText.h"
#include "console/Eingabe.h"
#include "runtime/Cp1252.h"
#include "surface/DialogFont.h"
#include "surface/EllipseRaster.h"
#include "surface/GlyphTable.h"
#include "surface/GlyphText.h"
#include "tests/surface/Picture.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

// The prompts of the set-up questions.
const char* const Prompts[] = {
    "Soll geozentrisch betrachtet werden (j/n) ? ",
    "Soll die Exzentrizität berücksichtigt werden (j/n) ? ",
    "Soll die Bahnneigung berücksichtigt werden (j/n) ? ",
    "Soll die Bahn gezeichnet werden (j/n) ? ",
    "Soll ein äußerer Planet betrachtet werden (j/n) ? ",
    "Soll nur die ekliptikale Bewegung gezeigt werden (j/n) ? ",
    "Soll kontinuierlich gezeichnet werden (j/n) ? ",
};

// The other texts the program shows.
const char* const Texts[] = {
    "Planetenschleifen",
    "ein Lehrprogramm der Entwickler von Planetenschleifen",
    " Das Programm demonstriert die Erklärung der Planetenschleifen - wahlweise im ",
    "geozentrischen oder im heliozentrischen Weltbild.",
    " Es kann gewählt werden, ob ein äußerer Planet (Beispiel: Mars) oder ein innerer ",
    "Planet (Beispiel: Venus) betrachtet werden soll.",
    " Einzelschritt: weiter mit Tastendruck (\"e\": kontinuierlich)!",
    " \"p\": Pause, \"e\": Einzelschritt, \"Esc\": neue Eingabe, \"Ctrl C\": Abbruch",
    "\"+\", \"-\": Bewegungsrichtung,",
    "\"<-\", \"->\": Geschwindigkeit,",
    " ekliptikale Koordinaten",
    " weiter mit Tastendruck !",
    " Tage",
    "  1234 Tage",
    "Abbruch des Programmes",
    "Esc: Abbruch.",
    "Äußerer Planet, z.B. Mars",
    "Innerer Planet, zB. Venus",
    "Taste drücken ! ",
    "Taste drücken:",
    "Unerwarteter Fehler.",
    "Eingabe",
    "String-Eingabe",
    "OK",
    "Abbruch",
};

// UTF-8 as Windows-1252 bytes.
std::string Cp1252(const char* utf8) {
    std::string bytes;
    for (char32_t u : QString::fromUtf8(utf8).toUcs4()) {
        unsigned char b = 0;
        EXPECT_TRUE(runtime::ToCp1252(u, b)) << utf8;
        bytes += char(b);
    }
    return bytes;
}

// Every byte with a character.
std::vector<unsigned char> PrintableBytes() {
    std::vector<unsigned char> bytes;
    for (int b = 0x20; b < 0x100; ++b) {
        const char32_t u = runtime::FromCp1252(static_cast<unsigned char>(b));
        if (b != 0x7F && !(u >= 0x80 && u < 0xA0)) bytes.push_back(static_cast<unsigned char>(b));
    }
    return bytes;
}

// Random strings of those bytes; the same ones on every run.
std::vector<std::string> RandomTexts(int count) {
    const std::vector<unsigned char> bytes = PrintableBytes();
    std::mt19937 random(1234);
    std::uniform_int_distribution<int> length(1, 60);
    std::uniform_int_distribution<std::size_t> pick(0, bytes.size() - 1);
    std::vector<std::string> texts;
    for (int i = 0; i < count; ++i) {
        std::string s;
        for (int n = length(random); n > 0; --n) s += char(bytes[pick(random)]);
        texts.push_back(s);
    }
    return texts;
}

// Every text the comparison runs through: single characters, the program's
// texts, random strings.
std::vector<std::string> AllTexts() {
    std::vector<std::string> texts;
    for (unsigned char b : PrintableBytes()) texts.push_back(std::string(1, char(b)));
    for (const char* t : Prompts) texts.push_back(Cp1252(t));
    for (const char* t : Texts) texts.push_back(Cp1252(t));
    for (const std::string& t : RandomTexts(300)) texts.push_back(t);
    return texts;
}

QFont ConsoleFont() {
    return backends::qt::MakeFont(QStringLiteral("Courier"), 10, false);
}

// The input dialog's label font.
QFont DialogFont() {
    return backends::qt::MakeDialogFont(console::eingabe::LabelPixels);
}

// Number of pixels where the two differ.
int Differing(const Picture& ours, const QImage& qt) {
    int n = 0;
    for (int y = 0; y < ours.Height(); ++y)
        for (int x = 0; x < ours.Width(); ++x) n += ours.At(x, y) != qt.pixel(x, y);
    return n;
}

// Text written as the desktop canvas wrote it: the cell filled with the
// brush, then the glyphs in the font colour.
TEST(RasterVersusQt, TextIsPixelIdentical) {
    const QFont font = ConsoleFont();
    const QFontMetrics fm(font);
    ASSERT_EQ(surface::TextHeight(), fm.height());
    int compared = 0;
    for (const std::string& text : AllTexts()) {
        const QString q = backends::qt::ToQString(text);
        ASSERT_EQ(surface::TextWidth(text), fm.horizontalAdvance(q)) << text;
        for (int x : {0, 1, 3, 6, 13}) {
            const int y = 4;
            const int width = surface::TextWidth(text) + x + 24, height = fm.height() + 2 * y;
            QImage qt(width, height, QImage::Format_RGB32);
            qt.fill(Qt::white);
            {
                QPainter p(&qt);
                p.setRenderHint(QPainter::TextAntialiasing, false);
                p.fillRect(QRect(x, y, fm.horizontalAdvance(q), fm.height()), QColor(Qt::red));
                p.setFont(font);
                p.setPen(QColor(Qt::black));
                p.drawText(QPoint(x, y + fm.ascent()), q);
            }
            Picture ours(width, height);
            const surface::PixelBuffer b = ours.Buffer();
            for (int row = y; row < y + surface::TextHeight(); ++row)
                for (int col = x; col < x + surface::TextWidth(text); ++col)
                    b.bits[row * b.stride + col] = Red;
            surface::RasterText(b, x, y, text, Black);
            ASSERT_EQ(Differing(ours, qt), 0) << "\"" << q.toStdString() << "\" at x " << x;
            ++compared;
        }
    }
    std::printf("text: %d pictures compared, all pixel-identical\n", compared);
}

TEST(RasterVersusQt, DialogWidthsAreQtsAndReportKerning) {
    const QFont font = DialogFont();
    const QFontMetrics fm(font);
    EXPECT_EQ(surface::DialogTextHeight(), fm.height());
    for (const std::string& text : AllTexts())
        ASSERT_EQ(surface::DialogTextWidth(text), fm.horizontalAdvance(backends::qt::ToQString(text))) << text;

    // How far plain sums of single advances, without kerning, would be off.
    std::printf("dialog prompts: Qt width, kerned sum, per-character sum\n");
    for (const char* prompt : Prompts) {
        const std::string bytes = Cp1252(prompt);
        std::int64_t sum = 0;
        for (unsigned char b : bytes) sum += surface::glyphs::DialogAdvances[b];
        std::printf("  %4d %4d %4d  \"%s\"\n", fm.horizontalAdvance(QString::fromUtf8(prompt)),
                    surface::DialogTextWidth(bytes), surface::glyphs::RoundedPixels(sum), prompt);
    }
    std::printf("  kerning pairs baked: %d\n", surface::glyphs::DialogKerningCount);
}

// Painted pixels (not white) of one side without a pixel of the same colour
// at most one pixel away (in any direction) on the other side.
int Stray(const Picture& ours, const QImage& qt, bool oursSide) {
    const auto colour = [&](bool mine, int x, int y) -> QRgb {
        if (x < 0 || y < 0 || x >= ours.Width() || y >= ours.Height()) return White;
        return mine == oursSide ? QRgb(ours.At(x, y)) : qt.pixel(x, y);
    };
    int n = 0;
    for (int y = 0; y < ours.Height(); ++y)
        for (int x = 0; x < ours.Width(); ++x) {
            const QRgb c = colour(true, x, y);
            if (c == White || c == colour(false, x, y)) continue;
            bool near = false;
            for (int dy = -1; dy <= 1 && !near; ++dy)
                for (int dx = -1; dx <= 1 && !near; ++dx) near = colour(false, x + dx, y + dy) == c;
            n += !near;
        }
    return n;
}

struct Comparison {
    int differing = 0, ours = 0, qt = 0, stray = 0;
};

// Draws with both sides into pictures of the given size and compares.
template <typename Ours, typename Theirs>
Comparison Compare(int size, Ours ours, Theirs qt) {
    Picture mine(size, size);
    ours(mine.Buffer());
    QImage theirs(size, size, QImage::Format_RGB32);
    theirs.fill(Qt::white);
    {
        QPainter p(&theirs);
        p.setRenderHint(QPainter::Antialiasing, false);
        qt(p);
    }
    Comparison c;
    c.differing = Differing(mine, theirs);
    c.stray = Stray(mine, theirs, true) + Stray(mine, theirs, false);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) c.ours += mine.Painted(x, y), c.qt += theirs.pixel(x, y) != White;
    return c;
}

// Circles as the program draws its orbits: DrawArc(x, y, radius, 0, 360).
TEST(RasterVersusQt, CirclesStayNextToQtsPixels) {
    long long differing = 0, painted = 0;
    int worst = 0, worstRadius = 0;
    std::printf("circles: radius, differing pixels, ours, Qt's\n");
    for (int r = 2; r <= 700; ++r) {
        const int size = 2 * r + 8, c = r + 4;
        const Comparison cmp = Compare(
            size,
            [&](const surface::PixelBuffer& b) {
                surface::RasterArc(b, c - r, c - r, c + r, c + r, c + 100, c, c + 100, c, Black);
            },
            [&](QPainter& p) {
                p.setPen(QPen(QColor(Qt::black), 0));
                p.drawArc(QRect(c - r, c - r, 2 * r, 2 * r), 0, 360 * 16);
            });
        EXPECT_EQ(cmp.stray, 0) << "radius " << r;
        differing += cmp.differing;
        painted += cmp.qt;
        if (cmp.differing > worst) worst = cmp.differing, worstRadius = r;
        if (r <= 7 || r == 10 || r == 50 || r == 100 || r == 300 || r == 700)
            std::printf("  %3d %5d %5d %5d\n", r, cmp.differing, cmp.ours, cmp.qt);
    }
    std::printf("  all radii: %lld differing of %lld Qt pixels; most %d at radius %d\n", differing, painted,
                worst, worstRadius);
}

// The program's filled dots: DrawEllipse(x, y, r, r), outline in the pen,
// inside in the brush; also outline alone and brush alone.
TEST(RasterVersusQt, EllipsesStayNextToQtsPixels) {
    std::printf("ellipses: radius, pen+brush / pen / brush differing pixels\n");
    for (int r : {2, 3, 5, 7}) {
        const int size = 2 * r + 8, c = r + 4;
        int counts[3];
        for (int kind = 0; kind < 3; ++kind) {
            const bool outline = kind != 2, fill = kind != 1;
            const Comparison cmp = Compare(
                size,
                [&](const surface::PixelBuffer& b) {
                    surface::RasterEllipse(b, c - r, c - r, c + r, c + r, outline, Black, fill, Red);
                },
                [&](QPainter& p) {
                    if (outline)
                        p.setPen(QPen(QColor(Qt::black), 0));
                    else
                        p.setPen(Qt::NoPen);
                    p.setBrush(fill ? QBrush(QColor(Qt::red)) : QBrush(Qt::NoBrush));
                    p.drawEllipse(QRect(c - r, c - r, 2 * r, 2 * r));
                });
            EXPECT_EQ(cmp.stray, 0) << "radius " << r << " kind " << kind;
            counts[kind] = cmp.differing;
        }
        std::printf("  %d %4d %4d %4d\n", r, counts[0], counts[1], counts[2]);
    }
}

// Degrees (counter-clockwise on screen, 0 towards growing x) of the ray from
// (cx, cy) through (px, py), as the desktop canvas turned rays into angles.
double RayAngle(double cx, double cy, double px, double py) {
    const double a = std::atan2(cy - py, px - cx) * 180.0 / M_PI;
    return a < 0 ? a + 360.0 : a;
}

// Parts of circles, the rays given by points 100 pixels out as the console
// makes them.
TEST(RasterVersusQt, ArcsStayNextToQtsPixels) {
    struct Case {
        int radius;
        double from, to;
    };
    const std::vector<Case> cases = {{50, 0, 90},    {50, 45, 200},   {50, 300, 30}, {50, 90, 0},
                                     {120, 10, 350}, {120, 181, 179}, {20, 270, 90}};
    std::printf("arcs: radius, from, to, differing pixels\n");
    for (const Case& k : cases) {
        const int r = k.radius, size = 2 * r + 8, c = r + 4;
        const auto ray = [&](double degrees, int& x, int& y) {
            x = c + int(std::nearbyint(100 * std::cos(degrees * M_PI / 180)));
            y = c - int(std::nearbyint(100 * std::sin(degrees * M_PI / 180)));
        };
        int sx, sy, ex, ey;
        ray(k.from, sx, sy);
        ray(k.to, ex, ey);
        const Comparison cmp = Compare(
            size,
            [&](const surface::PixelBuffer& b) {
                surface::RasterArc(b, c - r, c - r, c + r, c + r, sx, sy, ex, ey, Black);
            },
            [&](QPainter& p) {
                const double start = RayAngle(c, c, sx, sy);
                double span = RayAngle(c, c, ex, ey) - start;
                if (span <= 0) span += 360.0;
                p.setPen(QPen(QColor(Qt::black), 0));
                p.drawArc(QRect(c - r, c - r, 2 * r, 2 * r), int(std::lround(start * 16)),
                          int(std::lround(span * 16)));
            });
        // The ends may differ by a pixel along the curve as well.
        EXPECT_LE(cmp.stray, 2) << r << " " << k.from << ".." << k.to;
        std::printf("  %3d %5.0f %5.0f %5d (stray %d)\n", r, k.from, k.to, cmp.differing, cmp.stray);
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Painting text needs the application object; no window is shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    // The build lists the tests; Qt's start-up remarks would stand in its log.
    if (::testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();
    QGuiApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
