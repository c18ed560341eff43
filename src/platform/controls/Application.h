#pragma once

#include "platform/controls/Form.h"

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QApplication;

// What a failure shows the user: a modal box with the error icon and one OK
// button, this caption and this text.
struct FailureNotice {
    std::string caption;
    std::string text;
};

// The application object: starts the toolkit, creates and owns the forms,
// runs the event loop, and shows every failure that leaves a creation step
// or an event handler.
class TApplication {
public:
    TApplication();
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    // Whether the toolkit can be started here: a display (DISPLAY or
    // WAYLAND_DISPLAY) or an explicitly chosen Qt platform (QT_QPA_PLATFORM).
    static bool DisplayAvailable();

    // Starts the toolkit. The program's arguments are not passed on: only
    // the executable's name is used, for the title.
    void Initialize(int argc, char* argv[]);

    // Creates a form, sets `reference` to it and runs its creation step,
    // showing a failure there as usual. The first form created is the main
    // form.
    template <typename FormClass>
    void CreateForm(FormClass*& reference)
    {
        auto form = std::make_unique<FormClass>();
        form->SetFailureDisplay([this](std::exception_ptr failure) { ShowException(failure); });
        reference = form.get();
        forms_.push_back(std::move(form));
        Guarded([&] { reference->DoCreate(); });
    }

    // Shows the main form and delivers events until it is closed.
    void Run();

    // Frees every form.
    void ReleaseForms();

    // Frees the forms and the toolkit.
    void Finalize();

    // Runs `action`, showing any failure that leaves it.
    void Guarded(const std::function<void()>& action);

    // Shows a failure: Exception's message, another std::exception's what(),
    // anything else with an empty text.
    void ShowException(std::exception_ptr failure);

    // Where failures go; the default shows a real message box. Tests install
    // their own to see what would be shown.
    using FailurePresenter = std::function<void(const FailureNotice&)>;
    void SetFailurePresenter(FailurePresenter presenter);

private:
    int argc_ = 1;
    std::vector<char*> argv_;
    std::string executable_;
    std::string title_;
    std::unique_ptr<QApplication> toolkit_;
    std::vector<std::unique_ptr<TForm>> forms_;
    FailurePresenter presenter_;
};

extern TApplication* Application;
