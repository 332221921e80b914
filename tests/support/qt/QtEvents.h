// Driving Qt from a test: the event loop for a while or until something
// holds, and keys delivered to a widget the way the keyboard delivers them.
#pragma once

#include <QString>

#include <functional>

class QWidget;
class TEingabeDialog;

// Spins the event loop a bounded number of rounds until done holds.
bool Eventually(const std::function<bool()>& done);
// Runs the event loop (and so the console's ticks) for about ms milliseconds.
void RunEventsFor(int ms);
// Press and release of one key; a failure if there is no widget to send to.
void SendKey(QWidget* to, int key, const QString& text = QString());
// Letters typed into the dialog's focused control; "\b" is Backspace.
void Type(TEingabeDialog& dialog, const QString& letters);
void PressEnter(TEingabeDialog& dialog);
