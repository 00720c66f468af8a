// threads_cases.h: what the threads tests share: a few hundred seeded outlines (rings with
// slopes) of every kind the generators make, the first difference between two solves, and
// running one piece of work on several threads that start together.
//
// Index
//   - The outlines
//   - Comparing two solves
//   - Running on several threads
#pragma once
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <latch>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "solver/roof_solve.h"
#include "tests/solver/outline_gen.h"

namespace threads_cases {

namespace og = outline_gen;

//----------------------------------------------------------------------------------
// The outlines
//----------------------------------------------------------------------------------
// One outline to solve: its rings, and what it is for the messages.
struct Case {
    std::string name;                                  // "random star 17 #12"
    std::vector<RoofRing> rings;                       // rings[0] the outline, then courtyards
};

// A ring of the corners with the slopes in degrees (empty: all 45).
inline RoofRing ringOf(const og::Pts &pts, const std::vector<double> &slopesDeg = {})
{
    RoofRing ring;
    for (size_t i = 0; i < pts.size(); i++) {
        double deg = slopesDeg.empty() ? 45.0 : slopesDeg[i];
        ring.push_back({pts[i], deg * M_PI / 180.0});
    }
    return ring;
}

// count seeded outlines, the same on every call: random star-shaped and convex outlines of 5
// to 40 corners, rectilinear footprints, combs, outlines with corners where they run straight
// on, and star-shaped outlines with courtyards; half of each kind with one slope, the other
// half weighted (every edge its own slope), some of the rectilinear ones with a gable.
inline std::vector<Case> outlines(int count, uint64_t seed = 20)
{
    std::mt19937_64 rng(seed);
    std::vector<Case> cases;
    for (int k = 0; static_cast<int>(cases.size()) < count; k++) {
        int n = 5 + static_cast<int>(rng() % 36);
        og::Pts pts;
        std::string kind;
        switch (k % 6) {
        case 0: kind = "random star"; pts = og::randomStar(rng, n); break;
        case 1: kind = "random convex"; pts = og::randomConvex(rng, n); break;
        case 2: kind = "rectilinear"; pts = og::randomRectilinear(rng, 1 + n / 6); break;
        case 3: kind = "comb"; pts = og::randomComb(rng, 1 + n / 8); break;
        case 4: kind = "straight-on corners"; pts = og::randomCollinear(rng, n, 16.0); break;
        default: kind = "star with courtyards"; pts = og::randomStar(rng, n); break;
        }
        if (!og::isSimple(pts)) continue;              // the generators' rare self-touching outline
        bool weighted = (k / 6) % 2 == 1;
        std::vector<double> slopes = weighted ? og::randomSlopes(rng, pts.size()) : std::vector<double>{};
        if (kind == "rectilinear" && weighted && k % 4 == 0) slopes[rng() % slopes.size()] = 90.0; // a gable
        Case c;
        c.name = kind + " " + std::to_string(pts.size()) + (weighted ? " weighted" : "") + " #" + std::to_string(k);
        c.rings.push_back(ringOf(pts, slopes));
        if (kind == "star with courtyards") {          // radii 100 to 550 round (300, 240): room for them
            for (RoofEdgeIn &e : c.rings[0]) e.start = {300 + 2.5 * (e.start.x - 300), 240 + 2.5 * (e.start.y - 240)};
            int holes = 1 + static_cast<int>(rng() % 3);
            for (int h = 0; h < holes; h++) {
                double a = 2 * M_PI * (h + 0.3) / holes; // apart from each other, well inside
                Point2 centre = {300 + 45 * std::cos(a), 240 + 45 * std::sin(a)};
                og::Pts hole;
                for (double t : og::randomAngles(rng, 3 + static_cast<int>(rng() % 5)))
                    hole.push_back({centre.x + 18 * std::cos(t), centre.y + 18 * std::sin(t)});
                c.rings.push_back(ringOf(hole, weighted ? og::randomSlopes(rng, hole.size()) : std::vector<double>{}));
            }
        }
        cases.push_back(std::move(c));
    }
    return cases;
}

//----------------------------------------------------------------------------------
// Comparing two solves
//----------------------------------------------------------------------------------
inline bool samePoint(const Point2 &a, const Point2 &b) { return a.x == b.x && a.y == b.y; }

// "" when the two results are the same to the bit (outcome, refusal, reason, every ridge's
// ends and labels, every record), else the first difference. The same rings solved twice run
// the same arithmetic, so nothing less than equality is right.
inline std::string solveDifference(const SolveResult &want, const SolveResult &got)
{
    std::ostringstream why;
    if (want.outcome != got.outcome) why << "outcome " << int(got.outcome) << ", want " << int(want.outcome);
    else if (want.refusal != got.refusal || want.refusedEdge != got.refusedEdge) why << "refusal " << int(got.refusal) << " at edge " << got.refusedEdge;
    else if (want.reason != got.reason) why << "reason \"" << got.reason << "\", want \"" << want.reason << "\"";
    else if (want.ridges.size() != got.ridges.size()) why << got.ridges.size() << " ridges, want " << want.ridges.size();
    else if (want.records.size() != got.records.size()) why << got.records.size() << " records, want " << want.records.size();
    else {
        for (size_t i = 0; i < want.ridges.size(); i++) {
            const RoofRidge &a = want.ridges[i], &b = got.ridges[i];
            if (!samePoint(a.start, b.start) || !samePoint(a.end, b.end) || a.leftEdge != b.leftEdge ||
                a.rightEdge != b.rightEdge || a.wallEdge != b.wallEdge) {
                why.precision(17);
                why << "ridge " << i << " (" << b.start.x << ", " << b.start.y << ")-(" << b.end.x << ", " << b.end.y
                    << "), want (" << a.start.x << ", " << a.start.y << ")-(" << a.end.x << ", " << a.end.y << ")";
                break;
            }
        }
        for (size_t i = 0; why.tellp() == 0 && i < want.records.size(); i++) {
            const RidgeRecord &a = want.records[i], &b = got.records[i];
            if (a.ridge != b.ridge || a.leftPlane != b.leftPlane || a.rightPlane != b.rightPlane ||
                a.startSweep != b.startSweep || a.endSweep != b.endSweep || a.atOneSweep != b.atOneSweep)
                why << "record " << i << " differs";
        }
    }
    return why.str();
}

//----------------------------------------------------------------------------------
// Running on several threads
//----------------------------------------------------------------------------------
// The build defines KALVEDO_SOLVER_KEEPS_PROCESS_STATE while solver/roof_solve.cpp is still
// the entry over the engine's process-wide state, where two solves at once are known to
// collide: a test on several threads then skips, saying why, unless KALVEDO_THREADS_ANYWAY is
// set in the environment. Without the definition it always runs.
#ifdef KALVEDO_SOLVER_KEEPS_PROCESS_STATE
#define SKIP_WHILE_THE_SOLVER_KEEPS_PROCESS_STATE()                                                 \
    do {                                                                                          \
        if (std::getenv("KALVEDO_THREADS_ANYWAY") == nullptr)                                     \
            GTEST_SKIP() << "the solver still keeps its state in the process; set KALVEDO_THREADS_ANYWAY to run"; \
    } while (false)
#else
#define SKIP_WHILE_THE_SOLVER_KEEPS_PROCESS_STATE() do {} while (false)
#endif

// work(t) on threads t = 0 .. threads - 1, all released at once (each waits until every
// thread has started), joined before the return.
inline void onThreads(int threads, const std::function<void(int)> &work)
{
    std::latch start(threads);
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; t++)
        pool.emplace_back([&, t] {
            start.arrive_and_wait();
            work(t);
        });
    for (std::thread &th : pool) th.join();
}

}  // namespace threads_cases
