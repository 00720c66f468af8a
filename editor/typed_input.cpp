// typed_input.cpp: the input field for typed lengths, coordinates and slopes: reading what was
// typed, applying it in the mode the field was opened in, and the live readout beside the
// pointer.
//
// Index
//   - State
//   - Text:      typedLengthText, the messages
//   - Reading:   numbers, parseTypedText, slopeFromTyped
//   - The field: typedInputKey, closeTypedField
//   - Applying:  corners while drawing, a picked corner's position, a picked edge's slope
//   - The pass:  typedInputStep
//
// Typed figures are in the designer's unit (document/design_units.h) with y growing upward,
// as on paper; the world's y grows downward like the screen's, so y changes sign on the way in.
#include "editor/typed_input.h"

#include <cmath>    // Required for: std::fabs(), std::cos(), std::sin(), std::atan(), std::isfinite()
#include <cstdio>   // Required for: snprintf()
#include <cstring>  // Required for: strlen(), strchr(), strncpy()

#include "display/input_field.h"
#include "display/key_table.h"
#include "display/view3d.h"
#include "document/design_units.h"
#include "document/designer_state.h"
#include "document/message_line.h"
#include "document/outline_document.h"
#include "document/typed_field.h"
#include "editor/drawing_mode.h"
#include "editor/input.h"
#include "editor/modify_modes.h"
#include "editor/refusals.h"
#include "foundation/geometry.h"
#include "platform/key_codes.h"

//----------------------------------------------------------------------------------
// State
//----------------------------------------------------------------------------------
uint8_t typedFieldContext = Drawing;                   // the mode the open field applies to

static constexpr uint8_t keyBackspace = keyUndo;       // in the field it deletes, never undoes
static constexpr double largestTyped = 1e6;            // beyond a million of any unit nothing can be drawn
static constexpr double lowestTypedSlope = 0.5;        // degrees: the flattest slope the designer sets
static constexpr double steepestTypedSlope = 90.0;     // and the steepest, a gable
static constexpr double gableFromDegrees = 89.5;       // as the slope set: this steep or steeper is a gable

//----------------------------------------------------------------------------------
// Text
//----------------------------------------------------------------------------------
// Decimals that show a millimetre in each unit.
static int unitDecimals()
{
    switch (designUnit) {
    case UnitCentimetre: return 1;
    case UnitMillimetre: return 0;
    default: return 3;
    }
}

