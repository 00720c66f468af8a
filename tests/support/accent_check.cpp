// accent_check.cpp: accents over their letters, judged from a screen's pixels.
//
// Index
//   - Pictures: the base letters drawn alone, and groups of touching pixels
//   - Check:    accentFaults
#include "accent_check.h"

#include <algorithm>

#include "display/czech_text.h"
#include "display/view.h"
#include "platform/screen.h"

//----------------------------------------------------------------------------------
// Pictures
//----------------------------------------------------------------------------------
namespace {
// The bounds start inside out, so the first add sets all four. They are inclusive, and x2 stays at
// -1 until a pixel is added, which is what empty tests.
struct Box {
    int x1 = 100000, y1 = 100000, x2 = -1, y2 = -1;
    void add(int x, int y)
    {
        x1 = std::min(x1, x);
        x2 = std::max(x2, x);
        y1 = std::min(y1, y);
        y2 = std::max(y2, y);
    }
    bool empty() const { return x2 < 0; }
};
} // namespace

// The headless screen with only `text` drawn at (x, y) at size 1: nonzero where it has ink.
static std::vector<uint8_t> plainPicture(int x, int y, const std::string &text)
{
    // Clears the whole framebuffer before drawing, so earlier screen contents are lost. Ink is
    // colour 15 on 0, and the result is a copy that later drawings leave alone.
    useFullScreenViewport();
    gfxSetFillSolid(0);
    gfxBar(0, 0, screenWidth - 1, screenHeight - 1);
    gfxSetColor(15);
    gfxSetTextStyle(textFont, 0, 1);
    gfxOutText(x, y, text.c_str());
    const uint8_t *f = gfxFramebuffer();
    return std::vector<uint8_t>(f, f + screenWidth * screenHeight);
}

// The text with each accented letter replaced by its base letter, and which bytes were accented.
static std::string baseOf(const std::string &text, std::vector<size_t> &accented)
{
    std::string base = text;
    // One byte replaces one byte, so an index in accented fits both the original text and the base
    // text.
    for (size_t i = 0; i < base.size(); ++i)
        for (int k = 0; k < 30; ++k)
            if (base[i] == accentedLetters[k]) {
                base[i] = baseLetters[k];
                accented.push_back(i);
            }
    return base;
}

bool hasAccent(const std::string &text)
{
    std::vector<size_t> accented;
    baseOf(text, accented);
    return !accented.empty();
}

// Groups of touching set pixels (8 neighbours) of a mask, in the order of their left columns.
static std::vector<Box> pieces(std::vector<uint8_t> mask)
{
    // The mask is taken by value because the fill erases pixels as it finds them.
    std::vector<Box> out;
    for (int start = 0; start < screenWidth * screenHeight; ++start) {
        if (mask[static_cast<size_t>(start)] == 0) continue;
        Box box;
        std::vector<int> todo = {start};
        mask[static_cast<size_t>(start)] = 0;
        while (!todo.empty()) {
            int p = todo.back();
            todo.pop_back();
            int px = p % screenWidth, py = p / screenWidth;
            box.add(px, py);
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    int nx = px + dx, ny = py + dy;
                    // Tested before the index is formed: column -1 would otherwise land on the
                    // last column of the row above.
                    if (nx < 0 || ny < 0 || nx >= screenWidth || ny >= screenHeight) continue;
                    size_t n = static_cast<size_t>(ny * screenWidth + nx);
                    if (mask[n] == 0) continue;
                    mask[n] = 0;
                    todo.push_back(static_cast<int>(n));
                }
        }
        out.push_back(box);
    }
    // The scan finds groups row by row, so a higher accent would come first; accentFaults needs
    // them from left to right to pair them with letters.
    std::sort(out.begin(), out.end(), [](const Box &a, const Box &b) { return a.x1 < b.x1; });
    return out;
}

