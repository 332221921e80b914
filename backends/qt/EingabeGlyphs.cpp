/*
 * Paints the dialog's two icons in memory and derives each disabled form from the finished normal
 * one. Both glyphs start on a transparent image, are drawn in layers from back to front, and pass
 * through WithGreyedForm, which has GreyedGlyph stamp two silhouettes of them.
 */
#include "backends/qt/EingabeGlyphs.h"

#include <QImage>
#include <QPainter>
#include <QPen>

namespace {

QImage BlankGlyph(const QSize& size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it must be cleared before anything is blended in.
    image.fill(Qt::transparent);
    return image;
}

// The glyph's shape in one colour.
QImage Silhouette(const QImage& glyph, const QColor& color) {
    QImage shape = glyph.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter p(&shape);
    // SourceIn scales the fill by the alpha already there: empty pixels stay empty and antialiased
    // edges stay soft.
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(shape.rect(), color);
    return shape;
}

QIcon WithGreyedForm(const QPixmap& glyph) {
    QIcon icon;
    icon.addPixmap(glyph, QIcon::Normal);
    icon.addPixmap(GreyedGlyph(glyph), QIcon::Disabled);
    return icon;
}

}  // namespace

QIcon CheckMarkGlyph() {
    QImage image = BlankGlyph(QSize(18, 18));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The wider pen reaches 2 pixels past these points: x runs from 1 to 17, inside the 18.
    const QPointF stroke[] = {{3.0, 9.5}, {7.0, 13.5}, {15.0, 4.0}};
    // A dark rim under the bright stroke keeps the mark readable on the
    // light button face.
    p.setPen(QPen(QColor(0, 96, 0), 4.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(stroke, 3);
    p.setPen(QPen(QColor(0, 192, 0), 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(stroke, 3);
    p.end();
    return WithGreyedForm(QPixmap::fromImage(image));
}

QIcon ProhibitionGlyph() {
    QImage image = BlankGlyph(QSize(16, 16));
    QPainter p(&image);
    // The figure first, crisp, so that the sign is painted over it.
    p.setPen(QPen(Qt::black, 1.0));
    p.setBrush(Qt::black);
    p.drawRect(7, 3, 1, 1);    // head
    p.drawLine(7, 5, 7, 9);    // body
    p.drawLine(5, 7, 9, 7);    // arms
    p.drawLine(7, 10, 5, 12);  // legs
    p.drawLine(8, 10, 10, 12);
    p.setRenderHint(QPainter::Antialiasing);
    const QPen sign(QColor(224, 0, 0), 2.0, Qt::SolidLine, Qt::FlatCap);
    p.setPen(sign);
    p.setBrush(Qt::NoBrush);
    // The pen adds 1 pixel on each side, so the ring fills 0 to 16 exactly.
    p.drawEllipse(QRectF(1.0, 1.0, 14.0, 14.0));
    // The ends lie about 6.8 from the centre, within the ring's band of 6 to 8, which hides the
    // flat caps.
    p.drawLine(QPointF(3.2, 3.2), QPointF(12.8, 12.8));
    p.end();
    return WithGreyedForm(QPixmap::fromImage(image));
}

QPixmap GreyedGlyph(const QPixmap& glyph) {
    const QImage source = glyph.toImage();
    QImage greyed = BlankGlyph(source.size());
    QPainter p(&greyed);
    // White goes first, one pixel down and right, so that the grey above leaves only a light edge
    // showing.
    p.drawImage(1, 1, Silhouette(source, Qt::white));
    p.drawImage(0, 0, Silhouette(source, QColor(128, 128, 128)));
    p.end();
    return QPixmap::fromImage(greyed);
}
