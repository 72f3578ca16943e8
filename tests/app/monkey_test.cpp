// For a long run, set LUMIVANE_MONKEY_SEED, LUMIVANE_MONKEY_EVENTS and LUMIVANE_TEST_SECONDS.
#include "tests/app/monkey.h"

namespace {

constexpr int kEventsPerRound = 500;

// What may outlive the documents: the renderer's buffers, the guide paths and the last picture chosen.
constexpr int kKeptHandles = 8;
constexpr int kKeptBlocks = 16;
// The system's font and glyph caches fill up too.
constexpr size_t kKeptHeapBytes = 24 << 20;

void SaveChequeredPicture(const std::string& name)
{
    Picture picture{48, 32};
    for (int i = 0; i < picture.width * picture.height; ++i)
        picture.pixels.push_back(i / 8 % 2 ? RGB(250, 200, 40) : RGB(20, 60, i % 256));
    SavePicture(picture, name);
}

void ExpectNoGrowth(const Usage& now, const Usage& start)
{
    EXPECT_TRUE(now.heapsIntact);
    EXPECT_LE(now.handles, start.handles + kKeptHandles);
    EXPECT_LE(now.blocks, start.blocks + kKeptBlocks);
    EXPECT_LE(now.heapBytes, start.heapBytes + kKeptHeapBytes);
}

} // namespace

TEST(Monkey, CannotBreakTheProgram)
{
    const int seed = Setting("LUMIVANE_MONKEY_SEED", 1), events = Setting("LUMIVANE_MONKEY_EVENTS", 1000);
    SaveChequeredPicture("given.bmp");
    Program app;
    Monkey monkey{app, static_cast<unsigned>(seed)};
    monkey.TidyUp();
    const Usage start = app.ReadUsage();

    try {
        while (monkey.Events() < events && !HasFailure()) {
            for (const int end = monkey.Events() + kEventsPerRound; monkey.Events() < end;)
                monkey.Act();
            monkey.TidyUp();
            const Usage now = app.ReadUsage();
            std::printf("seed %d, %d events: %d handles, %d blocks, %zu KB\n", seed, monkey.Events(),
                        now.handles, now.blocks, now.heapBytes >> 10);
            std::fflush(stdout);
            ExpectNoGrowth(now, start);
        }
    } catch (const std::exception& error) {
        ADD_FAILURE() << error.what() << "\nSeed " << seed << ", last events:\n" << monkey.LastEvents();
    }
    std::printf("%s\n", monkey.Tally().c_str());
}
