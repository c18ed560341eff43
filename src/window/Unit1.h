#pragma once

#include "analysis/PageGeometry.h"
#include "platform/controls/Button.h"
#include "platform/controls/Edit.h"
#include "platform/controls/Form.h"
#include "platform/controls/Image.h"
#include "platform/controls/Label.h"
#include "platform/graphics/Rect.h"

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

public: // Analysis state, passed from one command to the next
    int ColCounts[PageWidth] = {};
    int RowCounts[PageHeight] = {};
    TRect* LineRects = nullptr;
    int LineCount = 0;

    TForm1();
    ~TForm1() override;
};

extern TForm1* Form1;
