#pragma once

#include "support/TestPage.h"

#include "drawing/ProfilePanel.h"
#include "platform/controls/Application.h"
#include "window/Unit1.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// Band 0: rows 20..29 over columns 100..419, 320 ink pixels each (the
// maximum). Band 1: row 60 with half the maximum and row 61 with a quarter.
inline TestPage TwoBands()
{
    TestPage page;
    page.Ink(100, 420, 20, 30).Ink(200, 360, 60, 61).Ink(200, 280, 61, 62);
    return page;
}

// Every failure the application has shown since the test began.
std::vector<FailureNotice>& ShownFailures();

// Runs each test in a folder of its own, where the window looks for
// testing.bmp, and gives access to the window and to what it shows.
class FormTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void WritePage(const TestPage& page) const;
    void WriteFileBytes(const std::string& bytes) const;
    // Creates the window as the program does, running its creation step.
    TForm1& StartWindow();

    // The client area as painted now; colours as 0xRRGGBB.
    QImage Client() const;
    static TColor At(const QImage& client, int x, int y);

    // The one failure shown since the last call, or a test failure.
    FailureNotice TakeOnlyFailure();

    TForm1* form = nullptr;

private:
    std::filesystem::path folder_;
    std::filesystem::path previous_;
};

// Colours of the composed client area.
constexpr TColor kPageInk = 0x000000;
constexpr TColor kPagePaper = 0xFFFFFF;
