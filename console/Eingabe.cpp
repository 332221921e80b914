#include "console/Eingabe.h"

#include "console/EingabeGlyphs.h"
#include "console/FensterGraf.h"
#include "platform/Fonts.h"
#include "platform/Program.h"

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

// The design, in pixels at 96 dots per inch.
constexpr int DesignedWidth = 344;  // outer width
constexpr int ClientWidth = 336;
constexpr int ClientHeight = 167;
constexpr QRect EditDesign(108, 65, 121, 21);
constexpr QRect OKDesign(56, 108, 81, 29);
constexpr QRect EscDesign(208, 108, 89, 29);
constexpr QRect LabelDesign(0, 24, 104, 16);

// Room kept beside the prompt and beside the edit box.
constexpr int Room = 70;
// What one character of the answer is allowed, and the edit box's least width.
constexpr int CharAllowance = 15;
constexpr int MinEditWidth = 150;

QFont DialogFont(int pixels) {
    QFont font(platform::FontFamilyFor(QStringLiteral("MS Sans Serif")));
    font.setPixelSize(pixels);
    font.setBold(true);
    return font;
}

}  // namespace

TEingabeDialog::TEingabeDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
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
    setFont(DialogFont(11));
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

    Label1->setFont(DialogFont(15));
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
    platform::RequestEnd();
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

EingabeLayout ComputeEingabeLayout(int promptWidth, int answerLength, int editWidthBefore) {
    EingabeLayout l;
    const int answerWidth = CharAllowance * answerLength;
    l.DialogWidth = DesignedWidth;
    if (l.DialogWidth - Room < promptWidth) l.DialogWidth = promptWidth + Room;
    // This width only sizes the dialog; the box gets its own below.
    int editWidth = editWidthBefore;
    if (answerWidth + Room > editWidth)
        editWidth = answerWidth + Room;
    else if (3 * answerWidth < editWidth)
        editWidth = 3 * answerWidth;
    if (editWidth + Room > l.DialogWidth) l.DialogWidth = editWidth + Room;
    // Three gaps of about equal width around the two buttons.
    l.OKLeft = (l.DialogWidth - OKDesign.width() - EscDesign.width()) / 3;
    l.EscLeft = 2 * l.OKLeft + OKDesign.width();
    l.EditWidth = std::max(answerWidth, MinEditWidth);
    l.EditLeft = (l.DialogWidth - l.EditWidth) / 2;
    l.LabelWidth = promptWidth;
    l.LabelLeft = (l.DialogWidth - promptWidth) / 2;
    return l;
}

void AskString(const QString& prompt, QString& answer) {
    TEingabeDialog& dialog = *EingabeDialog;
    // The dialog's own hints stay off; the cancel button keeps its own.
    dialog.setToolTip(QString());

    const int promptWidth = QFontMetrics(dialog.Label1->font()).horizontalAdvance(prompt);
    const EingabeLayout l = ComputeEingabeLayout(promptWidth, int(answer.size()), dialog.Edit->width());
    const QSize frame = dialog.frameGeometry().size() - dialog.size();
    dialog.setFixedSize(l.DialogWidth - frame.width(), ClientHeight);
    dialog.OKBtn->move(l.OKLeft, OKDesign.top());
    dialog.EscBtn->move(l.EscLeft, EscDesign.top());
    dialog.Edit->setGeometry(l.EditLeft, EditDesign.top(), l.EditWidth, EditDesign.height());
    dialog.Edit->setText(answer);
    dialog.Label1->setText(prompt);
    dialog.Label1->setGeometry(l.LabelLeft, LabelDesign.top(), l.LabelWidth, dialog.Label1->height());

    const QPoint origin = Grundfenster->mapToGlobal(QPoint(0, 0));
    const int outerHeight = ClientHeight + frame.height();
    dialog.move(origin.x() + (Grundfenster->width() - l.DialogWidth) / 2,
                origin.y() + (Grundfenster->height() - outerHeight) / 2);
    dialog.setWindowTitle(QStringLiteral("Eingabe"));

    // The intro drawn in this tick goes on screen behind the dialog.
    FlushScreen();
    dialog.exec();
    // Cancelled: nothing of the caller may run on.
    if (platform::Ending()) platform::EndProgramNow();
    answer = dialog.Edit->text();
}

void AskChar(const QString& prompt, QChar& answer) {
    QString s(answer);
    AskString(prompt, s);
    if (!s.isEmpty()) answer = s.back();
}
