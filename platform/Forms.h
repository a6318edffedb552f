#pragma once
// The application object: forms created in order, the message loop, the
// default error handler, help and hint settings.
#include <QString>
#include <exception>

#include "platform/Classes.h"

class QApplication;
class TForm;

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
        if (!mainForm_) mainForm_ = ref;
    }
    // Shows the main form and runs the message loop until Terminate or the main form closes.
    void Run();
    // Lets the loop deliver every pending message, then returns.
    void ProcessMessages();
    // Asks the loop to end once the running handler has returned.
    void Terminate();
    bool Terminated() const { return terminated_; }
    TForm* MainForm() const { return mainForm_; }

    // The default error handler: shows the error's text in a message box.
    void HandleException(const std::exception& e);
    void ShowException(const QString& text);

    const QString& Title() const { return title_; }
    void SetTitle(const QString& t) { title_ = t; }

    const QString& HelpFile() const { return helpFile_; }
    void SetHelpFile(const QString& f) { helpFile_ = f; }
    // Opens the help file; HELP_CONTENTS shows its contents page. Returns false
    // when the viewer could not show it (it has told the player why).
    bool HelpCommand(int command, int data);

private:
    TForm* mainForm_ = nullptr;
    bool terminated_ = false;
    bool showingError_ = false;
    QString title_ = "Lexidor";
    QString helpFile_;
};

extern TApplication* Application;

// Creates the Qt application and the global Application object.
void InitApplication(int& argc, char** argv);
