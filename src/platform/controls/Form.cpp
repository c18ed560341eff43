/*
 * Implements the top-level window. The form owns its ClientAreaWidget and its controls, and
 * mirrors its colour and font into the widget's palette and font; each setter asks for a repaint.
 * When the client area paints, it calls ComposeGraphicControls, which fills the form's colour and
 * paints the registered graphic controls in registration order. Controls register and unregister
 * through the Add and Remove methods, and windowed ones are chained into a tab order. RunHandler
 * catches failures from event handlers and sends them to the failure display, or to stderr when
 * none is set.
 */
#include "platform/controls/Form.h"

#include "platform/controls/ClientAreaWidget.h"
#include "platform/controls/GraphicControl.h"
#include "platform/controls/WinControl.h"

#include <QFont>
#include <QFontDatabase>
#include <QImage>
#include <QPalette>

#include <algorithm>
#include <cstdio>

namespace {

// Where the face is missing: sans-serif faces close to it in width first,
// so that captions laid out for it still fit, then any sans-serif face.
const char* const kSansSerifStandIns[] = {"Liberation Sans", "Arial", "Nimbus Sans"};

QString FamilyFor(const TFont& font)
{
    const QString name = QString::fromStdString(font.Name);
    if (QFontDatabase::hasFamily(name))
        return name;
    for (const char* standIn : kSansSerifStandIns)
        if (QFontDatabase::hasFamily(QString::fromLatin1(standIn)))
            return QString::fromLatin1(standIn);
    return QStringLiteral("sans-serif");
}

QFont ToolkitFontFor(const TFont& font)
{
    QFont result;
    result.setFamily(FamilyFor(font));
    result.setStyleHint(QFont::SansSerif);
    // The magnitude of Height is used as the pixel size, with a minimum of 1: -13 gives 13, and 0
    // gives 1.
    result.setPixelSize(std::max(1, font.Height < 0 ? -font.Height : font.Height));
    return result;
}

QColor ToolkitColor(TColor color) { return QColor::fromRgb(OpaquePixel(color)); }

} // namespace

TForm::TForm()
    : client_(std::make_unique<ClientAreaWidget>(*this)), toolkitFont_(std::make_unique<QFont>())
{
    // The defaults are applied at once, so the widget's palette and font match color_ and font_
    // from the start.
    SetColor(color_);
    SetFont(font_);
}

TForm::~TForm()
{
    // The controls go first: the windowed ones are children of the client area.
    controls_.clear();
}

void TForm::SetBounds(int left, int top, int width, int height)
{
    // These are the outer bounds; the client area shrinks to fit once the frame is known.
    client_->SetOuterBounds(QRect(left, top, width, height));
}

void TForm::SetCaption(const std::string& caption) { client_->setWindowTitle(QString::fromStdString(caption)); }

std::string TForm::Caption() const { return client_->windowTitle().toStdString(); }

void TForm::SetColor(TColor color)
{
    color_ = color;
    QPalette palette = client_->palette();
    palette.setColor(QPalette::Window, ToolkitColor(color));
    client_->setPalette(palette);
    Invalidate();
}

void TForm::SetFont(const TFont& font)
{
    font_ = font;
    *toolkitFont_ = ToolkitFontFor(font);
    client_->setFont(*toolkitFont_);
    QPalette palette = client_->palette();
    palette.setColor(QPalette::WindowText, ToolkitColor(font.Color));
    client_->setPalette(palette);
    Invalidate();
}

const QFont& TForm::ToolkitFont() const { return *toolkitFont_; }

void TForm::DoCreate()
{
    // OnCreate is called directly, so a failure propagates to the caller and the Invalidate below
    // is skipped.
    if (OnCreate)
        OnCreate(this);
    Invalidate();
}

void TForm::DropFile(const std::string& fileName)
{
    if (OnDropFile)
        RunHandler([&] { OnDropFile(fileName); });
}

void TForm::Show() { client_->show(); }

void TForm::Close() { client_->close(); }

void TForm::Invalidate() { client_->update(); }

// grab renders the client area with its child widgets, giving an RGB32 copy.
QImage TForm::ClientImage() const { return client_->grab().toImage().convertToFormat(QImage::Format_RGB32); }

QWidget* TForm::ClientArea() const { return client_.get(); }

void TForm::ComposeGraphicControls(QImage& picture) const
{
    // The picture is reused between paints and the widget paints opaquely, so the form's colour
    // must cover it first.
    picture.fill(ToolkitColor(color_));
    for (TGraphicControl* control : graphicControls_)
        control->Paint(picture);
}

void TForm::AddGraphicControl(TGraphicControl* control) { graphicControls_.push_back(control); }

void TForm::RemoveGraphicControl(TGraphicControl* control) { std::erase(graphicControls_, control); }

void TForm::AddWinControl(TWinControl* control) { winControls_.push_back(control); }

void TForm::RemoveWinControl(TWinControl* control) { std::erase(winControls_, control); }

void TForm::UpdateTabOrder()
{
    std::vector<TWinControl*> ordered;
    // Controls with a negative TabOrder are left out of the chain.
    std::copy_if(winControls_.begin(), winControls_.end(), std::back_inserter(ordered),
                 [](const TWinControl* c) { return c->TabOrder() >= 0; });
    // A stable sort keeps creation order among controls with equal TabOrder.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const TWinControl* a, const TWinControl* b) { return a->TabOrder() < b->TabOrder(); });
    // Neighbours are linked pairwise: TabOrder values 2, 0, 1 give the chain 0 → 1 → 2.
    for (std::size_t i = 1; i < ordered.size(); ++i)
        QWidget::setTabOrder(ordered[i - 1]->Widget(), ordered[i]->Widget());
}

void TForm::SetFailureDisplay(FailureDisplay display) { failureDisplay_ = std::move(display); }

void TForm::RunHandler(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (...) {
        if (failureDisplay_) {
            failureDisplay_(std::current_exception());
            return;
        }
        // Without a failure display, the failure is only reported on stderr and then discarded.
        std::fputs("linefinder: an event handler failed\n", stderr);
    }
}
