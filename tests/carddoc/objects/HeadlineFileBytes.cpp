/*
 * Builds by hand an object file whose root is a headline record, in the current or the former
 * layout at any chosen version. HeadlineFileBytes writes a header, then the record from
 * CurrentRecord or FormerRecord, then a class dictionary. A record ends with
 * PlaceholdersInstance's list whenever its version has placeholders. The enum values are class
 * indices into that dictionary, so the two must keep the same order.
 */
#include "tests/carddoc/objects/HeadlineFileBytes.h"

#include "tests/carddoc/CardRecordTestSupport.h"
#include "tests/support/FileBytes.h"

namespace {

// The classes of the file's dictionary, in its order.
enum THeadlineFileClass : uint16_t {
    // hfHeadline is index 0, the dictionary entry that holds the root class name; hfPrompt (4) and
    // hfField (5) select the two placeholder classes.
    hfHeadline,
    hfCardObject,
    hfBaseTable,
    hfObjectTable,
    hfPrompt,
    hfField
};

// Writes a 1 byte and a table header for the count, then for each item its class index, 0xFFFF and
// 1 (the root record's own prefix), its name and its 1-based position.
QByteArray PlaceholdersInstance(const std::vector<TPlaceholderSpec>& items) {
    TBytes b;
    b.Byte(1).Raw(CardTableBytes(int32_t(items.size()), ""));
    for (const TPlaceholderSpec& item : items) {
        b.Word(item.Prompt ? hfPrompt : hfField)
            .Word(0xFFFF)
            .Byte(1)
            .Short(item.Name)
            .Word(uint16_t(item.Position));
        // Only a prompt stores its typed value; a field ends with its position.
        if (item.Prompt)
            b.Short(item.Text);
    }
    return b.Bytes();
}

QByteArray LongString(const QByteArray& s) {
    return TBytes().Long(int32_t(s.size())).Raw(s).Bytes();
}

QByteArray WordString(const QByteArray& s) {
    return TBytes().Word(uint16_t(s.size())).Raw(s).Bytes();
}

QByteArray CurrentRecord(const THeadlineRecordSpec& s) {
    const uint16_t v = s.Version;
    TBytes b;
    b.Raw(CardObjectRecordBytes(s.Bounds)).Short(s.FontName).Long(s.FontSize).Long(s.FontColor);
    b.Byte(s.Bold).Byte(0).Byte(0).Byte(0);
    // Versions 0 and 1 store the text with Short, versions 2 and 3 with a 32-bit length.
    b.Raw(v < 2 ? TBytes().Short(s.Text).Bytes() : LongString(s.Text));
    b.Byte(s.Alignment).Long(s.GraduateFrom).Long(s.GraduateTo).Byte(s.GraduateStyle);
    if (v == 0)
        b.Short("dropped");
    b.Short(s.TextureFile).Byte(0);
    b.Long(s.HighlightDepth).Long(s.ShadowDepth).Byte(0).Byte(s.ShadowStyle);
    b.Long(clWhite).Long(s.ShadowColor).Byte(s.HighlightDirection).Byte(s.ShadowDirection);
    b.Long(s.BackColor).Long(clWhite).Long(clBlack).Byte(0).Short("").Byte(s.BackStyle);
    b.Long(s.BorderSize).Long(s.BorderColor).Byte(s.DeleteBlankLines);
    if (v >= 3)
        b.Byte(s.TextDirection);
    b.Raw(PlaceholdersInstance(s.Placeholders));
    return b.Bytes();
}

// Version 1 stores the bounds as four words and puts its background and border bytes near the end.
// Versions 2 to 5 start like the current layout and put the palette and border bytes right after
// the bounds.
QByteArray FormerRecord(const THeadlineRecordSpec& s) {
    const uint16_t v = s.Version;
    TBytes b;
    if (v == 1) {
        b.Word(uint16_t(s.Bounds.Left)).Word(uint16_t(s.Bounds.Top));
        b.Word(uint16_t(s.Bounds.Right)).Word(uint16_t(s.Bounds.Bottom));
    } else {
        b.Raw(CardObjectRecordBytes(s.Bounds));
        b.Byte(s.FormerBackIndex)
            .Byte(s.FormerTransparent)
            .Byte(s.FormerBorderIndex)
            .Byte(uint8_t(s.BorderSize));
    }
    // The text length is a word up to version 4 and a long in version 5; versions 1 to 3 also add
    // a second word-length string.
    b.Raw(v <= 4 ? WordString(s.Text) : LongString(s.Text));
    if (v <= 3)
        b.Raw(WordString("second"));
    b.Short(s.FontName).Long(s.FontColor).Word(uint16_t(s.FontSize));
    b.Byte(s.Bold).Byte(0).Byte(0).Byte(0).Byte(s.Alignment);
    b.Byte(s.FormerShadowKind).Byte(s.FormerShadowColor).Byte(s.FormerShadowDepth);
    if (v == 1)
        b.Byte(s.FormerBackground);
    b.Byte(s.TextDirection);
    if (v == 1)
        b.Byte(s.FormerBorderIndex).Byte(uint8_t(s.BorderSize));
    if (v >= 3)
        b.Byte(s.DeleteBlankLines);
    if (v >= 4)
        b.Raw(PlaceholdersInstance(s.Placeholders));
    return b.Bytes();
}

} // namespace

QByteArray HeadlineFileBytes(const THeadlineRecordSpec& spec) {
    TBytes b;
    b.Raw("LCP").Word(2).Long(0).Word(hfHeadline).Word(0xFFFF).Byte(1);
    b.Raw(spec.Former ? FormerRecord(spec) : CurrentRecord(spec));
    // Overwrites the zero long after "LCP" and the word 2 with the size so far, which is the
    // offset where the dictionary starts.
    b.PatchLong(5, int32_t(b.Size()));
    // The record's version travels in the root class's dictionary entry, not in the record itself.
    const std::vector<std::pair<uint16_t, QByteArray>> dictionary{
        {spec.Version, spec.Former ? "TTextObject" : "THeadlineObject"},
        {4, "TCardObject"},
        {2, "TBaseTable"},
        {1, "TObjectTable"},
        {0, "TPersonalizedText"},
        {0, "TDatabaseText"}};
    b.Word(uint16_t(dictionary.size()));
    for (const auto& [version, name] : dictionary)
        b.Word(version).Short(name);
    b.Word(0);
    return b.Bytes();
}
