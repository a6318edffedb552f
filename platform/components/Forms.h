#pragma once
// The application object: forms created in order, the message loop, the
// default error handler, help and hint settings.
#include <QString>
#include <exception>

#include <QCursor>

#include "platform/components/Buttons.h"
#include "platform/components/Classes.h"
#include "platform/components/Controls.h"

class QApplication;
class QEventLoop;
class QIcon;
class THintWindow;

enum TFormBorderStyle { bsNoneForm, bsSizeable, bsDialog, bsSingleForm, bsToolWindow };
enum TPosition { poDesigned, poScreenCenter };
enum TCloseAction { caNone, caHide, caFree, caMinimize };
using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;

// A window of the program. Its bounds are those of its client area.
class TForm : public TPaintedControl<TWinControl>, public TModalResultTarget {
    Q_OBJECT
  public:
    explicit TForm(TComponent* AOwner);
    ~TForm() override;

    void SetCaption(const QString& s) override;
    TFormBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TFormBorderStyle b);
    void SetPosition(TPosition p) { FPosition = p; }
    void SetClientSize(int w, int h);
    // Modeless: shows the form and brings it to the front.
    void Show();
    // Modal: the other windows are disabled until the form closes; returns
    // its modal result.
    int ShowModal();
    // Hides the form; closing the main form ends the program.
    void Close();
    void SetModalResult(int r) override;
    // Shown (by Show, Visible or Qt's show()) the form gets its parent window
    // and its place; hidden, it hands the keyboard back.
    void setVisible(bool visible) override;

    TNotifyEvent OnCreate;
    TNotifyEvent OnDestroy;
    TNotifyEvent OnPaint;
    TNotifyEvent OnActivate;
    TNotifyEvent OnShow;
    TNotifyEvent OnHide;
    TCloseEvent OnClose;

  protected:
    // The frame of a dialog of the program: fixed size, close box only,
    // centred on the screen, with its name, caption, colour and client size.
    struct TDialogDesign {
        QString Name;
        QString Caption;
        TColor Color = clBtnFace;
        QSize ClientSize;
    };
    void DesignDialog(const TDialogDesign& design);
    // A control of the form's design, owned by the form, at its place in the parent.
    template <typename T> T* Place(TWinControl* parent, int left, int top, int width, int height) {
        auto* c = new T(this);
        c->SetParent(parent);
        c->SetBounds(left, top, width, height);
        return c;
    }
    // The same, named as in the design, so that it can be found by its name.
    template <typename T>
    T* Place(TWinControl* parent, const QString& name, int left, int top, int width, int height) {
        T* c = Place<T>(parent, left, top, width, height);
        c->SetName(name);
        return c;
    }
    // The standard OK button (caption, tick, default button) at the given place.
    TBitBtn* PlaceOkButton(int left, int top, int width, int height);
    // Points the program's global reference to this form (Form1, Form2, ...)
    // at it while it lives; the form clears it when it goes.
    template <typename T> void SetGlobalReference(T*& global) {
        global = static_cast<T*>(this);
        FClearGlobal = [&global, this] {
            if (global == this) global = nullptr;
        };
    }
    // Called by a form's constructor once its design is in place.
    void DoCreate();
    // Called first by a form's destructor.
    void DoDestroy();
    void Paint() override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool event(QEvent* e) override;

  public:
    // The form became the program's active window: OnActivate, unless it
    // already was before the user went to another application.
    void Activated();

  private:
    void CentreOnScreen();
    QString FCaption;
    TFormBorderStyle FBorderStyle = bsSizeable;
    TPosition FPosition = poDesigned;
    int FModalResult = 0;
    QEventLoop* FModalLoop = nullptr;
    bool FDestroyed = false;
    std::function<void()> FClearGlobal;
};

// The screen: its size and the program's numbered cursors.
class TScreen {
  public:
    int Width() const;
    int Height() const;
    void SetCursorShape(TCursor index, const QCursor& cursor);
    bool CursorShape(TCursor index, QCursor& out) const;
};

extern TScreen* Screen;

// Help commands understood by HelpCommand.
constexpr int HELP_CONTENTS = 3;

class TApplication : public TComponent {
  public:
    TApplication();
    ~TApplication() override;

    void Initialize();
    // Creates a form owned by the application; the first one becomes the main form.
    template <typename T> void CreateForm(T*& ref) {
        ref = new T(this);
        if (!FMainForm) SetMainForm(ref);
    }
    // Shows the main form and runs the message loop until Terminate or the main form closes.
    void Run();
    // Lets the loop deliver every pending message, then returns.
    void ProcessMessages();
    // Asks the loop to end once the running handler has returned.
    void Terminate();
    bool Terminated() const { return FTerminated; }
    TForm* MainForm() const { return FMainForm; }
    // Lets a new set of forms start again (tests only create several games).
    void ForgetMainForm() {
        SetMainForm(nullptr);
        FTerminated = false;
    }

    // The default error handler: shows the error's text in a message box.
    void HandleException(const std::exception& e);
    void ShowException(const QString& text);

    const QString& Title() const { return FTitle; }

    // The windows' icon, made by make once a window of the program has been
    // painted for the first time (or after a second, if none has). Made and
    // given before, its every size converted and sent to the window system
    // would hold back the main window by a few milliseconds; after, it
    // follows within a frame.
    void SetIcon(std::function<QIcon()> make);

    const QString& HelpFile() const { return FHelpFile; }
    void SetHelpFile(const QString& f) { FHelpFile = f; }
    // Opens the help file; HELP_CONTENTS shows its contents page. Returns false
    // when the viewer could not show it (it has told the player why).
    bool HelpCommand(int command, int data);

    // Hints: the pause before a hint shows, whether hints show at all, the
    // colour of the standard hint window, and the one hint window (of the
    // class HintWindowClass) that exists while hints show. Switching
    // ShowHint off and on again makes a new window of the current class.
    int HintPause() const { return FHintPause; }
    void SetHintPause(int ms) { FHintPause = ms; }
    bool ShowHint() const { return FShowHint; }
    void SetShowHint(bool v);
    TColor HintColor() const { return FHintColor; }
    void SetHintColor(TColor c);
    THintWindow* HintWindow() const { return FHintWindow; }
    // Hides the hint being shown; the mouse must rest again for the next one.
    void CancelHint();

  private:
    void SetMainForm(TForm* form);
    TForm* FMainForm = nullptr;
    bool FTerminated = false;
    bool FRunning = false;
    bool FShowingError = false;
    QString FTitle = "Lexidor";
    QString FHelpFile;
    int FHintPause = 500;
    bool FShowHint = false;
    TColor FHintColor = clInfoBk;
    THintWindow* FHintWindow = nullptr;
};

extern TApplication* Application;

// The program's exit statuses when it has no screen: none can be reached at
// start (the program does not start), or the one it ran on went away (the X
// server or the Wayland compositor ended).
constexpr int kNoDisplayStatus = 2;
constexpr int kLostDisplayStatus = 3;

// Creates the Qt application and the global Application object. Without a
// screen to open its windows on, the program says so and ends with
// kNoDisplayStatus; when that screen goes away later, with kLostDisplayStatus.
void InitApplication(int& argc, char** argv);
// Frees them again at the end of the run: the forms, then the Qt application,
// whose clean-up stops the sound.
void DoneApplication();
