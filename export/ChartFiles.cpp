/*
 * Writes a finished chart to a file, as a GIF if the name ends in .gif and as SVG otherwise. The
 * SVG is built as text, one element per figure; for the GIF the same figures are painted in the
 * same order on a surface, whose pixels are then translated into colour indices. The order of Inks
 * ties the colour table and DrawnIndex together and must be the same for both. The GIF writer is
 * fed through globals, so two GIFs must not be written at the same time.
 */
#include "export/ChartFiles.h"

#include "console/BaseColors.h"
#include "export/TextFile.h"
#include "gif/Gif.h"
#include "surface/Surface.h"
#include "runtime/Cp1252.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <iterator>

namespace {

// The chart's inks as the demonstration's palette shows them.
constexpr Ink Inks[] = {Ink::Black, Ink::Gray, Ink::LightGray, Ink::Path};

// DrawnIndex finds an ink again by its colour value, so the inks' values must differ from one
// another.
std::uint32_t ColorOf(Ink ink) {
    switch (ink) {
        case Ink::Black: return basecolor::ColorValue(basecolor::Black);
        case Ink::Gray: return basecolor::ColorValue(basecolor::DarkGray);
        case Ink::LightGray: return basecolor::ColorValue(basecolor::LightGray);
        case Ink::Path: return basecolor::ColorValue(basecolor::LightRed);
    }
    // Reached only by a value outside the enum.
    return 0;
}

// The colour value holds red in its lowest byte, then green, then blue, so 0x0000FF becomes
// "#ff0000". The buffer fits the seven characters and the terminating zero exactly.
std::string Hex(Ink ink) {
    const std::uint32_t c = ColorOf(ink);
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", unsigned(c & 0xFF), unsigned((c >> 8) & 0xFF),
                  unsigned((c >> 16) & 0xFF));
    return text;
}

// Makes text fit for element content and for quoted attributes. It works byte by byte, which
// leaves UTF-8 intact because the bytes of multibyte characters are never ASCII.
std::string Escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else if (c == '"')
            out += "&quot;";
        else
            out += c;
    }
    return out;
}

// Two decimals are a hundredth of a pixel: plenty, and short.
std::string N(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", v);
    // Trailing zeros go first, then a bare point: 12.50 becomes 12.5 and 100.00 becomes 100, since
    // the point stops the trimming. A tiny negative such as -0.001 is printed as -0.00 and ends up
    // as 0.
    std::string s = text;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s == "-0" ? "0" : s;
}

// Begins with a space so that it can follow the element's name directly; without a class nothing
// is written.
std::string ClassAttribute(const ChartItem& item) {
    return item.Class.empty() ? "" : " class=\"" + item.Class + "\"";
}

// --- the GIF: the figures drawn on a surface of our own ---

const surface::Surface* Drawn = nullptr;

// Colour index 0 is the white background, 1.. the inks in their order.
int DrawnIndex(int x, int y) {
    // Drawn must point to the painted surface while this is called; WriteChart sets it. A colour
    // that is not an ink counts as background.
    const std::uint32_t c = Drawn->Pixel(x, y);
    for (std::size_t i = 0; i < std::size(Inks); ++i)
        if (c == ColorOf(Inks[i])) return int(i) + 1;
    return 0;
}

// Halves go away from zero: 2.5 becomes 3 and -2.5 becomes -3.
int Round(double v) {
    return int(std::lround(v));
}

// A line `width` pixels wide as the one-pixel line drawn at the offsets of
// a square of that side.
void RasterLine(surface::Surface& picture, const ChartItem& item) {
    // Width 2.5 gives side 3 with offsets -1 to 1, and side 2 gives offsets 0 and 1. A thin line
    // such as 0.4 still gets one pixel.
    const int side = std::max(1, Round(item.Size));
    picture.SetPenColor(ColorOf(item.Colour));
    for (int dy = 0; dy < side; ++dy)
        for (int dx = 0; dx < side; ++dx) {
            std::vector<surface::Point> points;
            for (const ChartPoint& p : item.Points)
                points.push_back({Round(p.x) + dx - (side - 1) / 2, Round(p.y) + dy - (side - 1) / 2});
            picture.Polyline(points.data(), int(points.size()));
            // The polyline leaves its last point; a line ends where it says.
            picture.SetPixel(points.back().x, points.back().y, ColorOf(item.Colour));
        }
}