static std::string fixedText(double value, int decimals)
{
    char text[64];
    if (std::fabs(value) < 0.5 * std::pow(10.0, -decimals)) value = 0.0; // no "-0.000"
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

std::string typedLengthText(double worldLength)
{
    return fixedText(designFromWorld(worldLength), unitDecimals()) + " " + designUnitName(designUnit);
}

// The message line in both languages, the Czech given in UTF-8 and said in code page 852.
static void say(const std::string &czechUtf8, const std::string &english)
{
    sayMessage(cp852FromUtf8(czechUtf8.c_str()).c_str(), english.c_str());
}

// What each context takes, for the refusal of what it cannot read.
static void sayUnreadable(const char *text)
{
    std::string t = text;
    switch (typedFieldContext) {
    case MovingCorner:
        say("Nelze přečíst \"" + t + "\": zadejte x,y nebo @dx,dy", "Cannot read \"" + t + "\": type x,y or @dx,dy");
        break;
    case SettingSlope:
        say("Nelze přečíst \"" + t + "\": zadejte sklon ve stupních, 7:12 nebo 35%",
            "Cannot read \"" + t + "\": type the slope in degrees, 7:12 or 35%");
        break;
    default:
        say("Nelze přečíst \"" + t + "\": zadejte délku nebo délka<úhel", "Cannot read \"" + t + "\": type a length or length<angle");
        break;
    }
}

//----------------------------------------------------------------------------------
// Reading
//----------------------------------------------------------------------------------
// One number, the whole of [from, to): an optional sign, digits with at most one decimal
// point and at least one digit. Blanks around it are allowed; anything else is not.
static bool readNumber(const char *from, const char *to, double &value)
{
    while (from < to && *from == ' ') ++from;
    while (to > from && to[-1] == ' ') --to;
    if (from == to) return false;
    const char *p = from;
    bool negative = false;
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    double whole = 0.0, scale = 1.0;
    int digits = 0;
    bool point = false;
    for (; p < to; ++p) {
        if (*p == '.') {
            if (point) return false;
            point = true;
        } else if (*p >= '0' && *p <= '9') {
            ++digits;
            if (point) scale /= 10.0;
            whole = whole * 10.0 + (*p - '0');
            if (whole > 1e300) return false;           // hundreds of digits: no figure anyone means
        } else {
            return false;
        }
    }
    if (digits == 0) return false;
    value = whole * scale;
    if (negative) value = -value;
    return std::isfinite(value) && std::fabs(value) <= largestTyped;
}

// Two numbers on either side of the one separator sep within [from, to).
static bool readPair(const char *from, const char *to, char sep, double &a, double &b)
{
    const char *at = nullptr;
    for (const char *p = from; p < to; ++p)
        if (*p == sep) {
            if (at != nullptr) return false;           // "1,2,3"
            at = p;
        }
    return at != nullptr && readNumber(from, at, a) && readNumber(at + 1, to, b);
}

bool parseTypedText(const char *text, TypedValue &value)
{
    if (text == nullptr) return false;
    const char *end = text + std::strlen(text);
    while (*text == ' ') ++text;
    while (end > text && end[-1] == ' ') --end;
    if (text == end) return false;
    value = {TypedNumber, 0.0, 0.0};
    auto has = [&](char c) { return std::memchr(text, c, static_cast<size_t>(end - text)) != nullptr; };
    if (*text == '@') {
        value.kind = TypedRelative;
        return readPair(text + 1, end, ',', value.a, value.b);
    }
    if (has('@')) return false;                        // '@' only leads
    if (has(',')) {
        value.kind = TypedPoint;
        return !has('<') && !has(':') && !has('%') && readPair(text, end, ',', value.a, value.b);
    }
    if (has('<')) {
        value.kind = TypedPolar;
        return !has(':') && !has('%') && readPair(text, end, '<', value.a, value.b);
    }
    if (has(':')) {
        value.kind = TypedRise;
        return !has('%') && readPair(text, end, ':', value.a, value.b);
    }
    if (end[-1] == '%') {
        value.kind = TypedPercent;
        return readNumber(text, end - 1, value.a);
    }
    return readNumber(text, end, value.a);
}

bool slopeFromTyped(const TypedValue &value, double &degrees)
{
    switch (value.kind) {
    case TypedNumber: degrees = value.a; return true;
    case TypedRise:
        if (!(value.b > 0.0)) return false;            // a run of no length, or one going backwards
        degrees = radToDeg(std::atan(value.a / value.b));
        return true;
    case TypedPercent: degrees = radToDeg(std::atan(value.a / 100.0)); return true;
    default: return false;
    }
}

//----------------------------------------------------------------------------------
// The field
//----------------------------------------------------------------------------------
static bool opensField(uint8_t key) { return (key >= '0' && key <= '9') || key == '.' || key == '@' || key == '-'; }

// Where a field may be opened: drawing once the first corner stands, or a corner or an edge
// picked; never over a hidden plan.
static bool fieldAllowed()
{
    if (planHidden()) return false;
    if (editMode == Drawing) return !awaitingFirstCorner;
    return editMode == MovingCorner || editMode == SettingSlope;
}

void closeTypedField()
{
    typedFieldOpen = false;
    typedFieldText[0] = '\0';
}

bool typedInputKey(uint8_t key)
{
    // A solve's own input passes keep their keys (Esc abandons it, a key ends a debug pause);
    // an open field waits for the solve's end, and nothing typed is applied inside a solve.
    if (editMode == Solving) return false;
    if (!typedFieldOpen) {
        if (!opensField(key) || !fieldAllowed()) return false;
        typedFieldOpen = true;
        typedFieldText[0] = '\0';
        typedFieldContext = editMode;
    }
    commandKey = 0;                                    // no command sees the key, and Esc asks nothing
    size_t n = std::strlen(typedFieldText);
    if (key == keyEsc) {
        closeTypedField();
        clearMessage();
    } else if (key == keyBackspace) {
        if (n > 0) typedFieldText[n - 1] = '\0';       // a character, never a change of the outline
    } else if (key == keyEnter) {
        if (applyTypedText(typedFieldText)) closeTypedField();
    } else if (key >= 32 && key < 127) {
        if (n < typedFieldLength) {
            typedFieldText[n] = static_cast<char>(key);
            typedFieldText[n + 1] = '\0';
        } else {
            ringBell();                                // the field is full
        }
    }
    return true;                                       // every other key does nothing while it is open
}

//----------------------------------------------------------------------------------
// Applying
//----------------------------------------------------------------------------------
// A component this small beside the length is a rounding of cos or sin: the edge is meant
// square to the axes, and the exact line keeps Orto's merges and closes exact.
static double cleanComponent(double c, double length) { return std::fabs(c) <= 1e-12 * std::fabs(length) ? 0.0 : c; }

static bool applyDrawing(const TypedValue &v)
{
    if (v.kind != TypedNumber && v.kind != TypedPolar) {
        say("Při kreslení zadejte délku nebo délka<úhel", "While drawing type a length or length<angle");
        return false;
    }
    if (v.a == 0.0) {
        say("Hrana nulové délky nedá žádný roh", "An edge of no length gives no corner");
        return false;
    }
    double length = worldFromDesign(v.a);
    Point2 corner = lastCorner;
    if (v.kind == TypedPolar) {
        double angle = degToRad(v.b);
        corner.x += cleanComponent(length * std::cos(angle), length);
        corner.y -= cleanComponent(length * std::sin(angle), length); // y up on paper, down in the world
    } else {
        Point2 end = bandEnd();
        double dx = end.x - lastCorner.x, dy = end.y - lastCorner.y;
        double along = vectorLength(dx, dy);
        if (!(along > 0.0)) {
            say("Směr hrany ukažte ukazatelem", "Point the way of the edge with the pointer");
            return false;
        }
        // A band along an axis gives the corner on that axis exactly.
        if (dy == 0.0) corner.x += dx > 0.0 ? length : -length;
        else if (dx == 0.0) corner.y += dy > 0.0 ? length : -length;
        else {
            corner.x += dx / along * length;
            corner.y += dy / along * length;
        }
    }
    // A corner that lands on the first one within a rounding closes there.
    if (!listIsEmpty(outline)) {
        Point2 first = listHeadAs<OutlineEdge>(outline)->line.start;
        double reach = 1e-9 * (1.0 + std::fabs(first.x) + std::fabs(first.y) + std::fabs(length));
        if (vectorLength(corner.x - first.x, corner.y - first.y) <= reach) corner = first;
    }
    switch (placeTypedCorner(corner)) {
    case TypedCornerPlaced:
    case TypedOutlineClosed: clearMessage(); return true;
    case TypedCloseTooEarly:
        say("K uzavření jsou třeba aspoň dvě hrany", "A close needs two edges first");
        return false;
    default:
        say("Hrana by křížila obvod", "The edge would cross the outline");
        return false;
    }
}

static bool applyCorner(const TypedValue &v)
{
    if (v.kind != TypedPoint && v.kind != TypedRelative) {
        say("Roh posuňte zadáním x,y nebo @dx,dy", "Move the corner by typing x,y or @dx,dy");
        return false;
    }
    Point2 target = {worldFromDesign(v.a), -worldFromDesign(v.b)};
    if (v.kind == TypedRelative) target = {pickedCornerAt.x + target.x, pickedCornerAt.y + target.y};
    if (!moveCornerTo(target)) {
        say("Roh tam by obvod zkřížil", "The corner there would make the outline cross itself");
        return false;
    }
    clearMessage();
    return true;
}

static bool applySlope(const TypedValue &v)
{
    double degrees = 0.0;
    if (!slopeFromTyped(v, degrees)) {
        say("Sklon zadejte ve stupních, jako 7:12 nebo 35%", "Type the slope in degrees, as 7:12 or 35%");
        return false;
    }
    if (!(degrees >= lowestTypedSlope && degrees <= steepestTypedSlope)) {
        std::string shown = fixedText(degrees, 1);
        say("Sklon " + shown + " je mimo rozsah 0.5 až 90 stupňů", "A slope of " + shown + " is outside 0.5 to 90 degrees");
        return false;
    }
    if (degrees >= gableFromDegrees) degrees = steepestTypedSlope;
    setPickedSlope(degToRad(degrees));
    clearMessage();
    return true;
}

bool applyTypedText(const char *text)
{
    TypedValue v = {};
    if (!parseTypedText(text, v)) {
        sayUnreadable(text);
        return false;
    }
    switch (typedFieldContext) {
    case Drawing: return applyDrawing(v);
    case MovingCorner: return applyCorner(v);
    case SettingSlope: return applySlope(v);
    default: return false;
    }
}

//----------------------------------------------------------------------------------
// The pass
//----------------------------------------------------------------------------------
static void setReadout(const std::string &czechUtf8, const std::string &english)
{
    std::strncpy(typedReadoutCzech, cp852FromUtf8(czechUtf8.c_str()).c_str(), typedReadoutLength);
    typedReadoutCzech[typedReadoutLength] = '\0';
    std::strncpy(typedReadoutEnglish, english.c_str(), typedReadoutLength);
    typedReadoutEnglish[typedReadoutLength] = '\0';
}

// The band's length and its angle as length<angle would give it; the moved corner as x,y; the
// edge's slope: in the designer's unit, y up.
static void updateReadout()
{
    if (editMode == Drawing && !awaitingFirstCorner && !pointerOutsideView) {
        Point2 end = bandEnd();
        double dx = end.x - lastCorner.x, dy = end.y - lastCorner.y;
        double angle = (dx == 0.0 && dy == 0.0) ? 0.0 : radToDeg(std::atan2(-dy, dx));
        if (angle < 0.0) angle += 360.0;
        std::string text = typedLengthText(vectorLength(dx, dy)) + " <" + fixedText(angle, 1);
        setReadout(text, text);
    } else if (editMode == MovingCorner && selectedEdge != nullptr) {
        const Point2 &c = selectedEdge->line.start;
        std::string text = fixedText(designFromWorld(c.x), unitDecimals()) + ", " + fixedText(designFromWorld(-c.y), unitDecimals()) +
                           " " + designUnitName(designUnit);
        setReadout(text, text);
    } else if (editMode == SettingSlope && selectedEdge != nullptr) {
        std::string shown = fixedText(shownSlopeOf(selectedEdge->slope), 1);
        setReadout("sklon " + shown + " st.", "slope " + shown + " deg");
    } else {
        setReadout("", "");
    }
}

void typedInputStep()
{
    if (typedFieldOpen && editMode != Solving && editMode != typedFieldContext) closeTypedField(); // its move or set is over
    updateReadout();
    typedAnchorX = pointerX;
    typedAnchorY = pointerY;
    drawTypedOverlay();
}
