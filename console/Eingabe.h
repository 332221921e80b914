// The console's modal input prompt: one small dialog, reused for every
// question, sized to the prompt and the proposed answer and centred over the
// main window.
#pragma once

#include <QChar>
#include <QDialog>
#include <QString>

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

// Where the controls go for one question. DialogWidth is the outer width,
// frame included; the other lefts are in the client area.
struct EingabeLayout {
    int DialogWidth = 0;
    int EditLeft = 0;
    int EditWidth = 0;
    int OKLeft = 0;
    int EscLeft = 0;
    int LabelLeft = 0;
    int LabelWidth = 0;
};

// promptWidth: the prompt's width in the label's font; answerLength: the
// proposed answer's number of characters; editWidthBefore: the edit box's
// width as the previous question left it.
EingabeLayout ComputeEingabeLayout(int promptWidth, int answerLength, int editWidthBefore);

// Shows the prompt with the answer proposed; on return the answer holds the
// edited text. Esc or "Abbruch" leave through platform::ProgramEnd instead.
void AskString(const QString& prompt, QString& answer);
// The same for one character: the answer becomes the last character typed;
// an emptied edit box keeps the proposed one.
void AskChar(const QString& prompt, QChar& answer);
