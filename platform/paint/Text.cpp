/*
 * Measures, wraps and draws text in which '&' can mark the letter to underline. Measuring and
 * drawing both strip the markers through Shown, so a measured width matches what is drawn.
 * Wrapping leaves the markers in the lines it returns and counts them as zero wide, so those lines
 * must be drawn with the format they were wrapped with. Widths are taken byte by byte.
 */
#include "paint/Text.h"

#include "paint/Canvas.h"
#include "paint/Font.h"

#include <algorithm>

namespace winlite::paint {

namespace {

// The returned view points into `text` for plain text and otherwise into `storage`, which must
// therefore outlive it. For plain text `storage` is left unchanged.
std::string_view Shown(std::string_view text, TextFormat format, MnemonicText& storage) {
    if (format == TextFormat::Plain) return text;
    storage = ParseMnemonic(text);
    return storage.text;
}

// The width each byte of `text` adds when shown: markers add nothing.
std::vector<int> ShownWidths(const Font& font, std::string_view text, TextFormat format) {
    std::vector<int> widths(text.size(), 0);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (format == TextFormat::Mnemonic && text[i] == '&') ++i;  // the marker; the next byte shows
        // A marker in last place moves i past the end, hence the check. "a&&b" gets the widths of
        // a, 0, & and b.
        if (i < text.size()) widths[i] = font.CharWidth(static_cast<unsigned char>(text[i]));
    }
    return widths;
}

// Splits one paragraph (no line ends) into lines no wider than `width`, in one pass: a line
// ends at the last space that fits; a word wider than the line itself is broken inside or kept
// whole, as `longWords` says.
void WrapParagraph(const Font& font, std::string_view paragraph, int width, TextFormat format, LongWords longWords,
                   std::vector<std::string>& lines) {
    const std::vector<int> widths = ShownWidths(font, paragraph, format);
    bool emitted = false;
    const auto emit = [&](std::size_t from, std::size_t to) {
        while (to > from && paragraph[to - 1] == ' ') --to;
        lines.emplace_back(paragraph.substr(from, to - from));
        emitted = true;
    };
    std::size_t start = 0;
    std::size_t lastSpace = std::string_view::npos;
    int lineWidth = 0;
    for (std::size_t i = 0; i < paragraph.size();) {
        // Noted before the width test, so a space that no longer fits can itself be the break and
        // the word before it stays on the line.
        if (paragraph[i] == ' ') lastSpace = i;
        // The first byte of a line is accepted even when it is too wide; otherwise the loop would
        // never advance.
        if (lineWidth + widths[i] <= width || i == start) {
            lineWidth += widths[i];
            ++i;
            continue;
        }
        std::size_t cut = i;
        std::size_t next = i;
        if (lastSpace != std::string_view::npos && lastSpace > start) {
            // With 10-pixel letters and width 50, "aaa bbb" overflows at index 5. The cut is at
            // the space, index 3, and the next line starts at index 4.
            cut = lastSpace;
            next = lastSpace;
            while (next < paragraph.size() && paragraph[next] == ' ') ++next;
        } else if (longWords == LongWords::Keep) {
            // With no space left, find returns npos and min turns that into the end of the
            // paragraph.
            cut = std::min(paragraph.find(' ', i), paragraph.size());
            next = cut;
            while (next < paragraph.size() && paragraph[next] == ' ') ++next;
        } else if (cut > start + 1 && widths[cut - 1] == 0 && paragraph[cut - 1] == '&') {
            // The condition above leaves at least one byte on the line, so stepping back can't
            // stall the loop.
            next = --cut;  // keep a marker with its letter
        }
        emit(start, cut);
        // Scanning can resume before the byte that overflowed, so the width restarts at zero and
        // the carried-over bytes are added again.
        start = i = next;
        lastSpace = std::string_view::npos;
        lineWidth = 0;
    }
    // An empty paragraph still yields one empty line, which keeps blank lines in the text.
    if (start < paragraph.size() || !emitted) emit(start, paragraph.size());
}

}  // namespace

MnemonicText ParseMnemonic(std::string_view marked) {
    MnemonicText result;
    result.text.reserve(marked.size());
    for (std::size_t i = 0; i < marked.size(); ++i) {
        if (marked[i] != '&') {
            result.text += marked[i];
            continue;
        }
        if (i + 1 >= marked.size()) break;  // a lone marker at the end shows nothing
        // Only the first marked letter is recorded, as an index into the shown text, and a doubled
        // marker shows one '&' without claiming the underline. "Save && E&xit" becomes "Save &
        // Exit" with underline 8.
        if (marked[i + 1] != '&' && result.underline < 0) result.underline = int(result.text.size());
        result.text += marked[++i];
    }
    return result;
}

// Returns the letter in the case it was written, so a caller that ignores case must fold it.
char MnemonicLetter(std::string_view marked) {
    const MnemonicText parsed = ParseMnemonic(marked);
    return parsed.underline < 0 ? '\0' : parsed.text[std::size_t(parsed.underline)];
}

int TextWidth(const Font& font, std::string_view text, TextFormat format) {
    MnemonicText storage;
    return font.TextWidth(Shown(text, format, storage));
}

void DrawTextLine(Canvas& canvas, const Font& font, Point at, std::string_view text, Color color, TextFormat format) {
    MnemonicText storage;
    const std::string_view shown = Shown(text, format, storage);
    canvas.DrawText(font, at, shown, color);
    if (format == TextFormat::Mnemonic && storage.underline >= 0) {
        const int x = at.x + font.TextWidth(shown.substr(0, std::size_t(storage.underline)));
        const int width = font.CharWidth(static_cast<unsigned char>(shown[std::size_t(storage.underline)]));
        // The line goes one row below the ascent but never leaves the font's height: with ascent
        // 13 and height 13 it is at 12, not 14.
        const int y = at.y + std::min(font.Ascent() + 1, font.Height() - 1);
        canvas.DrawHLine(x, y, width, color);
    }
}

std::vector<std::string> WrapText(const Font& font, std::string_view text, int width, TextFormat format,
                                  LongWords longWords) {
    std::vector<std::string> lines;
    while (true) {
        const std::size_t end = text.find('\n');
        std::string_view paragraph = text.substr(0, end);
        // Drops the '\r' of a CRLF line end, which would otherwise be measured and drawn.
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.remove_suffix(1);
        // A zero or negative width is raised to 1.
        WrapParagraph(font, paragraph, std::max(width, 1), format, longWords, lines);
        if (end == std::string_view::npos) break;
        // Text that ends in '\n' goes round once more with an empty rest and so gets a final empty
        // line.
        text.remove_prefix(end + 1);
    }
    return lines;
}

void DrawWrappedText(Canvas& canvas, const Font& font, const Rect& rect, std::string_view text, Color color,
                     TextFormat format) {
    const Canvas::ClipScope clip(canvas, rect);
    int y = rect.top;
    for (const std::string& line : WrapText(font, text, rect.Width(), format)) {
        // A line that starts above the bottom edge is still drawn and the clip trims it; later
        // ones are skipped.
        if (y >= rect.bottom) break;
        DrawTextLine(canvas, font, Point{rect.left, y}, line, color, format);
        y += font.Height();
    }
}

}  // namespace winlite::paint
