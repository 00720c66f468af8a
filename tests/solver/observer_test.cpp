// observer_test.cpp: what a solve tells its observer. Every point it reports is in the
// caller's frame (here an outline far from the origin); the debug display gets each level's
// wavefront, its event point and the colour of its kind (12 for a split, 13 otherwise); the
// depth counts the levels; Esc at an input pass or in a debug pause abandons the solve with
// the ridges so far; a solve without an observer is silent.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "engine_harness.h"
#include "tests/solver/outline_gen.h"

namespace og = outline_gen;

namespace {

// What the observer saw.
struct Seen {
    og::Box box;                                       // the outline's box, in the caller's frame
    int passes, escAtPass;                             // input passes so far; the one that answers Esc (0: none)
    int added, moved, shown, done;                     // calls of each kind
    int splitLevels, edgeLevels;                       // levels shown in colour 12 and 13
    int lastDepth;                                     // the depth of the last levelDone
    bool escInPause;                                   // the first debug pause answers Esc
    bool outside;                                      // a point outside the box was reported
};

void check(Seen &s, const Point2 &p)
{
    double tol = 1e-9 * (s.box.maxX - s.box.minX);
    if (p.x < s.box.minX - tol || p.x > s.box.maxX + tol || p.y < s.box.minY - tol || p.y > s.box.maxY + tol) s.outside = true;
}

bool pass(void *c)
{
    Seen &s = *static_cast<Seen *>(c);
    return ++s.passes == s.escAtPass;
}
void added(void *c, const RoofRidge &r)
{
    Seen &s = *static_cast<Seen *>(c);
    s.added++;
    check(s, r.start);
    check(s, r.end);
}
void moved(void *c, const RoofRidge &r, const Point2 &oldEnd)
{
    Seen &s = *static_cast<Seen *>(c);
    s.moved++;
    check(s, r.start);
    check(s, r.end);
    check(s, oldEnd);
}
bool shown(void *c, const LineSeg *w, int32_t count, uint8_t colour, const Point2 *at, bool wait)
{
    Seen &s = *static_cast<Seen *>(c);
    s.shown++;
    EXPECT_TRUE(wait);
    EXPECT_GT(count, 0);
    for (int32_t i = 0; i < count; i++) {
        check(s, w[i].start);
        check(s, w[i].end);
    }
    if (at != nullptr) check(s, *at);
    if (colour == 12) s.splitLevels++;
    else if (colour == 13) s.edgeLevels++;
    else ADD_FAILURE() << "colour " << int(colour);
    return s.escInPause;
}
void done(void *c, int32_t depth)
{
    Seen &s = *static_cast<Seen *>(c);
    s.done++;
    EXPECT_EQ(depth, s.lastDepth + 1);
    s.lastDepth = depth;
}

const SolveObserver observer = {nullptr, pass, added, moved, shown, done};

// The outline moved far from the origin.
std::vector<RoofRing> farFrom(Seen &s, og::Pts p)
{
    for (Point2 &v : p) v = {v.x + 3.25e6, v.y - 1.5e6};
    s.box = og::boundingBox(p);
    return {ringOf(p)};
}

// The notch (a reflex corner that splits the outline).
std::vector<RoofRing> farNotch(Seen &s) { return farFrom(s, {{0, 0}, {400, 0}, {400, 100}, {220, 100}, {200, 20}, {180, 100}, {0, 100}}); }

// A star-shaped outline of many levels.
std::vector<RoofRing> farStar(Seen &s)
{
    std::mt19937_64 rng(12);
    return farFrom(s, og::randomStar(rng, 30));
}

SolveOptions optionsFor(Seen &s, SolveObserver &o)
{
    o = observer;
    o.context = &s;
    SolveOptions options;
    options.observer = &o;
    options.progress = true;
    options.debug = true;
    return options;
}

}  // namespace

TEST(Observer, EveryPointIsInTheCallersFrameAndEveryLevelIsShown)
{
    Seen s = {};
    SolveObserver o;
    std::vector<RoofRing> rings = farNotch(s);
    SolveOptions options = optionsFor(s, o);
    RoofSolver solver;
    const SolveResult &r = solveRings(solver, rings, options);
    ASSERT_EQ(r.outcome, SolveComplete) << r.reason;
    EXPECT_FALSE(s.outside);
    EXPECT_GE(s.added, static_cast<int>(r.ridges.size()));
    EXPECT_GT(s.moved, 0);
    EXPECT_EQ(s.shown, r.stats.levels);
    EXPECT_EQ(s.done, r.stats.levels);
    EXPECT_EQ(s.lastDepth, r.stats.levels);
    EXPECT_GT(s.splitLevels, 0);                       // the notch's tip splits the outline
    EXPECT_GT(s.edgeLevels, 0);
    EXPECT_GE(s.passes, r.stats.levels);               // one input pass per level at least
    // The same roof as a silent solve.
    RoofSolver silent;
    const SolveResult &q = solveRings(silent, rings);
    ASSERT_EQ(q.ridges.size(), r.ridges.size());
    EXPECT_LT(segSetDistance(segsOf(q.ridges), segsOf(r.ridges)), 1e-9);
}

TEST(Observer, EscAtAnInputPassOrInAPauseAbandonsTheSolve)
{
    RoofSolver full;
    Seen whole = {};
    std::vector<RoofRing> rings = farStar(whole);
    size_t all = solveRings(full, rings).ridges.size();
    ASSERT_GE(full.result.stats.levels, 3);
    for (bool inPause : {false, true}) {
        SCOPED_TRACE(inPause ? "in a pause" : "at an input pass");
        Seen s = {};
        farStar(s);
        s.escAtPass = inPause ? 0 : 2;
        s.escInPause = inPause;
        SolveObserver o;
        SolveOptions options = optionsFor(s, o);
        RoofSolver solver;
        const SolveResult &r = solveRings(solver, rings, options);
        EXPECT_EQ(r.outcome, SolveAborted);
        EXPECT_FALSE(r.reason.empty());
        EXPECT_LT(r.ridges.size(), all);
        EXPECT_FALSE(s.outside);
    }
}

TEST(Observer, ANullObserverOrNullCallsAreSilent)
{
    std::mt19937_64 rng(4);
    std::vector<RoofRing> rings = {ringOf(og::randomStar(rng, 30))};
    const SolveObserver none = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    SolveOptions options;
    options.observer = &none;
    options.progress = true;
    options.debug = true;
    RoofSolver a, b;
    const SolveResult &r = solveRings(a, rings, options);
    EXPECT_EQ(r.outcome, SolveComplete);
    EXPECT_EQ(r.stats.longestInputGap, 0.0);           // never polled
    EXPECT_EQ(solveRings(b, rings).outcome, SolveComplete);
    EXPECT_EQ(b.result.stats.longestInputGap, 0.0);
    EXPECT_EQ(a.result.ridges.size(), b.result.ridges.size());
}
