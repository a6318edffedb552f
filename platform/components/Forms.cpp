#include "platform/components/Forms.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QWindow>

#include "platform/system/WindowSystem.h"

TScreen* Screen = new TScreen;

namespace {
// The program's window that was active last, kept while another application
// is active: coming back from there is no activation of a form.
QPointer<QWidget> g_lastActiveWindow;

// Whether the window w is form's or one of the windows that stay above it.
bool BelongsTo(const QWidget* w, const QWidget* form) {
    const QWindow* own = form->windowHandle();
    for (const QWindow* p = w && own ? w->windowHandle() : nullptr; p; p = p->transientParent())
        if (p == own) return true;
    return false;
}

void FollowActiveWindows() {
    static bool following = false;
    if (following || !qApp) return;
    following = true;
    // Message boxes and the help window count as windows of the program too.
    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, [](QWindow*) {
        QWidget* w = QApplication::activeWindow();
        // A dialog that Qt already counted as active with the window it
        // belongs to gets no activation event when it gets the keyboard.
        if (auto* form = dynamic_cast<TForm*>(w); form && form->isVisible())
            form->Activated();
        else if (w && w->isVisible())
            g_lastActiveWindow = w;
    });
}
} // namespace

// ---- TForm

TForm::TForm(TComponent* AOwner) : TPaintedControl<TWinControl>(AOwner) {
    setWindowFlags(Qt::Window);
    SetParentFont(false);
    SetColor(clBtnFace);
    SetVisible(false);
    FollowActiveWindows();
    WindowSystem::GuardFixedFrame(this);
}

TForm::~TForm() {
    DoDestroy();
    if (FClearGlobal) FClearGlobal();
}

void TForm::DesignDialog(const TDialogDesign& design) {
    SetName(design.Name);
    SetCaption(design.Caption);
    SetBorderStyle(bsDialog);
    SetPosition(poScreenCenter);
    SetColor(design.Color);
    SetClientSize(design.ClientSize.width(), design.ClientSize.height());
}

TBitBtn* TForm::PlaceOkButton(int left, int top, int width, int height) {
    auto* b = new TBitBtn(this);
    b->SetParent(this);
    b->SetBounds(left, top, width, height);
    b->SetKind(bkOK);
    return b;
}

void TForm::DoCreate() {
    Raise(OnCreate, this);
}

void TForm::DoDestroy() {
    if (FDestroyed) return;
    FDestroyed = true;
    Raise(OnDestroy, this);
}

void TForm::SetCaption(const QString& s) {
    TWinControl::SetCaption(s);
    setWindowTitle(s);
}

void TForm::SetBorderStyle(TFormBorderStyle b) {
    FBorderStyle = b;
    if (b == bsDialog) {
        // Fixed size, a title bar with only its close box.
        setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                       Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    } else {
        setWindowFlags(Qt::Window);
    }
}

void TForm::SetClientSize(int w, int h) {
    SetBounds(Left(), Top(), w, h);
    if (FPosition == poScreenCenter) CentreOnScreen();
}

void TForm::CentreOnScreen() {
    WindowSystem::CentreTopLevel(this);
}

void TForm::setVisible(bool v) {
    const bool showing = v && !isVisible();
    // A dialog belongs to the window that opens it: it stays above that window
    // and the keyboard goes back there when it closes. Shown afresh under a
    // box of its own (the box and its windows brought back on top), it keeps
    // its parent: a window that belongs to it cannot be its parent.
    if (showing && Application && Application->MainForm() != this) {
        QWidget* const opener = WindowSystem::OpeningWindow(this);
        if (!BelongsTo(opener, this)) WindowSystem::SetTransientParent(this, opener);
    }
    if (showing && FPosition == poScreenCenter) CentreOnScreen();
    // Its last picture shown first: the keyboard is handed back as the
    // window goes, with nothing in between.
    if (!v) WindowSystem::SettleBeforeHide(this);
    QWidget* const beneath = v ? nullptr : WindowSystem::TransientParent(this);
    const bool hadKeyboard = isActiveWindow() || QApplication::activeWindow() == nullptr;
    bool was = isVisible();
    // The keyboard goes back while this window still has it.
    if (!v && was && hadKeyboard) WindowSystem::HandBack(this, beneath);
    TWinControl::setVisible(v);
    if (v && !was) Raise(OnShow, this);
    if (!v && was) Raise(OnHide, this);
    // Shown again, the form is activated afresh whatever was active meanwhile.
    if (!v && g_lastActiveWindow == this) g_lastActiveWindow = nullptr;
}

void TForm::Show() {
    SetVisible(true);
    WindowSystem::Activate(this);
}

int TForm::ShowModal() {
    FModalResult = mrNone;
    setWindowModality(Qt::ApplicationModal);
    Show();
    QEventLoop loop;
    FModalLoop = &loop;
    if (FModalResult == mrNone && isVisible()) loop.exec();
    FModalLoop = nullptr;
    SetVisible(false);
    setWindowModality(Qt::NonModal);
    int r = FModalResult;
    return r;
}

void TForm::SetModalResult(int r) {
    FModalResult = r;
    if (FModalLoop && r != mrNone) FModalLoop->quit();
}

void TForm::Close() {
    TCloseAction action = caHide;
    Raise(OnClose, this, action);
    if (action == caNone) return;
    if (FModalLoop) {
        SetModalResult(FModalResult == mrNone ? mrCancel : FModalResult);
        return;
    }
    SetVisible(false);
    if (Application && Application->MainForm() == this) Application->Terminate();
}

void TForm::closeEvent(QCloseEvent* e) {
    // The window stays; Close decides whether it is hidden or the program ends.
    e->ignore();
    SafeCall([this] { Close(); });
}

void TForm::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // Enter presses the default button that can be seen and used.
        for (TBitBtn* b : findChildren<TBitBtn*>()) {
            if (b->Default() && b->isVisibleTo(this) && b->isEnabled() && isVisible()) {
                SafeCall([b] { b->Click(); });
                return;
            }
        }
    }
    TWinControl::keyPressEvent(e);
}

bool TForm::event(QEvent* e) {
    // Qt counts a dialog as active while the window it belongs to is: only the
    // window that really has the keyboard is activated.
    if (e->type() == QEvent::WindowActivate &&
        (!QGuiApplication::focusWindow() || QGuiApplication::focusWindow() == windowHandle()))
        Activated();
    return TWinControl::event(e);
}

void TForm::Activated() {
    if (g_lastActiveWindow == this) return;
    g_lastActiveWindow = this;
    SafeCall([this] { Raise(OnActivate, this); });
}

void TForm::Paint() {
    // The form's colour, then what the program paints over it; the handler
    // finds the brush in the form's colour.
    Canvas().FillRect(rect(), Color());
    Raise(OnPaint, this);
}

// ---- TScreen

int TScreen::Width() const {
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->geometry().width() : 0;
}

int TScreen::Height() const {
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->geometry().height() : 0;
}

void TScreen::SetCursorShape(TCursor index, const QCursor& cursor) {
    SetProgramCursor(index, cursor);
}

bool TScreen::CursorShape(TCursor index, QCursor& out) const {
    return ProgramCursor(index, out);
}
