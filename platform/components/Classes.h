#pragma once
// Components and ownership: every component may own others and frees them
// when it is destroyed; the application owns the forms.
#include <QString>
#include <exception>
#include <functional>
#include <vector>

class TObject {
  public:
    virtual ~TObject() = default;
};

using TNotifyEvent = std::function<void(TObject* Sender)>;

// Runs a callback of game code. An exception that escapes it goes to the
// error handler and the caller carries on.
void SafeCall(const std::function<void()>& f);

// Shows the text of an error that escaped game code; returns false when there
// is no one to show it to. The application sets its default error handler
// here; without one (or when it says no) the text goes to standard error.
using TErrorHandler = bool (*)(const QString& text);
void SetErrorHandler(TErrorHandler handler);
// The error's own text: the program's French message, or what the library said.
QString ErrorText(const std::exception& e);

// Raises an event when one is assigned; an unassigned event is skipped.
template <typename Event, typename... Args> void Raise(const Event& e, Args&&... args) {
    if (e) SafeCall([&] { e(std::forward<Args>(args)...); });
}

class TComponent : public TObject {
  public:
    explicit TComponent(TComponent* AOwner);
    ~TComponent() override;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    TComponent* Owner() const { return FOwner; }
    const QString& Name() const { return FName; }
    void SetName(const QString& n) { FName = n; }
    // A number free for the designer's use; the component never reads it.
    int Tag() const { return FTag; }

    int ComponentCount() const { return static_cast<int>(FComponents.size()); }
    TComponent* Components(int i) const { return FComponents.at(static_cast<size_t>(i)); }
    TComponent* FindComponent(const QString& name) const;

    // Called once the design values have all been applied.
    virtual void Loaded() {}

  protected:
    // The owner of a component being destroyed forgets it before it is gone.
    void RemoveFromOwner();

  private:
    void InsertComponent(TComponent* c) { FComponents.push_back(c); }
    void RemoveComponent(TComponent* c);

    TComponent* FOwner = nullptr;
    QString FName;
    int FTag = 0;
    std::vector<TComponent*> FComponents;
};