// Draws both dots and rings; a ring uses the clear brush so that what lies inside it stays
// visible.
void RasterDisc(surface::Surface& picture, const ChartItem& item, bool filled) {
    const int x = Round(item.Points[0].x), y = Round(item.Points[0].y);
    const std::uint32_t colour = ColorOf(item.Colour);
    // A dot with a radius below one pixel becomes a single pixel instead of being enlarged to
    // radius 1.
    if (item.Size < 1 && filled) {
        picture.SetPixel(x, y, colour);
        return;
    }
    const int r = std::max(1, Round(item.Size));
    picture.SetPenColor(colour);
    picture.SetBrushColor(colour);
    picture.SetPenStyle(surface::Surface::PenStyle::Solid);
    picture.SetBrushStyle(filled ? surface::Surface::BrushStyle::Solid : surface::Surface::BrushStyle::Clear);
    picture.Ellipse(x - r, y - r, x + r + 1, y + r + 1);
    // A wider ring is made of nested outlines, each one pixel further in: stroke 2 adds one to the
    // first, and so does 1.5, which rounds to 2.
    for (int k = 1; !filled && k < Round(item.Stroke); ++k)
        picture.Ellipse(x - r + k, y - r + k, x + r + 1 - k, y + r + 1 - k);
}

// Uses the surface's font as it is and ignores the item's Size, so alignment and height come from
// the measured text. The text is converted to code page 1252 before measuring, so width and output
// refer to the same bytes.
void RasterText(surface::Surface& picture, const ChartItem& item) {
    const std::string text = runtime::Utf8ToCp1252(item.Text);
    const int width = picture.TextWidth(text), height = picture.TextHeight(text);
    double x = item.Points[0].x;
    if (item.Align == Anchor::Middle) x -= width / 2.0;
    if (item.Align == Anchor::End) x -= width;
    // The point is on the baseline; the font's cell reaches a fifth below it.
    const int left = Round(x), top = Round(item.Points[0].y - height * 0.8);
    picture.SetFontColor(ColorOf(item.Colour));
    picture.SetBrushStyle(surface::Surface::BrushStyle::Clear);
    picture.TextOut(left, top, text);
    // Bold is the same text written again one pixel to the right.
    if (item.Bold) picture.TextOut(left + 1, top, text);
}

}  // namespace

