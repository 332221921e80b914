// The glyphs of the input dialog's two buttons, painted here rather than
// shipped as image files. Each icon also holds the greyed form that its
// button shows while disabled.
#pragma once

#include <QIcon>
#include <QPixmap>

// A green check mark, 18 × 18.
QIcon CheckMarkGlyph();
// A red prohibition sign, a ring crossed by a diagonal bar over a small
// black figure, 16 × 16.
QIcon ProhibitionGlyph();
// The disabled look of a glyph: its shape embossed in grey and white.
QPixmap GreyedGlyph(const QPixmap& glyph);
