/*
 * Draws into a 32-bit QImage and collects the area touched, which TakeDirty hands out and resets.
 * Lines, fills and single pixels write straight into the image's memory, while text, arcs and
 * ellipses go through a QPainter that lives for one call. All of them use the pen, brush and font
 * set beforehand. Line clips against width_ and height_, so these must change together with the
 * image.
 */
#include "platform/Canvas.h"

#include "platform/Fonts.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace platform {

namespace {

using Wide = __int128;

// Smallest integer >= num / den for den > 0.
Wide CeilDiv(Wide num, Wide den) {
    // Division truncates towards zero, so a negative quotient is already the ceiling: -7 / 2 gives
    // -3, while 7 / 2 gives 3 and needs one more.
    Wide q = num / den;
    if ((num % den != 0) && (num > 0)) q += 1;
    return q;
}

// Degrees (counter-clockwise on screen, 0 towards growing x) of the ray from
// (cx, cy) through (px, py).
double RayAngle(double cx, double cy, double px, double py) {
    // Screen y grows downwards, hence cy - py: a point straight above the centre gives 90.
    // Negative results are shifted into 0 to 360.
    double a = std::atan2(cy - py, px - cx) * 180.0 / M_PI;
    return a < 0 ? a + 360.0 : a;
}

}  // namespace

Canvas::Canvas(int width, int height)
    : image_(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32) {
    // A new QImage's pixels are uninitialised until filled.
    image_.fill(Qt::white);
    width_ = image_.width();
    height_ = image_.height();
    font_.setStyleStrategy(QFont::NoAntialias);
}

// Keeps the old picture at the top left; new area is white, and what no longer fits is lost.
void Canvas::Resize(int width, int height) {
    QImage next(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32);
    next.fill(Qt::white);
    {
        QPainter p(&next);
        p.drawImage(0, 0, image_);
    }
    image_ = next;
    width_ = image_.width();
    height_ = image_.height();
    MarkDirty(image_.rect());
}

void Canvas::SetFont(const QString& family, int pointSize, bool bold) {
    font_ = MakeFont(family, pointSize, bold);
}

int Canvas::TextWidth(const QString& text) const {
    return QFontMetrics(font_).horizontalAdvance(text);
}

int Canvas::TextHeight(const QString& /*text*/) const {
    return QFontMetrics(font_).height();
}

// (x, y) is the cell's top left corner, but drawText wants the baseline, so the ascent is added.
// Without a solid brush the old background stays behind the glyphs.
void Canvas::TextOut(int x, int y, const QString& text) {
    QFontMetrics fm(font_);
    QRect cell(x, y, fm.horizontalAdvance(text), fm.height());
    QPainter p(&image_);
    p.setRenderHint(QPainter::TextAntialiasing, false);
    if (brushStyle_ == BrushStyle::Solid) p.fillRect(cell, QColor(ToRgb(brushColor_)));
    p.setFont(font_);
    p.setPen(QColor(ToRgb(fontColor_)));
    p.drawText(QPoint(x, y + fm.ascent()), text);
    MarkDirty(cell);
}

void Canvas::FillRect(int left, int top, int right, int bottom) {
    // The right and bottom edges are excluded, whereas QRect's corners are inclusive: 0, 0, 10, 5
    // fills columns 0 to 9 and rows 0 to 4. The intersection keeps the raw row writes inside the
    // image.
    QRect r = QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)).intersected(image_.rect());
    if (r.isEmpty()) return;
    const QRgb rgb = ToRgb(brushColor_);
    for (int y = r.top(); y <= r.bottom(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image_.scanLine(y));
        std::fill(row + r.left(), row + r.right() + 1, rgb);
    }
    MarkDirty(r);
}

// Each segment leaves its end to the next one, so the last point of the whole polyline stays
// unpainted.
void Canvas::Polyline(const Point* points, int count) {
    if (penStyle_ == PenStyle::Clear || count < 2) return;
    const QRgb rgb = ToRgb(penColor_);
    QRgb* bits = reinterpret_cast<QRgb*>(image_.bits());
    // In pixels, because Line steps a QRgb pointer.
    const qsizetype stride = image_.bytesPerLine() / qsizetype(sizeof(QRgb));
    for (int i = 0; i + 1 < count; ++i) Line(bits, stride, points[i], points[i + 1], rgb);
}

