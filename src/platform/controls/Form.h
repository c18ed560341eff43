#pragma once

#include "platform/controls/Object.h"
#include "platform/graphics/Colors.h"

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class ClientAreaWidget;
class QFont;
class QImage;
class QWidget;
class TControl;
class TGraphicControl;
class TWinControl;

// The font of a form and its controls. A negative height is the height of
// the characters in pixels; a face that is missing is replaced by a
// sans-serif one of that height.
struct TFont {
    std::string Name = "MS Sans Serif";
    int Height = -13;
    TColor Color = clWindowText;
};

// Shows a failure that left an event handler.
using FailureDisplay = std::function<void(std::exception_ptr)>;

// A top-level window. It owns its controls and its client area, where the
// graphic controls are composed in their order of creation with the
// windowed controls above them. The toolkit widgets of the windowed controls
// belong to the client area (Qt's parent tree), the controls to the form.
class TForm : public TObject {
public:
    TForm();
    ~TForm() override;
    TForm(const TForm&) = delete;
    TForm& operator=(const TForm&) = delete;

    // Places the window's outer frame on the screen. Where the window system
    // draws no frame, the client area takes the whole size.
    void SetBounds(int left, int top, int width, int height);
    void SetCaption(const std::string& caption);
    std::string Caption() const;
    void SetColor(TColor color);
    TColor Color() const { return color_; }
    void SetFont(const TFont& font);
    const TFont& Font() const { return font_; }
    const QFont& ToolkitFont() const;

    // The creation step, run once the form and its controls exist.
    TNotifyEvent OnCreate;
    void DoCreate();

    // A page file dropped on the window: its local path. DropFile runs the
    // handler as the controls' handlers run, showing its failure.
    std::function<void(const std::string&)> OnDropFile;
    void DropFile(const std::string& fileName);

    void Show();
    void Close();

    // Asks for the client area to be painted again.
    void Invalidate();

    // The client area as it would be painted now, windowed controls included.
    QImage ClientImage() const;
    QWidget* ClientArea() const;

    // Where the failures of the controls' event handlers are shown (the
    // application gives its own to every form it creates); without one they
    // are written to stderr.
    void SetFailureDisplay(FailureDisplay display);

protected:
    // Creates a control owned by the form.
    template <typename Control>
    Control* Create()
    {
        auto control = std::make_unique<Control>(*this);
        Control* created = control.get();
        controls_.push_back(std::move(control));
        return created;
    }

private:
    // The controls layer's own side of the form.
    friend class ClientAreaWidget;
    friend class TControl;
    friend class TGraphicControl;
    friend class TWinControl;

    // Paints the graphic controls over the form's colour (used by the
    // client area when it paints).
    void ComposeGraphicControls(QImage& picture) const;

    // Called by the controls as they come and go.
    void AddGraphicControl(TGraphicControl* control);
    void RemoveGraphicControl(TGraphicControl* control);
    void AddWinControl(TWinControl* control);
    void RemoveWinControl(TWinControl* control);
    void UpdateTabOrder();

    // Runs an event handler, showing any failure that leaves it.
    void RunHandler(const std::function<void()>& handler);

    std::unique_ptr<ClientAreaWidget> client_;
    FailureDisplay failureDisplay_;
    std::unique_ptr<QFont> toolkitFont_;
    TColor color_ = clBtnFace;
    TFont font_;
    std::vector<TGraphicControl*> graphicControls_;
    std::vector<TWinControl*> winControls_;
    std::vector<std::unique_ptr<TControl>> controls_;
};
