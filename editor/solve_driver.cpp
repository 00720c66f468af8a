// solve_driver.cpp: one designer solve of the current outline, from the document's outline to
// its ridges and the outcome the designer reports. The screen is the solve command's.
//
// Index
//   - State
//   - Beep
//   - Refusal before any work
//   - Words:  what the message line says of a solve that gives no roof
//   - solveRoof
#include "solve_driver.h"

#include <cmath>    // Required for: isfinite(), fabs()
#include <cstdio>   // Required for: fputc(), fflush()
#include <cstdlib>  // Required for: _Exit()
#include <vector>   // Required for: std::vector (the rings handed to the engine)

#include "document/message_line.h"
#include "document/outline_document.h"
#include "editor/refusals.h"
#include "document/solve_modes.h"

//----------------------------------------------------------------------------------
// State
//----------------------------------------------------------------------------------

static RoofSolver designerSolver;                      // one solve object: a drag re-solves into it
static std::vector<RoofRing> solveInput;               // the outline as rings, its room kept between solves
static const SolveObserver *solveObserver = nullptr;   // the solve command's, once the designer runs

void setSolveObserver(const SolveObserver *observer) { solveObserver = observer; }

const SolveObserver *solveObserverInUse() { return solveObserver; }

//----------------------------------------------------------------------------------
// Beep
//----------------------------------------------------------------------------------
int32_t solverBeeps = 0;                               // for tests and the batch tool

void solverBeep()
{
    solverBeeps++;
    std::fputc('\a', stderr);
    std::fflush(stderr);
}

//----------------------------------------------------------------------------------
// Refusal before any work
//----------------------------------------------------------------------------------
// Any finite corner: the engine solves relative to the outline's own corner and size, so a
// building at map coordinates gets its roof like one at the origin.
static bool coordAccepted(double v) { return std::isfinite(v); }

bool outlineSolvable() { return outlineRefusal() == RefusedNothing; }

SolveRefusal outlineRefusal()
{
    bool anySloped = false, anyGable = false;
    for (const OutlineEdge *e = listHeadAs<OutlineEdge>(outline); e != nullptr; e = nextAs(e)) {
        if (!coordAccepted(e->line.start.x) || !coordAccepted(e->line.start.y)) return RefusedCoordinate;
        if (slopeIsGable(e->slope)) {                  // a wall: it has no plane to weigh
            anyGable = true;
            continue;
        }
        // A slope of 0, beyond 90 degrees or between the steepest slope and 90 makes the
        // weights or heights undefined.
        if (!std::isfinite(e->slope) || !(e->slope > 0.0) || !(e->slope < static_cast<double>(halfPiL))) return RefusedSlope;
        double t = tangent(e->slope);
        if (!(t >= 1E-6 && t <= 1E6)) return RefusedSlope; // the engine's range of weights
        anySloped = true;
    }
    return anySloped || !anyGable ? RefusedNothing : RefusedWallsAllRound; // walls all round: no roof rises from them
}

//----------------------------------------------------------------------------------
// Words
//----------------------------------------------------------------------------------
static const RefusalWords refusedWords[] = {           // by SolveRefusal
    {"", ""},
    {"Bez střechy: obrys má méně než tři hrany", "No roof: the outline has fewer than three edges"},
    {"Bez střechy: roh není konečné číslo", "No roof: a corner is not a finite number"},
    {"Bez střechy: rohy splývají nebo obrys nemá plochu", "No roof: corners coincide or the outline has no area"},
    {"Bez střechy: sklon hrany mimo rozsah (nad 0 až 90 stupňů)", "No roof: an edge's slope is out of range (above 0 up to 90 degrees)"},
    {"Bez střechy: samé štíty, ze zdí žádná střecha neroste", "No roof: walls all round (every edge a gable)"},
    {"Bez střechy: štíty uzavírají část, kam žádná plocha nedosáhne", "No roof: gables wall in a part no roof plane reaches"},
};