// Integer line from a towards b, b itself not painted. Pixel i along the
// major axis takes minor offset floor((2*i*minor + major) / (2*major)), so a
// line drawn again between the same points covers exactly the same pixels;
// frames are erased by drawing them again in white. A line that leaves the
// surface is clipped arithmetically to the steps on it, which gives the
// same pixels as drawing it whole, and endpoints far off cost nothing.
void Canvas::Line(QRgb* bits, qsizetype stride, Point a, Point b, QRgb rgb) {
    // The difference of two ints may not fit in 32 bits.
    const std::int64_t dx = std::int64_t(b.x) - a.x;
    const std::int64_t dy = std::int64_t(b.y) - a.y;
    if (dx == 0 && dy == 0) return;
    const std::int64_t width = width_, height = height_;
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const std::int64_t major = xMajor ? std::llabs(dx) : std::llabs(dy);
    const std::int64_t minor = xMajor ? std::llabs(dy) : std::llabs(dx);
    const int majorSign = (xMajor ? dx : dy) < 0 ? -1 : 1;
    const int minorSign = (xMajor ? dy : dx) < 0 ? -1 : 1;
    const std::int64_t twoMajor = 2 * major, twoMinor = 2 * minor;

    // Steps lo to hi are painted; k is the minor offset at lo and rem the remainder of its
    // division. From (0,0) to (5,2), rem starts at 5 and grows by 4 modulo 10, so the rows are 0,
    // 0, 1, 1, 2.
    std::int64_t lo = 0, hi = major - 1, k = 0, rem = major;
    const bool inside = a.x >= 0 && a.y >= 0 && a.x < width && a.y < height && b.x >= 0 && b.y >= 0 &&
                        b.x < width && b.y < height;
    if (!inside) {
        const std::int64_t m0 = xMajor ? a.x : a.y;
        const std::int64_t n0 = xMajor ? a.y : a.x;
        const std::int64_t majorSize = xMajor ? width : height;
        const std::int64_t minorSize = xMajor ? height : width;
        // Steps that keep the major coordinate on the surface.
        if (majorSign > 0) {
            lo = std::max<std::int64_t>(lo, -m0);
            hi = std::min<std::int64_t>(hi, majorSize - 1 - m0);
        } else {
            lo = std::max<std::int64_t>(lo, m0 - (majorSize - 1));
            hi = std::min<std::int64_t>(hi, m0);
        }
        // Minor offsets that keep the minor coordinate on it, turned into steps.
        const std::int64_t kLo = minorSign > 0 ? -n0 : n0 - (minorSize - 1);
        const std::int64_t kHi = minorSign > 0 ? minorSize - 1 - n0 : n0;
        if (kHi < 0) return;
        // A straight line keeps offset 0, and twoMinor would be a zero divisor below.
        if (minor == 0) {
            if (kLo > 0) return;
        } else {
            // The first step whose offset reaches kLo. From (0,-1) to (5,1), kLo is 1 and (10 - 5)
            // / 4 rounds up to step 2. The product can exceed 64 bits, hence Wide.
            if (kLo > 0)
                lo =
                    std::max<std::int64_t>(lo, std::int64_t(CeilDiv(Wide(twoMajor) * kLo - major, twoMinor)));
            // The last step before the offset reaches kHi + 1.
            hi = std::min<std::int64_t>(
                hi, std::int64_t(CeilDiv(Wide(twoMajor) * (kHi + 1) - major, twoMinor) - 1));
        }
        if (lo > hi) return;
        // Enters the loop in the state that stepping from 0 would have reached: in the same
        // example, lo = 2 gives 13, so k = 1 and rem = 3.
        const Wide num = Wide(twoMinor) * lo + major;
        k = std::int64_t(num / twoMajor);
        rem = std::int64_t(num % twoMajor);
    }

    const std::int64_t m = (xMajor ? a.x : a.y) + lo * majorSign;
    const std::int64_t n = (xMajor ? a.y : a.x) + k * minorSign;
    const std::int64_t x = xMajor ? m : n, y = xMajor ? n : m;
    const qsizetype majorStep = xMajor ? majorSign : majorSign * stride;
    const qsizetype minorStep = xMajor ? minorSign * stride : minorSign;
    QRgb* p = bits + y * stride + x;
    for (std::int64_t i = lo; i <= hi; ++i) {
        *p = rgb;
        p += majorStep;
        rem += twoMinor;
        // One subtraction is enough, since twoMinor never exceeds twoMajor.
        if (rem >= twoMajor) {
            rem -= twoMajor;
            p += minorStep;
        }
    }
    // The line lies within its endpoints' box; the part on the surface is dirty.
    MarkDirty(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
}

// Runs counter-clockwise between the rays from the centre through (sx, sy) and (ex, ey); the
// points need not lie on the ellipse.
void Canvas::Arc(int left, int top, int right, int bottom, int sx, int sy, int ex, int ey) {
    if (penStyle_ == PenStyle::Clear) return;
    const double cx = (double(left) + right) / 2, cy = (double(top) + bottom) / 2;
    const double start = RayAngle(cx, cy, sx, sy);
    double span = RayAngle(cx, cy, ex, ey) - start;
    // From 350 to 10 degrees, -340 becomes 20; equal rays give the full ellipse.
    if (span <= 0) span += 360.0;
    const QRect box(left, top, right - left, bottom - top);
    QPainter p(&image_);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(QColor(ToRgb(penColor_)), 0));
    // Qt counts angles in sixteenths of a degree, so 90 becomes 1440.
    p.drawArc(box, int(std::lround(start * 16)), int(std::lround(span * 16)));
    MarkDirty(box.adjusted(-1, -1, 1, 1));
}

