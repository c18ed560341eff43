/*
 * Implements the single application object, reached through the global Application pointer.
 * Initialize starts a QApplication. Run shows the first form and enters the event loop. Finalize
 * frees the forms before the toolkit, and the destructor calls it again. Every failure is reduced
 * to a message and passed as a FailureNotice to presenter_. By default presenter_ is
 * ShowFailureBox, which opens a modal box, or writes to stderr when the toolkit is not running.
 */
#include "platform/controls/Application.h"

#include "platform/controls/FailureText.h"
#include "platform/core/Exception.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdio>
#include <cstdlib>

namespace {

bool EnvironmentSet(const char* name)
{
    const char* value = std::getenv(name);
    // An empty value counts as unset.
    return value != nullptr && *value != '\0';
}

void ShowFailureBox(const FailureNotice& notice)
{
    if (QApplication::instance() == nullptr) { // the toolkit never started
        std::fprintf(stderr, "%s: %s\n", notice.caption.c_str(), notice.text.c_str());
        return;
    }
    QMessageBox box(QMessageBox::Critical, QString::fromStdString(notice.caption),
                    QString::fromStdString(notice.text), QMessageBox::Ok);
    // Plain text keeps markup-like characters in a message from being interpreted.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

std::string MessageOf(std::exception_ptr failure)
{
    try {
        // The exception is rethrown only to pick a message by its type.
        std::rethrow_exception(failure);
    } catch (const Exception& e) {
        return e.Message();
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        // An unknown exception yields an empty message, and FailureText leaves it empty.
        return {};
    }
}

TApplication instance;

} // namespace

TApplication* Application = &instance;

TApplication::TApplication() : presenter_(ShowFailureBox) {}

TApplication::~TApplication() { Finalize(); }

bool TApplication::DisplayAvailable()
{
    return EnvironmentSet("DISPLAY") || EnvironmentSet("WAYLAND_DISPLAY") || EnvironmentSet("QT_QPA_PLATFORM");
}

void TApplication::Initialize(int argc, char* argv[])
{
    // The name is kept in a member because QApplication requires argc and argv to stay valid for
    // its lifetime; argv_ ends with a null pointer.
    executable_ = argc > 0 && argv[0] != nullptr ? argv[0] : "";
    argv_ = {executable_.data(), nullptr};
    argc_ = 1;
    // The layout is in device pixels whatever the screen's resolution.
    if (!EnvironmentSet("QT_ENABLE_HIGHDPI_SCALING"))
        qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    toolkit_ = std::make_unique<QApplication>(argc_, argv_.data());
    // The title comes from the executable's path as Qt resolves it, not from argv[0].
    title_ = ApplicationTitle(QCoreApplication::applicationFilePath().toStdString());
}

void TApplication::Run()
{
    if (forms_.empty())
        return;
    // Only the first form created is shown.
    forms_.front()->Show();
    QApplication::exec();
}

void TApplication::ReleaseForms() { forms_.clear(); }

void TApplication::Finalize()
{
    // Forms go before the toolkit because their widgets are Qt objects; calling Finalize a second
    // time does nothing more.
    ReleaseForms();
    toolkit_.reset();
}

void TApplication::Guarded(const std::function<void()>& action)
{
    try {
        action();
    } catch (...) {
        ShowException(std::current_exception());
    }
}

void TApplication::ShowException(std::exception_ptr failure)
{
    presenter_({title_, FailureText(MessageOf(failure))});
}

void TApplication::SetFailurePresenter(FailurePresenter presenter) { presenter_ = std::move(presenter); }
