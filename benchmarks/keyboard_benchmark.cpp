// Key presses a keyboard player needs for a whole Pick Provinces game: thirteen answers plus the
// arrow presses the direction rule needs to go from one asked province to the next, along the
// shortest path of arrows, starting where the board puts the focus (the first name button's
// province). Reported as the median (and worst) over many random orders of the thirteen.
#include "bench_map.h"
#include "game/board_rules.h"
#include "platform/direction_rule.h"

#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>
#include <numeric>
#include <queue>
#include <random>
#include <vector>

namespace
{
using Distances = std::vector<std::vector<int>>;

// Arrow presses from every province to every other, by breadth-first search over the rule.
Distances arrowDistances(const std::vector<QPoint> &points)
{
    const int count = static_cast<int>(points.size());
    Distances distance(points.size(), std::vector<int>(points.size(), -1));
    for (int start = 0; start < count; ++start) {
        std::queue<int> next;
        next.push(start);
        distance[start][start] = 0;
        while (!next.empty()) {
            const int at = next.front();
            next.pop();
            for (Direction d :
                 {Direction::Left, Direction::Right, Direction::Up, Direction::Down}) {
                const int to = nextInDirection(points, at, d);
                if (to >= 0 && distance[start][to] < 0) {
                    distance[start][to] = distance[start][at] + 1;
                    next.push(to);
                }
            }
        }
    }
    return distance;
}

void BM_KeyPressesPerPickProvincesGame(benchmark::State &run)
{
    GameState state;
    useMap(state, benchMap());
    const Distances distance = arrowDistances(provinceFocusPoints(benchMap()));
    const int start = buttonForSlot(state, 0);
    std::mt19937 chance(20261213);
    std::vector<int> order(static_cast<std::size_t>(benchMap().itemCount()));
    std::iota(order.begin(), order.end(), 0);
    std::vector<int> presses;
    for (auto _ : run) {
        presses.clear();
        for (int game = 0; game < 100000; ++game) {
            std::shuffle(order.begin(), order.end(), chance);
            int at = start;
            int count = 0;
            for (int asked : order) {
                count += distance[at][asked] + 1; // the arrows, then Return
                at = asked;
            }
            presses.push_back(count);
        }
        benchmark::DoNotOptimize(presses.data());
    }
    std::sort(presses.begin(), presses.end());
    run.counters["median_presses"] = presses[presses.size() / 2];
    run.counters["worst_presses"] = presses.back();
    run.counters["best_presses"] = presses.front();
    int longest = 0;
    for (const auto &row : distance)
        longest = std::max(longest, *std::max_element(row.begin(), row.end()));
    run.counters["longest_path"] = longest;
}
BENCHMARK(BM_KeyPressesPerPickProvincesGame)->Iterations(1)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