void Canvas::Ellipse(int left, int top, int right, int bottom) {
    const QRect box(left, top, right - left, bottom - top);
    QPainter p(&image_);
    p.setRenderHint(QPainter::Antialiasing, false);
    if (penStyle_ == PenStyle::Clear)
        p.setPen(Qt::NoPen);
    else
        p.setPen(QPen(QColor(ToRgb(penColor_)), 0));
    if (brushStyle_ == BrushStyle::Solid)
        p.setBrush(QColor(ToRgb(brushColor_)));
    else
        p.setBrush(Qt::NoBrush);
    p.drawEllipse(box);
    // The outline reaches one pixel beyond the QRect's last column and row, so the box is widened.
    MarkDirty(box.adjusted(-1, -1, 1, 1));
}

ColorValue Canvas::Pixel(int x, int y) const {
    // Outside the image the answer is 0, which a caller cannot tell from a colour of that value.
    if (!image_.valid(x, y)) return 0;
    return FromRgb(reinterpret_cast<const QRgb*>(image_.constScanLine(y))[x]);
}

void Canvas::SetPixel(int x, int y, ColorValue c) {
    if (!image_.valid(x, y)) return;
    reinterpret_cast<QRgb*>(image_.scanLine(y))[x] = ToRgb(c);
    MarkDirty(QRect(x, y, 1, 1));
}

void Canvas::MarkDirty(const QRect& r) {
    // An empty rectangle, such as the cell of an empty text, must not stretch the dirty area.
    if (!r.isEmpty()) MarkDirty(r.left(), r.top(), r.right(), r.bottom());
}

QRect Canvas::TakeDirty() {
    // Left greater than right means nothing is dirty. Only this pair is reset, so top and bottom
    // are stale until it has been tested.
    if (dirtyLeft_ > dirtyRight_) return QRect();
    const QRect r(QPoint(dirtyLeft_, dirtyTop_), QPoint(dirtyRight_, dirtyBottom_));
    dirtyLeft_ = 0;
    dirtyRight_ = -1;
    return r;
}

}  // namespace platform
