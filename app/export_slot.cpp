// export_slot.cpp: the X command. After a complete solve it asks for a slot character as Save
// does (the prompt on the Save button, Esc cancels) and writes save<c>.str with the roof's
// OBJ (and its .mtl), glTF, DXF, SVG, PDF and CityJSON beside it. All go to temporary files first and are
// renamed into place only when every one was written, so a slot never holds exports of another
// outline. A slot file that is a link has its target replaced; a device, FIFO or folder in a
// slot file's place, or two slot files that are one, stop the export before anything is written.
// A roof whose model fails its self-checks is not exported: the bell and a message instead.
//
// Index
//   - Is there a roof to export
//   - The slot's files
//   - exportSlotCommand
#include "app/export_slot.h"

#include <cerrno>   // Required for: errno
#include <cstdio>   // Required for: fprintf(), fflush()
#include <string>
#include <vector>

#include "app/outline_files.h"
#include "app/slot_prompt.h"
#include "app/window_title.h"
#include "display/buttons.h"
#include "display/roof_view_model.h"
#include "editor/dispatch.h"
#include "editor/history.h"
#include "editor/input.h"
#include "editor/refusals.h"
#include "model/export_target.h"
#include "model/roof_export.h"
#include "model/roof_model.h"
#include "document/design_units.h"
#include "document/designer_state.h"
#include "document/message_line.h"
#include "document/outline_document.h"
#include "editor/solve_driver.h"
#include "platform/key_codes.h"

//----------------------------------------------------------------------------------
// Is there a roof to export
//----------------------------------------------------------------------------------
// A roof stands on the screen after a complete solve, in the modes that follow one (a shed
// has no ridge at all).
static bool completeRoofShown()
{
    if (editMode == Drawing || editMode == Closed || editMode == Solving) return false;
    return lastSolveOutcome == SolveComplete && outline.count >= 3;
}

//----------------------------------------------------------------------------------
// The slot's files
//----------------------------------------------------------------------------------
static const RoofExportFormat slotFormats[] = {ExportObj, ExportGltf, ExportDxf, ExportSvg, ExportPdf, ExportCityJson};

// Where one file of the slot goes: a regular file or a new one (a link's target), else why
// not: a device, a FIFO or a descriptor cannot take part in a group written all or nothing.
static std::string slotTarget(const std::string &name, std::string &finalPath, std::vector<ExportTarget> &seen)
{
    ExportTarget target = classifyExportTarget(name.c_str());
    if (target.kind == TargetRefused) return target.reason;
    if (target.kind != TargetFile) return name + " is not a regular file: a slot is written whole or not at all";
    for (const ExportTarget &other : seen)
        if (sameExportFile(target, other)) return name + " and " + other.path + " are one file";
    seen.push_back(target);
    finalPath = target.finalPath;
    return "";
}

// save<c>.str, the OBJ's materials and the exports, each to its temporary file, then all
// renamed. False, with no file of the slot touched, when one could not be written.
// why says what failed ("" when the outline's own write failed without a reason).
static bool writeSlot(const RoofModel &model, char slot, std::string &failedFile, std::string &why)
{
    std::string str = slotFileName(slot);
    std::string stem = str.substr(0, str.size() - 4); // "save<c>"
    const size_t formats = sizeof slotFormats / sizeof slotFormats[0];
    std::vector<ExportTemp> temps(1 + formats);        // the outline and the exports; the OBJ's materials go after them
    std::vector<ExportTarget> seen;
    std::string finalPath;
    removeStaleExportTemps(".", "kalvedo");            // what a designer killed mid-export left here
    why = slotTarget(str, finalPath, seen);
    if (why.empty()) why = startExportTemp(finalPath, "kalvedo", temps[0]);
    bool ok = why.empty() && saveOutline(temps[0].tempPath.c_str());
    if (!ok) failedFile = str;
    ExportOptions options;
    options.unit = metresPerWorldUnit;                 // the outline's own world unit
    options.czech = !englishUi;                        // the drawings' captions in the designer's language
    options.sourceName = str;                          // named in the drawings' title block
    if (ok) {
        why = startObjMaterials(stem + ".obj", temps, options); // save<c>.mtl, named in the OBJ
        ok = why.empty();
        if (!ok) failedFile = exportMtlPath(stem + ".obj");
    }
    for (size_t i = 0; ok && i < formats; i++) {
        std::string name = stem + "." + exportExtension(slotFormats[i]);
        why = slotTarget(name, finalPath, seen);
        if (why.empty()) why = startExportTemp(finalPath, "kalvedo", temps[i + 1]);
        if (why.empty()) why = writeRoofExport(model, slotFormats[i], temps[i + 1].tempPath.c_str(), options);
        ok = why.empty();
        if (!ok) failedFile = name;
    }
    if (!ok) {
        dropExportTemps(temps);
        return false;
    }
    why = commitExportTemps(temps);
    if (!why.empty()) {
        failedFile = str;
        return false;
    }
    return true;
}

//----------------------------------------------------------------------------------
// exportSlotCommand
//----------------------------------------------------------------------------------
void exportSlotCommand()
{
    if (editMode == Solving) return;                   // the lists are the solver's now
    commandKey = 0;
    const RoofModel *model = completeRoofShown() ? &buildDesignerRoofModel() : nullptr;
    if (model == nullptr || !model->built) {
        ringBell();                                    // no complete roof: nothing else happens
        sayWords("Export: na obrazovce není hotová střecha (F5 ji spočítá)", "Export: no complete roof on the screen (F5 solves it)");
        return;
    }
    if (!model->checksPassed) {                        // drawings of a roof that fails its checks are no drawings
        ringBell();
        sayWords("Model střechy neprošel kontrolami: nic se neexportuje", "The roof model fails its self-checks: nothing exported");
        return;
    }
    uint8_t k = askSlot(saveButton);                   // the X command's prompt stands on Save
    commandKey = 0;                                    // neither the slot nor Esc goes on to the dispatch
    if (k == keyEsc || !confirmOverwrite(static_cast<char>(k))) return;
    std::string failed, why;
    errno = 0;
    if (writeSlot(*model, static_cast<char>(k), failed, why)) {
        historyMarkSaved();                            // as Save: the outline on the screen is the one on disk
        setTitleFile(slotFileName(static_cast<char>(k)));
        return;
    }
    showSaveFailure();
    std::string reason = why.empty() ? "write failed" : why;
    sayWords(("Jejda: export " + failed + " selhal: " + reason).c_str(), ("Fail! cannot export " + failed + ": " + reason).c_str());
    std::fprintf(stderr, "kalvedo: cannot export %s: %s\n", failed.c_str(), reason.c_str());
    std::fflush(stderr);
}
