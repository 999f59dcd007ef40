// The Text and EditableText interfaces of the accessible objects: an entry's or a label's
// text, read by characters, words and lines, and changed as typing would.

#include "accessibility/AccessibleNode.h"
#include "accessibility/Actions.h"
#include "accessibility/Description.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace winlite::accessibility::detail {
namespace {

// AtkText. Offsets count characters; the text is one line for an entry, and a label's text is
// read as one line too (Orca reads lines through get_text_at_offset).

glong Length(const std::string& text) { return g_utf8_strlen(text.c_str(), -1); }

// Cuts [start, end) in characters and returns a new string that the receiver releases with g_free.
// A negative `end`, or one past the text, means the end of the text, and `start` is then held
// within 0 and `end`. For "hello", (3, -1) gives "lo", while (4, 2) gives an empty string instead
// of a reversed range.
char* Slice(const std::string& text, gint start, gint end)
{
    const glong length = Length(text);
    if (end < 0 || end > length)
        end = static_cast<gint>(length);
    start = std::clamp<gint>(start, 0, end);
    return g_utf8_substring(text.c_str(), start, end);
}

gchar* GetText(AtkText* text, gint start, gint end) { return Slice(TextOf(ATK_OBJECT(text)), start, end); }

gint GetCharacterCount(AtkText* text) { return static_cast<gint>(Length(TextOf(ATK_OBJECT(text)))); }

gunichar GetCharacterAt(AtkText* text, gint offset)
{
    const std::string all = TextOf(ATK_OBJECT(text));
    // The check must come before the pointer is moved, as g_utf8_offset_to_pointer does not stop
    // at the end of the string. An offset equal to the length has no character and answers 0.
    if (offset < 0 || offset >= Length(all))
        return 0;
    return g_utf8_get_char(g_utf8_offset_to_pointer(all.c_str(), offset));
}

gint GetCaretOffset(AtkText* text)
{
    const ControlDescription description = DescriptionOf(ATK_OBJECT(text));
    // A negative caret in the description is answered as offset 0.
    return description.caret < 0 ? 0 : description.caret;
}

bool IsWordCharacter(gunichar c) { return g_unichar_isalnum(c) || c == '_'; }

// The [start, end) of the word around `offset`, its following spaces included (ATK's
// word-start boundary).
std::pair<gint, gint> WordAround(const std::u32string& chars, gint offset)
{
    const gint length = static_cast<gint>(chars.size());
    gint start = std::clamp<gint>(offset, 0, length);
    while (start > 0 && IsWordCharacter(chars[static_cast<std::size_t>(start - 1)]))
        --start;
    // The end is sought from the word's start, not from `offset`, so an offset on the space after
    // a word still yields that word. In "one two", offsets 1 and 3 both go back to 0, run to 3 and
    // then take in the space, giving (0, 4). The last loop takes in punctuation as well as spaces.
    gint end = start;
    while (end < length && IsWordCharacter(chars[static_cast<std::size_t>(end)]))
        ++end;
    while (end < length && !IsWordCharacter(chars[static_cast<std::size_t>(end)]))
        ++end;
    return {start, end};
}

// Gives one element per character, so an index into the result is an ATK offset and the boundary
// searches can step backwards without decoding UTF-8.
std::u32string Characters(const std::string& text)
{
    std::u32string chars;
    for (const char* p = text.c_str(); *p; p = g_utf8_next_char(p))
        chars.push_back(g_utf8_get_char(p));
    return chars;
}

// The [start, end) of the line around `offset`, its line break included.
std::pair<gint, gint> LineAround(const std::u32string& chars, gint offset)
{
    const gint length = static_cast<gint>(chars.size());
    gint start = std::clamp<gint>(offset, 0, length);
    while (start > 0 && chars[static_cast<std::size_t>(start - 1)] != U'\n')
        --start;
    // The search for the end starts at `offset` itself, so a line break belongs to the line it
    // closes. In "ab\ncd", offsets 1 and 2 both give (0, 3). Offset 4 gives (3, 5), where the
    // final min keeps the end inside a text with no closing break.
    gint end = std::clamp<gint>(offset, 0, length);
    while (end < length && chars[static_cast<std::size_t>(end)] != U'\n')
        ++end;
    return {start, std::min(end + 1, length)};
}

enum class TextUnit { Character, Word, Line };

// Finds the unit's range, stores it in `start` and `end`, and returns exactly that slice as a new
// string. An offset outside the text is clamped: for a character at or past the end, the range is
// empty and so is the string.
gchar* TextAround(AtkText* text, gint offset, TextUnit unit, gint* start, gint* end)
{
    const std::string all = TextOf(ATK_OBJECT(text));
    const std::u32string chars = Characters(all);
    const gint length = static_cast<gint>(chars.size());
    switch (unit) {
    case TextUnit::Character:
        *start = std::clamp<gint>(offset, 0, length);
        *end = std::min(*start + 1, length);
        break;
    case TextUnit::Word:
        std::tie(*start, *end) = WordAround(chars, offset);
        break;
    case TextUnit::Line:
        std::tie(*start, *end) = LineAround(chars, offset);
        break;
    }
    return Slice(all, *start, *end);
}

// Sentences and paragraphs are read as lines: each line of a text is a paragraph of its own.
gchar* GetTextAtOffset(AtkText* text, gint offset, AtkTextBoundary boundary, gint* start, gint* end)
{
    switch (boundary) {
    case ATK_TEXT_BOUNDARY_CHAR:
        return TextAround(text, offset, TextUnit::Character, start, end);
    case ATK_TEXT_BOUNDARY_WORD_START:
    case ATK_TEXT_BOUNDARY_WORD_END:
        return TextAround(text, offset, TextUnit::Word, start, end);
    default:
        return TextAround(text, offset, TextUnit::Line, start, end);
    }
}

gchar* GetStringAtOffset(AtkText* text, gint offset, AtkTextGranularity granularity, gint* start, gint* end)
{
    switch (granularity) {
    case ATK_TEXT_GRANULARITY_CHAR:
        return TextAround(text, offset, TextUnit::Character, start, end);
    case ATK_TEXT_GRANULARITY_WORD:
        return TextAround(text, offset, TextUnit::Word, start, end);
    default:
        return TextAround(text, offset, TextUnit::Line, start, end);
    }
}

// One run over the whole text: a run of (0, 0) makes a reader read nothing.
AtkAttributeSet* GetRunAttributes(AtkText* text, gint, gint* start, gint* end)
{
    *start = 0;
    *end = GetCharacterCount(text);
    // A null set is an empty list: the run has a length but no attributes.
    return nullptr;
}

gint GetSelectionCount(AtkText* text)
{
    const ControlDescription description = DescriptionOf(ATK_OBJECT(text));
    // Equal ends are just a caret, so they count as no selection; there is at most one.
    return description.selectionStart != description.selectionEnd ? 1 : 0;
}

gchar* GetSelection(AtkText* text, gint index, gint* start, gint* end)
{
    // The text and the selection's ends are taken from the same description, so the offsets fit
    // the text that is cut.
    const ControlDescription description = DescriptionOf(ATK_OBJECT(text));
    *start = *end = 0;
    if (index != 0 || description.selectionStart == description.selectionEnd)
        return nullptr;
    *start = description.selectionStart;
    *end = description.selectionEnd;
    return Slice(Utf8(description.text), *start, *end);
}

gboolean SetSelection(AtkText* text, gint index, gint start, gint end)
{
    Node& node = NodeOf(ATK_OBJECT(text));
    if (index != 0 || IsWindowGone(node))
        return FALSE;
    // TRUE means that the request was posted; the edit's selection changes when it handles the
    // message. A control that is not an entry is refused by QueueSelection.
    return QueueSelection(*node.window, start, end) ? TRUE : FALSE;
}

// There is only selection 0, so adding one sets that selection rather than keeping a second beside
// it.
gboolean AddSelection(AtkText* text, gint start, gint end) { return SetSelection(text, 0, start, end); }

// A caret position is an empty selection whose two ends are the same offset.
gboolean SetCaretOffset(AtkText* text, gint offset) { return SetSelection(text, 0, offset, offset); }

// AtkEditableText: changes reach the edit as typing would, queued.

void SetTextContents(AtkEditableText* text, const gchar* contents)
{
    // A null `contents` is taken as an empty text and clears the edit. If the window is gone,
    // nothing happens.
    Node& node = NodeOf(ATK_OBJECT(text));
    if (!IsWindowGone(node))
        SetText(*node.window, contents ? contents : "");
}

void InsertText(AtkEditableText* text, const gchar* inserted, gint length, gint* position)
{
    std::string all = TextOf(ATK_OBJECT(text));
    // A position beyond the text is drawn in to its nearest end, so a too large one appends.
    const gint at = std::clamp<gint>(*position, 0, static_cast<gint>(Length(all)));
    // `length` counts bytes while `position` counts characters; a negative length means that the
    // text runs to its terminating null.
    const std::string piece(inserted, length < 0 ? std::strlen(inserted) : static_cast<std::size_t>(length));
    // The string wants a byte index, so the character offset is converted first. Inserting the two
    // bytes of "é" at 1 in "ab" gives "aéb", and the position moves on by one character, to 2.
    all.insert(static_cast<std::size_t>(g_utf8_offset_to_pointer(all.c_str(), at) - all.c_str()), piece);
    *position = at + static_cast<gint>(Length(piece));
    SetTextContents(text, all.c_str());
}

void DeleteText(AtkEditableText* text, gint start, gint end)
{
    const std::string all = TextOf(ATK_OBJECT(text));
    // The edit gets a whole new text made of what lies on either side of the range: deleting 2 to
    // 4 from "abcdef" joins "ab" and "ef".
    char* before = Slice(all, 0, start);
    char* after = Slice(all, end, -1);
    SetTextContents(text, (std::string(before) + after).c_str());
    g_free(before);
    g_free(after);
}

}  // namespace

// Fills in the slots of ATK's interface table; a slot not assigned here stays as ATK set it up.
void InitText(AtkTextIface* iface)
{
    iface->get_text = GetText;
    iface->get_character_count = GetCharacterCount;
    iface->get_character_at_offset = GetCharacterAt;
    iface->get_caret_offset = GetCaretOffset;
    iface->get_text_at_offset = GetTextAtOffset;
    iface->get_string_at_offset = GetStringAtOffset;
    iface->get_run_attributes = GetRunAttributes;
    iface->get_n_selections = GetSelectionCount;
    iface->get_selection = GetSelection;
    iface->set_selection = SetSelection;
    iface->add_selection = AddSelection;
    iface->set_caret_offset = SetCaretOffset;
}

void InitEditableText(AtkEditableTextIface* iface)
{
    iface->set_text_contents = SetTextContents;
    iface->insert_text = InsertText;
    iface->delete_text = DeleteText;
}

}  // namespace winlite::accessibility::detail
