// Runs the window tests in this process on Qt's offscreen platform, with the
// application's failures captured instead of shown in a box.
#include "FormFixture.h"

#include "platform/controls/Application.h"

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    Application->Initialize(argc, argv);
    Application->SetFailurePresenter([](const FailureNotice& notice) { ShownFailures().push_back(notice); });
    const int result = RUN_ALL_TESTS();
    Application->Finalize();
    return result;
}