//----------------------------------------------------------------------------------
// Check
//----------------------------------------------------------------------------------
std::string accentFaults(const std::vector<uint8_t> &screen, int x, int y, int colour, const std::string &text,
                         const std::vector<uint8_t> &others)
{
    std::vector<size_t> accented;
    std::string base = baseOf(text, accented);
    std::vector<uint8_t> plain = plainPicture(x, y, base);
    gfxSetTextStyle(textFont, 0, 1);
    int width = gfxTextWidth(base.c_str());
    std::vector<uint8_t> seen(plain.size(), 0);        // this text's colour in its band of the screen
    // The band leaves room for accents around the text and is clipped to the screen. With x = 100
    // and width = 40 it spans columns 97 to 143; pixels outside it stay 0 in seen.
    for (int row = std::max(0, y - 2); row <= std::min(screenHeight - 1, y + 22); ++row)
        for (int col = std::max(0, x - 3); col <= std::min(screenWidth - 1, x + width + 3); ++col) {
            size_t p = static_cast<size_t>(row * screenWidth + col);
            seen[p] = screen[p] == colour && others[p] != colour;
        }
    std::vector<std::vector<uint8_t>> letters;         // the pixels of each accented letter
    for (size_t i : accented) {
        // Drawing the text up to the letter and then through it leaves the letter's own pixels as
        // the difference. A pixel shared with an earlier letter stays with the earlier one.
        std::vector<uint8_t> before = plainPicture(x, y, base.substr(0, i)), through = plainPicture(x, y, base.substr(0, i + 1));
        std::vector<uint8_t> own(plain.size(), 0);
        for (size_t p = 0; p < plain.size(); ++p) own[p] = through[p] != 0 && before[p] == 0;
        std::vector<Box> parts = pieces(own);
        if (base[i] == 'i' && parts.size() == 2) {     // the dot gives way to the acute
            // The piece that starts higher is the dot. Clearing it in plain keeps its absence from
            // counting as a loss and lets acute pixels there count as added; clearing it in own
            // makes the stem the letter's top.
            const Box &dot = parts[0].y1 < parts[1].y1 ? parts[0] : parts[1];
            for (int row = dot.y1; row <= dot.y2; ++row)
                for (int col = dot.x1; col <= dot.x2; ++col) {
                    size_t p = static_cast<size_t>(row * screenWidth + col);
                    if (own[p] != 0) own[p] = plain[p] = 0;
                }
        }
        letters.push_back(own);
    }
    std::string faults;
    std::vector<uint8_t> added(plain.size(), 0);
    int lost = 0;
    for (size_t p = 0; p < plain.size(); ++p) {
        added[p] = seen[p] != 0 && plain[p] == 0;
        // The count rises for lost pixels alone, and the first three are reported. At 640 columns,
        // index 1285 is column 5, row 2.
        if (plain[p] != 0 && seen[p] == 0 && ++lost <= 3)
            faults += "'" + text + "': a letter lost its pixel " + std::to_string(int(p) % screenWidth) + "," +
                      std::to_string(int(p) / screenWidth) + "; ";
    }
    std::vector<Box> accents = pieces(added);
    // Pairing by index needs equal counts. An accent broken in two, or two accents that touch,
    // changes the count and ends the check here.
    if (accents.size() != accented.size())
        return faults + "'" + text + "': " + std::to_string(accents.size()) + " accents drawn for " +
               std::to_string(accented.size()) + " accented letters";
    for (size_t a = 0; a < accented.size(); ++a) {
        size_t i = accented[a];
        Box letter;
        for (size_t p = 0; p < plain.size(); ++p)
            if (letters[a][p] != 0) letter.add(int(p) % screenWidth, int(p) / screenWidth);
        const Box &mark = accents[a];
        std::string where = "'" + text + "' letter " + std::to_string(i) + " ('" + base[i] + "' at columns " +
                            std::to_string(letter.x1) + "-" + std::to_string(letter.x2) + "): accent at columns " +
                            std::to_string(mark.x1) + "-" + std::to_string(mark.x2);
        // An empty box still holds its starting bounds, so the comparisons below would mean
        // nothing.
        if (letter.empty()) {
            faults += where + ", the letter draws nothing; ";
            continue;
        }
        // With a tolerance of 2, a letter at columns 50-56 accepts a mark within 48-58.
        if (mark.x1 < letter.x1 - accentTolerance || mark.x2 > letter.x2 + accentTolerance) faults += where + "; ";
        bool beside = base[i] == 'd' || base[i] == 't'; // the caron of d and t sits by the stem's top
        // Rows grow downwards: for a letter whose top is row 30, a mark ending at row 29 passes
        // and one ending at row 30 fails.
        if (!beside && mark.y2 >= letter.y1) faults += where + ", not above it; ";
        // For a letter on rows 20-33 the mark may start at row 18 and must end by row 26, the
        // middle rounded down.
        if (beside && (mark.y1 < letter.y1 - accentTolerance || mark.y2 > (letter.y1 + letter.y2) / 2))
            faults += where + ", not by the top of the stem; ";
    }
    return faults;
}
