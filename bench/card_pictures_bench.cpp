// What the card pictures cost a start-up: loading the 1x set, and making the
// pictures a first paint draws on screens of other pixel ratios (four faces,
// a back and the two markers).
//   build/bench/card_pictures_bench
#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include "core/formats/resource_names.h"
#include "images/card_images.h"

namespace {

using acesup::CardImageSet;

void loadOneTimesSet(benchmark::State& state)
{
    for (auto _ : state) {
        CardImageSet set;
        set.CardBackIndex = 3;
        set.LoadCardImages();
        benchmark::DoNotOptimize(set.CardFaces[0][0].bits());
    }
}
BENCHMARK(loadOneTimesSet)->Unit(benchmark::kMillisecond);

// ratio x 100 in the argument
void firstPaintPictures(benchmark::State& state)
{
    const qreal ratio = state.range(0) / 100.0;
    CardImageSet set;
    set.CardBackIndex = 3;
    set.LoadCardImages();
    for (auto _ : state) {
        CardImageSet fresh = set;  // nothing made for any ratio yet
        const QImage* drawn[] = {&*fresh.EmptyPileBitmap, &*fresh.StockBaseBitmap, &*fresh.BackBitmap,
                                 fresh.face(8, 3),        fresh.face(11, 4),         fresh.face(1, 4),
                                 fresh.face(5, 1)};
        for (const QImage* bitmap : drawn)
            benchmark::DoNotOptimize(fresh.forRatio(*bitmap, ratio).constBits());
    }
}
BENCHMARK(firstPaintPictures)->Arg(100)->Arg(150)->Arg(200)->Arg(300)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
