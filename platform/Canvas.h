// The drawing surface of the main window: an off-screen QImage the size of
// the screen, with the few operations the graphics console draws with.
//
// Colours cross this interface as colour values: red in the low byte, green
// in the second, blue in the third. Nothing is antialiased, so every painted
// pixel holds exactly one of the colours asked for.
#pragma once

#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>

#include <cstdint>

namespace platform {

using ColorValue = std::uint32_t;

struct Point {
    std::int32_t x = 0;
    std::int32_t y = 0;
};

class Canvas {
public:
    enum class BrushStyle { Solid, Clear };
    enum class PenStyle { Solid, Clear };

    Canvas(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Resizes the surface; the old contents stay at the top left, new area white.
    void Resize(int width, int height);

    ColorValue PenColor() const { return penColor_; }
    void SetPenColor(ColorValue c) { penColor_ = c; }
    PenStyle GetPenStyle() const { return penStyle_; }
    void SetPenStyle(PenStyle s) { penStyle_ = s; }
    ColorValue BrushColor() const { return brushColor_; }
    void SetBrushColor(ColorValue c) { brushColor_ = c; }
    BrushStyle GetBrushStyle() const { return brushStyle_; }
    void SetBrushStyle(BrushStyle s) { brushStyle_ = s; }
    ColorValue FontColor() const { return fontColor_; }
    void SetFontColor(ColorValue c) { fontColor_ = c; }

    void SetFont(const QString& family, int pointSize, bool bold);
    const QFont& Font() const { return font_; }
    int TextWidth(const QString& text) const;
    int TextHeight(const QString& text) const;
    // Writes text with its top-left corner at (x, y); with a solid brush the
    // whole text cell is filled with the brush colour first.
    void TextOut(int x, int y, const QString& text);

    // Fills with the brush colour; the right column and bottom row are excluded.
    void FillRect(int left, int top, int right, int bottom);
    // One-pixel polyline in the pen colour; the last point is not painted.
    void Polyline(const Point* points, int count);
    // Arc of the ellipse inscribed in the box, counter-clockwise from the ray
    // through (sx, sy) to the ray through (ex, ey); equal rays: whole ellipse.
    void Arc(int left, int top, int right, int bottom, int sx, int sy, int ex, int ey);
    // Ellipse inscribed in the box: outline in the pen colour, inside in the
    // brush colour (nothing inside with a clear brush).
    void Ellipse(int left, int top, int right, int bottom);

    ColorValue Pixel(int x, int y) const;
    void SetPixel(int x, int y, ColorValue c);

    const QImage& Image() const { return image_; }
    // The area painted since the last call, then forgotten.
    QRect TakeDirty();

private:
    void MarkDirty(const QRect& r);
    // Inclusive bounds, clipped here; inline because every line segment calls it.
    void MarkDirty(int left, int top, int right, int bottom) {
        left = left < 0 ? 0 : left;
        top = top < 0 ? 0 : top;
        right = right < width_ - 1 ? right : width_ - 1;
        bottom = bottom < height_ - 1 ? bottom : height_ - 1;
        if (left > right || top > bottom) return;
        if (dirtyLeft_ > dirtyRight_) {
            dirtyLeft_ = left;
            dirtyTop_ = top;
            dirtyRight_ = right;
            dirtyBottom_ = bottom;
            return;
        }
        dirtyLeft_ = left < dirtyLeft_ ? left : dirtyLeft_;
        dirtyTop_ = top < dirtyTop_ ? top : dirtyTop_;
        dirtyRight_ = right > dirtyRight_ ? right : dirtyRight_;
        dirtyBottom_ = bottom > dirtyBottom_ ? bottom : dirtyBottom_;
    }
    void Line(QRgb* bits, qsizetype stride, Point a, Point b, QRgb rgb);

    QImage image_;
    int width_ = 0;
    int height_ = 0;
    QFont font_;
    // Painted since the last TakeDirty, inclusive; empty while left > right.
    int dirtyLeft_ = 0, dirtyTop_ = 0, dirtyRight_ = -1, dirtyBottom_ = -1;
    ColorValue penColor_ = 0;
    ColorValue brushColor_ = 0xFFFFFF;
    ColorValue fontColor_ = 0;
    PenStyle penStyle_ = PenStyle::Solid;
    BrushStyle brushStyle_ = BrushStyle::Solid;
};

// Conversions between colour values and Qt's 0xAARRGGBB.
inline QRgb ToRgb(ColorValue c) {
    return qRgb(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}
inline ColorValue FromRgb(QRgb rgb) {
    return ColorValue(qRed(rgb)) | (ColorValue(qGreen(rgb)) << 8) | (ColorValue(qBlue(rgb)) << 16);
}

}  // namespace platform
