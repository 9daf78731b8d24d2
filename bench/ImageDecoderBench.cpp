// What a picture costs the decode thread: the scan bomb (a progressive JPEG of 838,000 empty scans, 8 MB) against
// scans within the limit, the costliest file within it, the largest real pictures a web answer can bring (about 8 MB)
// with the JPEG pre-pass on its own, and how soon a cancelled decode returns. Times are the decoding thread's.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <random>
#include <string>
#include <thread>

#include "engine/shared/ImageDecoder.h"
#include "engine/shared/JpegPrecheck.h"
#include "tests/engine/TestImages.h"

namespace pr {
namespace {

using test::TestImages;

// The test picture at 4096 x 4096 with noise of up to AMPLITUDE on every byte, as a baseline JPEG of quality 90:
// amplitude 48 makes a file of about 7 MB.
std::string noisyBaselineJpeg(int amplitude) {
    std::mt19937 gen(5);
    TestImages::Pixels px = TestImages::picture(4096, 4096, 3);
    for (auto& b : px) {
        const int v = b + static_cast<int>(gen() % static_cast<unsigned>(2 * amplitude + 1)) - amplitude;
        b = static_cast<std::uint8_t>(std::clamp(v, 0, 255));
    }
    std::string out;
    stbi_write_jpg_to_func(
        [](void* context, void* data, int size) {
            static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
        },
        &out, 4096, 4096, 3, px.data(), 90);
    return out;
}

void decodeEach(benchmark::State& state, const std::string& bytes, bool decodes) {
    for (auto _ : state) {
        DecodedImage img;
        std::string error;
        if (ImageDecoder::decode(bytes, img, error) != decodes)
            return state.SkipWithError((decodes ? error : "decoded").c_str());
        benchmark::DoNotOptimize(img.rgba.data());
    }
    state.counters["file_bytes"] = static_cast<double>(bytes.size());
}

// Scans up to the limit decode (their difference is the cost of one empty scan: the old decoder paid it 838,000
// times for the bomb); one more is refused, and so is the bomb itself.
void BM_DecodeEmptyScans(benchmark::State& state) {
    const auto scans = static_cast<int>(state.range(0));
    decodeEach(state, TestImages::progressiveBomb(scans), scans <= JpegPrecheck::kMaxScans);
    state.counters["scans"] = scans;
}
BENCHMARK(BM_DecodeEmptyScans)
    ->Arg(2)
    ->Arg(JpegPrecheck::kMaxScans)
    ->Arg(JpegPrecheck::kMaxScans + 1)
    ->Arg(838000)
    ->Unit(benchmark::kMillisecond);

// The costliest file within the scan limit found so far: 62 refinement scans reading a bit for each of 16 million
// values. It must stay well under the budget.
void BM_DecodeRefinementBomb(benchmark::State& state) {
    decodeEach(state, TestImages::refinementBomb(JpegPrecheck::kMaxScans), true);
}
BENCHMARK(BM_DecodeRefinementBomb)->Iterations(5)->Unit(benchmark::kMillisecond);

// The largest real pictures: 4096 x 4096 in about 7 to 8 MB, baseline and progressive (ten scans, successive
// approximation). The budget is set from these.
void BM_DecodeLargestBaselineJpeg(benchmark::State& state) {
    decodeEach(state, noisyBaselineJpeg(48), true);
}
BENCHMARK(BM_DecodeLargestBaselineJpeg)->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_DecodeLargestProgressiveJpeg(benchmark::State& state) {
    decodeEach(state, TestImages::progressiveJpeg(4096, 4096, 4), true);
}
BENCHMARK(BM_DecodeLargestProgressiveJpeg)->Iterations(5)->Unit(benchmark::kMillisecond);

// The pre-pass alone on the same pictures: its share of the decode.
void BM_JpegPrecheck(benchmark::State& state) {
    const std::string bytes = state.range(0) ? TestImages::progressiveJpeg(4096, 4096, 4) : noisyBaselineJpeg(48);
    for (auto _ : state) {
        const std::string why = JpegPrecheck::refusal(bytes, [] {});
        if (!why.empty()) return state.SkipWithError(why.c_str());
    }
    state.counters["file_bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_JpegPrecheck)->ArgName("progressive")->Arg(0)->Arg(1)->Iterations(5)->Unit(benchmark::kMillisecond);

// From setting the flag to the decode returning, for a decode running on another thread cancelled after DELAY ms.
// The JPEG is the refinement bomb (a second of work): cancelled in the pre-pass (0, 20) or inside stb_image (400).
// The PNG (4096 x 4096, 30 ms of work) is read at once and inflated without a read between: cancelled while
// inflating (2, 10), it stops at the next allocation.
void BM_CancelLatency(benchmark::State& state) {
    const bool png = state.range(1) != 0;
    const std::string bytes =
        png ? TestImages::png(4096, 4096, 4) : TestImages::refinementBomb(JpegPrecheck::kMaxScans);
    for (auto _ : state) {
        std::atomic<bool> cancel{false};
        std::string error;
        std::thread decoder([&] {
            DecodedImage img;
            ImageDecoder::decode(bytes, img, error, &cancel);
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(state.range(0)));
        const auto asked = std::chrono::steady_clock::now();
        cancel = true;
        decoder.join();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - asked).count());
        if (error != "image refused: decoding cancelled")
            return state.SkipWithError(("not cancelled: " + error).c_str());
    }
}
BENCHMARK(BM_CancelLatency)
    ->ArgNames({"delay_ms", "png"})
    ->Args({0, 0})
    ->Args({20, 0})
    ->Args({400, 0})
    ->Args({2, 1})
    ->Args({10, 1})
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pr
