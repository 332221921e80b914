#include "console/FensterGraf.h"

#include "console/Hooks.h"
#include "platform/Canvas.h"
#include "platform/KeyEvent.h"
#include "platform/Program.h"
#include "platform/TickTimer.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>

#include <exception>

TGrundfenster* Grundfenster = nullptr;

std::string ProgramName;
platform::Canvas* Canvas = nullptr;
int ScreenWidth = 0, ScreenHeight = 0;
int CharWidth = 0, CharHeight = 0;
std::string KeyBuffer;

namespace {

constexpr std::size_t KeyBufferLimit = 255;
constexpr platform::ColorValue WindowColor = 0xFFFFFF;

QString Caption() {
    return QString::fromUtf8(ProgramName.c_str());
}

void AddKey(unsigned char code) {
    if (KeyBuffer.size() < KeyBufferLimit) KeyBuffer.push_back(char(code));
}

}  // namespace

std::string ProgramNameFromPath(const std::string& path) {
    std::string name = path;
    const std::size_t slash = name.rfind('/');
    if (slash != std::string::npos) name.erase(0, slash + 1);
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos) name.erase(dot);
    return name;
}

void StartConsole() {
    ProgramName = ProgramNameFromPath(platform::ExecutablePath());
    KeyBuffer.clear();
    SetupProcedure = DoNothing;
    TickProcedure = DoNothing;
}

void ShutDownConsole() {
    ProgramName.clear();
    KeyBuffer.clear();
}

TGrundfenster::TGrundfenster() {
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::CrossCursor);
    Grundfenster = this;
    OnCreate();
    timer_ = std::make_unique<platform::TickTimer>(this, [this] { OnTimer(); });
    timer_->Start();
}

TGrundfenster::~TGrundfenster() {
    timer_.reset();
    delete Canvas;
    Canvas = nullptr;
    if (Grundfenster == this) Grundfenster = nullptr;
}

void TGrundfenster::OnCreate() {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    ScreenWidth = screen.width();
    ScreenHeight = screen.height();
    // Without a window manager a full-screen request alone is not honoured.
    setGeometry(screen);
    Canvas = new platform::Canvas(ScreenWidth, ScreenHeight);
    setWindowTitle(Caption());
}

void TGrundfenster::ShowFullScreen() {
    setGeometry(QGuiApplication::primaryScreen()->geometry());
    showFullScreen();
    raise();
    activateWindow();
}

void TGrundfenster::OnTimer() {
    const QString caption = Caption();
    if (windowTitle() != caption) setWindowTitle(caption);
    // No exception may cross Qt's event dispatch: an error ends the tick and
    // is shown to the user; the next tick runs as usual.
    try {
        TickProcedure();
    } catch (const platform::ProgramEnd&) {
        return;
    } catch (const std::exception& e) {
        FlushScreen();
        QMessageBox::critical(this, caption, QString::fromUtf8(e.what()));
    } catch (...) {
        FlushScreen();
        QMessageBox::critical(this, caption, QStringLiteral("Unerwarteter Fehler."));
    }
    FlushScreen();
}

void TGrundfenster::keyPressEvent(QKeyEvent* event) {
    const platform::KeyPress k = platform::TranslateKey(*event);
    OnKeyDown(k.key, k.shift);
    if (platform::Ending()) return;
    for (char c : k.chars) OnKeyPressed(static_cast<unsigned char>(c));
}

void TGrundfenster::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    const QRect r = event->rect();
    if (Canvas == nullptr) {
        p.fillRect(r, Qt::white);
        return;
    }
    p.drawImage(r.topLeft(), Canvas->Image(), r);
}

void SetFont(const QString& name, int size, int bold) {
    Canvas->SetFont(name, size, bold == 1);
    CharWidth = Canvas->TextWidth(QStringLiteral("T"));
    CharHeight = Canvas->TextHeight(QStringLiteral("T"));
}

void InitConsole(const QString& name, int size, int bold) {
    SetFont(name, size, bold);
    ClearScreen();
}

void ClearScreen() {
    const platform::ColorValue brush = Canvas->BrushColor();
    const platform::Canvas::PenStyle pen = Canvas->GetPenStyle();
    Canvas->SetBrushColor(WindowColor);
    Canvas->SetPenStyle(platform::Canvas::PenStyle::Solid);
    Canvas->FillRect(0, 0, ScreenWidth, ScreenHeight);
    Canvas->SetBrushColor(brush);
    Canvas->SetPenStyle(pen);
}

bool MainWindowActive() {
    return Grundfenster != nullptr && Grundfenster->isActiveWindow() &&
           QApplication::activeModalWidget() == nullptr;
}

int MaxX() {
    return Grundfenster->width() - 1;
}

int MaxY() {
    return Grundfenster->height() - 1;
}

int NextKey() {
    if (KeyBuffer.empty()) return 0;
    const int code = static_cast<unsigned char>(KeyBuffer.front());
    KeyBuffer.erase(0, 1);
    return code;
}

bool KeyAvailable() {
    return !KeyBuffer.empty();
}

void OnKeyDown(int key, int shift) {
    if (key == platform::KeyC && shift == platform::CtrlKey) {
        platform::RequestEnd();
        return;
    }
    if (key >= platform::KeyF1 && key < platform::KeyF1 + 12) {
        const int n = key - platform::KeyF1 + 1;
        if (shift == 0) AddKey(static_cast<unsigned char>(n));
        if (shift == platform::ShiftKey) AddKey(static_cast<unsigned char>(n + 27));
        return;
    }
    // The arrows and the block above them give their codes whatever the modifiers.
    if (key >= platform::KeyLeft && key <= platform::KeyDelete) AddKey(static_cast<unsigned char>(key));
}

void OnKeyPressed(unsigned char key) {
    AddKey(key == 13 ? 23 : key);
}

void FlushScreen() {
    if (Grundfenster == nullptr || Canvas == nullptr) return;
    const QRect r = Canvas->TakeDirty();
    if (!r.isEmpty()) Grundfenster->update(r);
}

void FlushScreenNow() {
    if (Grundfenster == nullptr || Canvas == nullptr) return;
    const QRect r = Canvas->TakeDirty();
    if (!r.isEmpty()) Grundfenster->repaint(r);
}

void ResizeConsole(int width, int height) {
    Grundfenster->resize(width, height);
    Canvas->Resize(width, height);
    ScreenWidth = width;
    ScreenHeight = height;
}
