/*
 * Gives each window test its own temporary folder as the working folder, plus a record of shown
 * failures. SetUp clears the record and enters the folder. TearDown releases the forms, returns to
 * the previous folder and deletes the temporary one. The page helpers write testing.bmp into that
 * folder.
 */
#include "FormFixture.h"

#include <fstream>
#include <random>

std::vector<FailureNotice>& ShownFailures()
{
    static std::vector<FailureNotice> shown;
    return shown;
}

void FormTest::SetUp()
{
    ShownFailures().clear();
    previous_ = std::filesystem::current_path();
    std::random_device seed;
    folder_ = std::filesystem::temp_directory_path() /
              ("linefinder-window-" + std::to_string(seed()) + "-" + std::to_string(seed()));
    std::filesystem::create_directories(folder_);
    std::filesystem::current_path(folder_);
}

void FormTest::TearDown()
{
    Application->ReleaseForms();
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(folder_);
}

void FormTest::WritePage(const TestPage& page) const { page.Save((folder_ / "testing.bmp").string()); }

void FormTest::WriteFileBytes(const std::string& bytes) const
{
    std::ofstream(folder_ / "testing.bmp", std::ios::binary) << bytes;
}

TForm1& FormTest::StartWindow()
{
    Application->CreateForm(form);
    return *form;
}

QImage FormTest::Client() const { return form->ClientImage(); }

TColor FormTest::At(const QImage& client, int x, int y) { return PixelColor(client.pixel(x, y)); }

FailureNotice FormTest::TakeOnlyFailure()
{
    auto& shown = ShownFailures();
    EXPECT_EQ(shown.size(), 1u);
    // EXPECT lets the test go on. With no failure it returns an empty notice, with several it
    // returns the latest, and the record is cleared either way.
    FailureNotice notice = shown.empty() ? FailureNotice{} : shown.back();
    shown.clear();
    return notice;
}