RefusalWords solveOutcomeWords(SolveOutcome outcome, SolveRefusal refusal)
{
    switch (outcome) {
    case SolveComplete: return {"", ""};
    case SolveAborted: return {"Výpočet přerušen (Esc): střecha je jen zčásti", "Solve abandoned (Esc): the roof is partial"};
    case SolveStuck: return {"Výpočet uvázl: střecha je jen zčásti", "Solve stuck: the roof is partial"};
    case SolveCheckFailed: return {"Kontrola střechy selhala: střecha je jen zčásti", "The roof failed its check: it is partial"};
    case SolveOutOfMemory: return {"Nedostatek paměti pro výpočet", "Out of memory for the solve"};
    case SolveRefused: break;
    }
    size_t n = sizeof refusedWords / sizeof refusedWords[0];
    if (refusal == RefusedNothing || refusal >= n) return {"Bez střechy", "No roof"};
    return refusedWords[refusal];
}

// A complete solve takes back what an earlier one said, unless something else was said since
// (a drag that leaves a stuck shape gets its roof back, and its message goes with it).
static uint32_t solveSaidSerial = 0;                   // the message line's serial after a solve said its words
static bool solveSaid = false;

static void saySolve(SolveOutcome outcome, SolveRefusal refusal)
{
    if (outcome == SolveComplete) {
        if (solveSaid && messageSerial() == solveSaidSerial) clearMessage();
        solveSaid = false;
        return;
    }
    RefusalWords w = solveOutcomeWords(outcome, refusal);
    sayWords(w.czech, w.english);
    solveSaid = true;
    solveSaidSerial = messageSerial();
}

//----------------------------------------------------------------------------------
// solveRoof
//----------------------------------------------------------------------------------
// The engine's ridges into the ridges list, in its order, with their labels.
static void takeRidges(const std::vector<RoofRidge> &found)
{
    for (const RoofRidge &r : found) {
        RidgeSeg *seg = addRidge(r.start, r.end);      // outside a solve: drawn by nobody
        seg->leftEdge = r.leftEdge;
        seg->rightEdge = r.rightEdge;
        seg->wallEdge = r.wallEdge;
    }
}

void takeSolveResult(const SolveResult &result)
{
    solverDepth = 0;
    if (result.outcome == SolveRefused && listIsEmpty(outline)) {
        lastSolveOutcome = SolveComplete;              // nothing drawn, nothing to roof: no beep
        return;
    }
    switch (result.outcome) {
    case SolveComplete: break;
    case SolveAborted:                                 // Esc: the partial roof stays
    case SolveStuck:                                   // the ridges found so far stay
    case SolveCheckFailed: solverBeep(); break;
    case SolveRefused: solverBeep(); break;            // the outline stays, the old roof is gone
    case SolveOutOfMemory:                             // the designer's end of an exhausted heap: crash save, status 203
        if (designerHeap.failed != nullptr) designerHeap.failed(designerHeap.context, static_cast<size_t>(result.stats.peakBytes));
        std::_Exit(203);
    }
    if (result.outcome != SolveRefused) takeRidges(result.ridges);
    lastSolveOutcome = result.outcome == SolveCheckFailed ? SolveStuck : result.outcome;
    saySolve(result.outcome, result.refusal);
}

void solveRoof()
{
    solverDepth = 0;
    SolveRefusal refusal = outlineRefusal();
    if (refusal != RefusedNothing) {                   // the outline stays, the old roof goes
        listClear(ridges);
        solverBeep();
        lastSolveOutcome = SolveRefused;
        saySolve(SolveRefused, refusal);
        return;
    }
    for (OutlineEdge *e = listHeadAs<OutlineEdge>(outline); e != nullptr; e = nextAs(e)) {
        updateLineSeg(e->line);                        // the edges' lengths and angles serve the views and the model
        e->slopeTan = tangent(e->slope);
    }
    listClear(ridges);
    documentRingsInto(solveInput);

    SolveOptions options;
    options.observer = solveObserver;
    options.progress = progressMode;
    options.debug = debugMode;
    takeSolveResult(solveRings(designerSolver, solveInput, options));
}
