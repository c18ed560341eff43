/*
 * Builds the window's controls in code and loads a page into Image1. Button1 counts ink per row,
 * draws that profile on Image2 and finds line bands into the LineRects table. Button2 measures the
 * horizontal extent of each found band and draws the boxes on the Image3 overlay, and Button3
 * clears the table and the overlay. The table is a raw array allocated only once a page has
 * loaded, so its users allow for null, and LineCount says how many leading entries hold bands.
 */
#include "window/Unit1.h"

#include "window/BandTable.h"
#include "window/PageLoading.h"

#include "drawing/BandDrawing.h"
#include "drawing/ProfilePanel.h"
#include "drawing/ProfilePlot.h"
#include "platform/bitmap/Canvas.h"
#include "platform/core/Exception.h"
#include "platform/core/StrToInt.h"

#include <algorithm>
#include <span>

TForm1* Form1 = nullptr;

TForm1::TForm1()
{
    SetBounds(358, 222, 780, 565);
    SetCaption("Form1");
    SetColor(clBtnFace);
    SetFont({"MS Sans Serif", -13, clWindowText});
    OnCreate = Handler(this, &TForm1::FormCreate);
    OnDropFile = [this](const std::string& fileName) { FormDropFile(fileName); };

    Image1 = Create<TImage>();
    Image1->SetBounds(0, 0, PageWidth, PageHeight);

    Image2 = Create<TImage>();
    Image2->SetBounds(ProfilePanelLeft, 0, ProfilePanelWidth, PageHeight);

    Button1 = Create<TButton>();
    Button1->SetBounds(16, 496, 75, 25);
    Button1->SetCaption("Button1");
    Button1->SetTabOrder(0);
    Button1->OnClick = Handler(this, &TForm1::Button1Click);

    Image3 = Create<TImage>();
    // Same bounds as Image1, so marks drawn here use the page's coordinates.
    Image3->SetBounds(0, 0, PageWidth, PageHeight);
    Image3->SetTransparent(true);

    Edit1 = Create<TEdit>();
    Edit1->SetBounds(232, 496, 33, 24);
    // Button1 reads this as the spacing threshold passed to FindLineBands.
    Edit1->SetText("10");
    Edit1->SetTabOrder(1);

    Label1 = Create<TLabel>();
    Label1->SetBounds(112, 496, 114, 17);
    Label1->SetCaption("Spacing Threshold");

    Button2 = Create<TButton>();
    Button2->SetBounds(296, 496, 75, 25);
    Button2->SetCaption("Button2");
    Button2->SetTabOrder(2);
    Button2->OnClick = Handler(this, &TForm1::Button2Click);

    Button3 = Create<TButton>();
    Button3->SetBounds(680, 496, 75, 25);
    Button3->SetCaption("Reset");
    Button3->SetTabOrder(3);
    Button3->OnClick = Handler(this, &TForm1::Button3Click);
}

// delete[] on null does nothing, which covers a form whose page never loaded.
TForm1::~TForm1() { delete[] LineRects; }

void TForm1::FormCreate(TObject*)
{
    window::LoadFirstPage(StartPage, *Image1->Picture()->Bitmap());
    drawing::ClearToWhite(*Image2->Canvas(), Image2->Width(), Image2->Height());
    drawing::ClearToWhite(*Image3->Canvas(), Image3->Width(), Image3->Height());
    // Allocated after the load, so a failed load leaves LineRects null; the trailing ()
    // zero-initialises every entry.
    LineRects = new TRect[MaxLines]();
}

void TForm1::FormDropFile(const std::string& fileName)
{
    // The state of a fresh start: no counts, no bands, white panels.
    std::fill(std::begin(ColCounts), std::end(ColCounts), 0);
    std::fill(std::begin(RowCounts), std::end(RowCounts), 0);
    LineCount = 0;
    if (LineRects == nullptr)
        LineRects = new TRect[MaxLines]();
    // Everything is cleared before loading, so if the load throws, the form already shows a fresh
    // start with an empty bitmap.
    std::fill_n(LineRects, MaxLines, TRect{});
    drawing::ClearToWhite(*Image2->Canvas(), Image2->Width(), Image2->Height());
    drawing::ClearToWhite(*Image3->Canvas(), Image3->Width(), Image3->Height());
    Invalidate();
    window::LoadFirstPage(fileName, *Image1->Picture()->Bitmap());
}

linefinder::InkView TForm1::PagePlane()
{
    return linefinder::AnalysisBytes(Image1->Picture()->Bitmap()->Decoded(), PageWidth, PageHeight, ink_);
}

void TForm1::Button1Click(TObject*)
{
    const linefinder::InkView page = PagePlane();
    // CountRowInk fills RowCounts and returns the maximum that the profile drawing takes.
    const int maximum = linefinder::CountRowInk(page, RowCounts, PageWidth);
    drawing::DrawRowProfile(*Image2->Canvas(), RowCounts, maximum, Image2->Width());
    const int Threshold = StrToInt(Edit1->Text());
    // With no table, the span is empty, so FindLineBands receives an empty list of bands.
    const std::span<TRect> table(LineRects, LineRects != nullptr ? MaxLines : 0);
    std::vector<linefinder::Band> bands = BandsOf(table);
    const linefinder::BandScan scan = linefinder::FindLineBands(RowCounts, Threshold, bands);
    StoreBands(bands, table);
    // Only the first lineCount entries hold bands; Button2 measures just these.
    LineCount = scan.lineCount;
    const std::span<const linefinder::Box> found(bands.data(), static_cast<std::size_t>(LineCount));
    drawing::DrawBandMarks(*Image3->Canvas(), found, Image3->Width());
    // Thrown only after the bands are stored and drawn, so the kept lines stay usable while the
    // message is shown.
    if (scan.dropped)
        throw Exception(ErrorKind::TooLarge, DroppedLinesMessage);
}

void TForm1::Button3Click(TObject*)
{
    // With no table (the page did not load) there is nothing to zero; the
    // overlay is cleared all the same.
    if (LineRects != nullptr)
        std::fill_n(LineRects, MaxLines, TRect{});
    drawing::ClearToWhite(*Image3->Canvas(), Image3->Width(), Image3->Height());
}

void TForm1::Button2Click(TObject*)
{
    // Before Button1 runs, LineCount is 0, so nothing is measured.
    const std::span<TRect> table(LineRects, static_cast<std::size_t>(LineCount));
    const linefinder::InkView page = PagePlane();
    std::vector<linefinder::Band> bands = BandsOf(table);
    // What was measured before a failure stays in the table.
    try {
        linefinder::FindBandExtents(page, ColCounts, bands);
    } catch (...) {
        StoreBands(bands, table);
        throw;
    }
    StoreBands(bands, table);
    // The overlay is cleared only after success, so Button1's marks remain if measuring fails.
    drawing::ClearToWhite(*Image3->Canvas(), Image3->Width(), Image3->Height());
    drawing::DrawBandBoxes(*Image3->Canvas(), bands);
}
