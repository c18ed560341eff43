#pragma once

#include "analysis/geometry/PageGeometry.h"
#include "linefinder/Steps.h"
#include "platform/controls/Button.h"
#include "platform/controls/Edit.h"
#include "platform/controls/Form.h"
#include "platform/controls/Image.h"
#include "platform/controls/Label.h"
#include "platform/graphics/Rect.h"

#include <cstdint>
#include <string>
#include <vector>

// The main window: the page view with the overlay over it, the row profile
// panel beside it, the spacing threshold and the three commands.
class TForm1 : public TForm {
public: // Controls and handlers
    TImage* Image1;
    TImage* Image2;
    TButton* Button1;
    TImage* Image3;
    TEdit* Edit1;
    TLabel* Label1;
    TButton* Button2;
    TButton* Button3;
    void FormCreate(TObject* Sender);
    void Button1Click(TObject* Sender);
    void Button3Click(TObject* Sender);
    void Button2Click(TObject* Sender);
    void FormDropFile(const std::string& fileName);

    // The page opened at start: `linefinder PAGE` sets it.
    static inline std::string StartPage = "testing.bmp";

public: // Analysis state, passed from one command to the next
    int ColCounts[PageWidth] = {};
    int RowCounts[PageHeight] = {};
    TRect* LineRects = nullptr;
    int LineCount = 0;

    TForm1();
    ~TForm1() override;

private:
    // The analysis bytes the buttons read: the page's own, or for a page
    // without a pure background (auto's rule on the analysed region) the
    // binarised, despeckled bytes of the region.
    linefinder::InkView PagePlane();

    std::vector<std::uint8_t> ink_; // the analysis bytes when they are not the page's own
};

extern TForm1* Form1;
