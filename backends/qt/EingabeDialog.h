// The input dialog on Qt: the one modal dialog of the console, reused for
// every question (console/Eingabe.h has its design and layout).
#pragma once

#include <string>

#include <QDialog>
#include <QPoint>
#include <QRect>
#include <QSize>

class QLabel;
class QLineEdit;
class QPushButton;

class TEingabeDialog : public QDialog {
public:
    // The program entry creates the one instance right after the main window,
    // with the main window as parent, and leaves it hidden:
    //     TGrundfenster window;
    //     TEingabeDialog dialog(&window);
    // The constructor makes it EingabeDialog.
    explicit TEingabeDialog(QWidget* parent);
    ~TEingabeDialog() override;

    QLineEdit* Edit;
    QPushButton* OKBtn;
    QPushButton* EscBtn;
    QLabel* Label1;

    // Activation: focus the edit box with all its text selected, so that
    // typing replaces the proposed answer.
    void Naechster();
    // Ends the program (exit code 0) and closes the dialog.
    void EscBtnClick();

    // Esc is taken before it gets here; every other way of closing counts as OK.
    void reject() override;
    // Gives the keyboard back to the main window as the dialog closes.
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

extern TEingabeDialog* EingabeDialog;

namespace backends::qt {

// The backend's question (console::Backend::askLine) on the one dialog.
void AskLine(const std::string& prompt, std::string& answer);

// Where a window of the outer size `outer` (its frame included) goes to
// stand in the middle of `area`.
QPoint CentredIn(const QRect& area, const QSize& outer);

}  // namespace backends::qt
