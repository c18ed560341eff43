// The window's creation step and command handlers on the sample page, on
// Qt's offscreen platform, each against one 16 ms frame measured in the same
// run; and the client area's repaint that follows each of them.
#include "platform/controls/Application.h"
#include "support/RatioReport.h"
#include "support/SamplePage.h"
#include "window/Unit1.h"

#include <benchmark/benchmark.h>

#include <QImage>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace {

int failures = 0;

void BM_OneFrame16ms(benchmark::State& state)
{
    for (auto _ : state)
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
}

void BM_FormCreate(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto form = std::make_unique<TForm1>();
        state.ResumeTiming();
        form->FormCreate(form.get());
        state.PauseTiming();
        form.reset();
        state.ResumeTiming();
    }
}

void BM_Button1Click(benchmark::State& state)
{
    for (auto _ : state)
        Form1->Button1Click(Form1->Button1);
}

void BM_Button2Click(benchmark::State& state)
{
    Form1->Button1Click(Form1->Button1);
    for (auto _ : state)
        Form1->Button2Click(Form1->Button2);
}

void BM_Button3Click(benchmark::State& state)
{
    for (auto _ : state)
        Form1->Button3Click(Form1->Button3);
}

// Composing the views and the controls into the client area's picture.
void BM_RepaintClientArea(benchmark::State& state)
{
    Form1->Button1Click(Form1->Button1);
    for (auto _ : state)
        benchmark::DoNotOptimize(Form1->ClientImage());
}

BENCHMARK(BM_OneFrame16ms)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FormCreate)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Button1Click)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Button2Click)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Button3Click)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RepaintClientArea)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // The window reads testing.bmp from its current folder.
    std::filesystem::current_path(std::filesystem::path(bench::SamplePagePath()).parent_path());
    Application->Initialize(argc, argv);
    Application->SetFailurePresenter([](const FailureNotice& notice) {
        std::fprintf(stderr, "failure: %s\n", notice.text.c_str());
        ++failures;
    });
    Application->CreateForm(Form1);
    const int status = bench::RunWithRatios(argc, argv,
                                            {
                                                // Runs once, before the window shows; most
                                                // of it is the first touch of the page's and
                                                // the two surfaces' new memory.
                                                {"BM_FormCreate/real_time", "BM_OneFrame16ms/real_time", 1.0},
                                                {"BM_Button1Click/real_time", "BM_OneFrame16ms/real_time", 0.25},
                                                {"BM_Button2Click/real_time", "BM_OneFrame16ms/real_time", 0.25},
                                                {"BM_Button3Click/real_time", "BM_OneFrame16ms/real_time", 0.25},
                                                {"BM_RepaintClientArea/real_time", "BM_OneFrame16ms/real_time", 0.25},
                                            });
    Application->Finalize();
    return failures == 0 ? status : 1;
}
