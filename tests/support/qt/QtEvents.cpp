/*
 * Runs Qt's event loop within bounds and sends key events straight to widgets; Type and PressEnter
 * both go through SendKey.
 */
#include "support/qt/QtEvents.h"

#include "backends/qt/EingabeDialog.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <gtest/gtest.h>

bool Eventually(const std::function<bool()>& done) {
    // The condition is asked before each round, so nothing runs if it already holds.
    for (int round = 0; round < 200 && !done(); ++round) QCoreApplication::processEvents();
    return done();
}

void RunEventsFor(int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

void SendKey(QWidget* to, int key, const QString& text) {
    if (to == nullptr) {
        ADD_FAILURE() << "no control has the focus";
        return;
    }
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    // sendEvent returns after delivery, so the event can live on the stack.
    QApplication::sendEvent(to, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(to, &release);
}

void Type(TEingabeDialog& d, const QString& letters) {
    // Focus is looked up for every letter, as a key may move it. For "a" the key code is that of
    // "A", the text stays "a".
    for (QChar c : letters) {
        if (c == QLatin1Char('\b'))
            SendKey(d.focusWidget(), Qt::Key_Backspace);
        else
            SendKey(d.focusWidget(), c.toUpper().unicode(), QString(c));
    }
}

void PressEnter(TEingabeDialog& d) {
    SendKey(d.focusWidget(), Qt::Key_Return, QStringLiteral("\r"));
}