std::string ChartSvg(const Chart& chart) {
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(chart.Width) +
           "\" height=\"" + std::to_string(chart.Height) + "\" viewBox=\"0 0 " + std::to_string(chart.Width) +
           " " + std::to_string(chart.Height) + "\">\n";
    out += "<title>" + Escaped(chart.Title) + "</title>\n";
    // SVG paints in document order, so the white background has to come before the figures.
    out += "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
    out += "<g font-family=\"DejaVu Sans, Liberation Sans, Arial, sans-serif\">\n";
    for (const ChartItem& item : chart.Items) {
        // Read for every kind, lines included, so an item without points must not be in the list.
        const ChartPoint& p = item.Points.front();
        switch (item.What) {
            case ChartItem::Kind::Line: {
                std::string points;
                for (const ChartPoint& q : item.Points)
                    points += (points.empty() ? "" : " ") + N(q.x) + "," + N(q.y);
                out += "<polyline" + ClassAttribute(item) + " points=\"" + points +
                       "\" fill=\"none\" stroke=\"" + Hex(item.Colour) + "\" stroke-width=\"" + N(item.Size) +
                       "\" stroke-linejoin=\"round\" stroke-linecap=\"round\"/>\n";
                break;
            }
            case ChartItem::Kind::Dot:
                out += "<circle" + ClassAttribute(item) + " cx=\"" + N(p.x) + "\" cy=\"" + N(p.y) +
                       "\" r=\"" + N(item.Size) + "\" fill=\"" + Hex(item.Colour) + "\"";
                // The tooltip is a title element inside the circle; without a text the circle is
                // closed at once.
                out += item.Text.empty() ? "/>\n" : "><title>" + Escaped(item.Text) + "</title></circle>\n";
                break;
            case ChartItem::Kind::Ring:
                out += "<circle cx=\"" + N(p.x) + "\" cy=\"" + N(p.y) + "\" r=\"" + N(item.Size) +
                       "\" fill=\"none\" stroke=\"" + Hex(item.Colour) + "\" stroke-width=\"" +
                       N(item.Stroke) + "\"/>\n";
                break;
            case ChartItem::Kind::Text: {
                // Indexed by the value of Anchor, so the order must follow that enum.
                static constexpr const char* anchors[] = {"start", "middle", "end"};
                out += "<text" + ClassAttribute(item) + " x=\"" + N(p.x) + "\" y=\"" + N(p.y) +
                       "\" font-size=\"" + N(item.Size) + "\" text-anchor=\"" + anchors[int(item.Align)] +
                       "\"";
                if (item.Bold) out += " font-weight=\"bold\"";
                // Black is SVG's default fill and is left out.
                if (item.Colour != Ink::Black) out += " fill=\"" + Hex(item.Colour) + "\"";
                out += ">" + Escaped(item.Text) + "</text>\n";
                break;
            }
        }
    }
    out += "</g>\n</svg>\n";
    return out;
}

// Compares the last four characters without regard to case: "Karte.GIF" counts, "gif" is too
// short.
bool WantsGif(const std::string& fileName) {
    if (fileName.size() < 4) return false;
    std::string end = fileName.substr(fileName.size() - 4);
    // The cast is needed because tolower is undefined for negative char values.
    for (char& c : end) c = char(std::tolower(static_cast<unsigned char>(c)));
    return end == ".gif";
}

void WriteChart(const std::string& fileName, const Chart& chart) {
    if (!WantsGif(fileName)) {
        WriteTextFile(fileName, ChartSvg(chart));
        return;
    }
    surface::Surface picture(chart.Width, chart.Height);
    for (const ChartItem& item : chart.Items) {
        switch (item.What) {
            case ChartItem::Kind::Line: RasterLine(picture, item); break;
            case ChartItem::Kind::Dot: RasterDisc(picture, item, true); break;
            case ChartItem::Kind::Ring: RasterDisc(picture, item, false); break;
            case ChartItem::Kind::Text: RasterText(picture, item); break;
        }
    }
    // 256 entries of three bytes: all black at first, then entry 0 white, then the inks from entry
    // 1.
    for (int i = 0; i < 768; ++i) GifColorTable[i] = 0;
    for (int k = 0; k < 3; ++k) GifColorTable[k] = 255;
    for (std::size_t i = 0; i < std::size(Inks); ++i) {
        const std::uint32_t c = ColorOf(Inks[i]);
        // Shifting by 0, 8 and 16 bits takes red, green and blue in turn. The second ink fills
        // bytes 6 to 8, entry 2, the index DrawnIndex returns for it.
        for (int k = 0; k < 3; ++k) GifColorTable[3 * (i + 1) + k] = static_cast<unsigned char>(c >> (8 * k));
    }
    struct Source {
        explicit Source(const surface::Surface* picture) { Drawn = picture; }
        // Clears the pointer even if writing throws. source is declared after picture and
        // therefore destroyed before it, so Drawn does not outlive the surface.
        ~Source() { Drawn = nullptr; }
    } source(&picture);
    GifPixelSource = DrawnIndex;
    // The colour table, Drawn and the pixel source must all be set before this call.
    WriteGifRect(fileName, 0, 0, chart.Width - 1, chart.Height - 1);
}
