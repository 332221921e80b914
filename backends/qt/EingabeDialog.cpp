#include "backends/qt/EingabeDialog.h"

#include "backends/qt/EingabeGlyphs.h"
#include "backends/qt/Fonts.h"
#include "backends/qt/Grundfenster.h"
#include "backends/qt/QtText.h"
#include "console/Backend.h"
#include "console/Eingabe.h"
#include "console/ProgramEnd.h"
#include "runtime/Program.h"

#include <QEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRect>
#include <QTimer>
#include <QWindow>

#include <algorithm>

TEingabeDialog* EingabeDialog = nullptr;

namespace {

QRect DesignRect(const EingabeBox& b) {
    return QRect(b.left, b.top, b.width, b.height);
}

const QRect EditDesign = DesignRect(console::eingabe::Edit);
const QRect OKDesign = DesignRect(console::eingabe::OK);
const QRect EscDesign = DesignRect(console::eingabe::Esc);
const QRect LabelDesign = DesignRect(console::eingabe::Label);
using console::eingabe::ClientHeight;
using console::eingabe::ClientWidth;

}  // namespace

TEingabeDialog::TEingabeDialog(QWidget* parent)
    // No frame from the window manager: some put a close button, a menu or an
    // iconify button on every title bar, whatever the window asks for.
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      Edit(new QLineEdit(this)),
      OKBtn(new QPushButton(this)),
      EscBtn(new QPushButton(this)),
      Label1(new QLabel(this)) {
    EingabeDialog = this;
    // The native window from the start, so that its frame is known before
    // the first showing.
    create();
    setWindowTitle(QStringLiteral("Eingabe"));
    setFixedSize(ClientWidth, ClientHeight);
    setFont(backends::qt::MakeDialogFont(console::eingabe::ControlPixels));
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::white);
    // Black text, but a disabled control keeps its greyed lettering.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
            colours.setColor(group, role, Qt::black);
    setPalette(colours);
    setAutoFillBackground(true);

    Edit->setGeometry(EditDesign);
    Edit->setText(QStringLiteral("Eingabestring"));

    OKBtn->setGeometry(OKDesign);
    OKBtn->setText(QStringLiteral("OK"));
    OKBtn->setIcon(CheckMarkGlyph());
    OKBtn->setIconSize(QSize(18, 18));
    OKBtn->setDefault(true);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);

    EscBtn->setGeometry(EscDesign);
    EscBtn->setText(QStringLiteral("Abbruch"));
    EscBtn->setIcon(ProhibitionGlyph());
    EscBtn->setIconSize(QSize(16, 16));
    EscBtn->setToolTip(QStringLiteral("Abbruch des Programmes"));
    connect(EscBtn, &QPushButton::clicked, this, [this] { EscBtnClick(); });

    Label1->setFont(backends::qt::MakeDialogFont(console::eingabe::LabelPixels));
    // The designed height fits the original bitmap font; the stand-in's line
    // is taller, and its descenders must not be cut off.
    const int labelHeight = std::max(LabelDesign.height(), QFontMetrics(Label1->font()).height());
    Label1->setGeometry(QRect(LabelDesign.topLeft(), QSize(LabelDesign.width(), labelHeight)));
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label1->setText(QStringLiteral("String-Eingabe"));

    setTabOrder(Edit, OKBtn);
    setTabOrder(OKBtn, EscBtn);
}

TEingabeDialog::~TEingabeDialog() {
    if (EingabeDialog == this) EingabeDialog = nullptr;
}

void TEingabeDialog::Naechster() {
    Edit->setFocus(Qt::OtherFocusReason);
    Edit->selectAll();
}

void TEingabeDialog::EscBtnClick() {
    done(QDialog::Rejected);
    console::RequestEnd();
}

void TEingabeDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Naechster();
    // Without a window manager nobody keeps a dialog above the full-screen
    // main window or hands it the keyboard; do both once the window is up.
    QTimer::singleShot(0, this, [this] {
        if (!isVisible()) return;
        raise();
        activateWindow();
    });
}

void TEingabeDialog::done(int result) {
    // Hand the keyboard back before the dialog goes: once it has gone, the
    // focus has fallen to the root window, and a request stamped with the
    // closing key's time loses against that. (activateWindow() would do
    // nothing: Qt counts the owner of the active dialog as active.)
    if (parentWidget() != nullptr) {
        if (QWindow* owner = parentWidget()->window()->windowHandle()) owner->requestActivate();
    }
    QDialog::done(result);
}

void TEingabeDialog::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) Naechster();
    // A question iconified by the window manager would leave the user before
    // a screen without a window that takes keys.
    if (event->type() == QEvent::WindowStateChange && isMinimized()) {
        QTimer::singleShot(0, this, [this] {
            if (!isVisible()) return;
            showNormal();
            raise();
            activateWindow();
        });
    }
}

void TEingabeDialog::keyPressEvent(QKeyEvent* event) {
    // Esc is the cancel button's key; QDialog would only reject().
    if (event->matches(QKeySequence::Cancel)) {
        EscBtn->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TEingabeDialog::reject() {
    accept();
}

namespace backends::qt {

void AskLine(const std::string& prompt8, std::string& answer8) {
    const QString prompt = ToQString(prompt8);
    TEingabeDialog& dialog = *EingabeDialog;
    // The dialog's own hints stay off; the cancel button keeps its own.
    dialog.setToolTip(QString());

    const int promptWidth = QFontMetrics(dialog.Label1->font()).horizontalAdvance(prompt);
    const EingabeLayout l = ComputeEingabeLayout(promptWidth, int(answer8.size()), dialog.Edit->width());
    const QSize frame = dialog.frameGeometry().size() - dialog.size();
    dialog.setFixedSize(l.DialogWidth - frame.width(), ClientHeight);
    dialog.OKBtn->move(l.OKLeft, OKDesign.top());
    dialog.EscBtn->move(l.EscLeft, EscDesign.top());
    dialog.Edit->setGeometry(l.EditLeft, EditDesign.top(), l.EditWidth, EditDesign.height());
    dialog.Edit->setText(ToQString(answer8));
    dialog.Label1->setText(prompt);
    dialog.Label1->setGeometry(l.LabelLeft, LabelDesign.top(), l.LabelWidth, dialog.Label1->height());

    const QRect over(Grundfenster->mapToGlobal(QPoint(0, 0)), Grundfenster->size());
    dialog.move(CentredIn(over, QSize(l.DialogWidth, ClientHeight + frame.height())));
    dialog.setWindowTitle(QStringLiteral("Eingabe"));

    const TicksHeld noTicks;
    dialog.exec();
    answer8 = FromQString(dialog.Edit->text());
}

QPoint CentredIn(const QRect& area, const QSize& outer) {
    return QPoint(area.x() + (area.width() - outer.width()) / 2, area.y() + (area.height() - outer.height()) / 2);
}

}  // namespace backends::qt
