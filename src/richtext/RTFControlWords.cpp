/*
 * Turns the text of an RTF control word into an RTFWord meaning through one table, which is sorted
 * into a pointer list on first use and binary-searched on every lookup. The other functions take a
 * meaning the reader already looked up and turn it into style bits, an alignment number or a
 * colour component. Because all words go through LookupControlWord, adding a word means adding one
 * row here and handling its meaning in the reader.
 */
#include "richtext/RTFControlWords.h"

#include "richtext/TRTFToken.h"

#include <QLatin1StringView>
#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Several words may share one meaning, as the underline variants do; the order of rows in the
// table does not matter, because RowsByWord sorts them.
struct ControlWordRow {
    const char* word;
    RTFWord meaning;
};

// Every control word the reader acts on, by what it does.
constexpr ControlWordRow kControlWords[] = {
    // Character formatting.
    {"b", RTFWord::Bold},
    {"i", RTFWord::Italic},
    {"ul", RTFWord::Underline},
    {"uld", RTFWord::Underline},
    {"uldash", RTFWord::Underline},
    {"uldashd", RTFWord::Underline},
    {"uldashdd", RTFWord::Underline},
    {"uldb", RTFWord::Underline},
    {"ulhwave", RTFWord::Underline},
    {"ulldash", RTFWord::Underline},
    {"ulth", RTFWord::Underline},
    {"ulthd", RTFWord::Underline},
    {"ulthdash", RTFWord::Underline},
    {"ulthdashd", RTFWord::Underline},
    {"ulthdashdd", RTFWord::Underline},
    {"ulthldash", RTFWord::Underline},
    {"ululdbwave", RTFWord::Underline},
    {"ulw", RTFWord::Underline},
    {"ulwave", RTFWord::Underline},
    {"ulnone", RTFWord::UnderlineNone},
    {"strike", RTFWord::StrikeOut},
    {"striked", RTFWord::StrikeOut},
    {"plain", RTFWord::Plain},
    {"f", RTFWord::Font},
    {"fs", RTFWord::FontSize},
    {"cf", RTFWord::Colour},
    // Paragraph formatting; "pard" also takes the plain font, as labels have always been drawn.
    {"pard", RTFWord::ParagraphDefaults},
    {"ql", RTFWord::AlignLeft},
    {"qc", RTFWord::AlignCentre},
    {"qr", RTFWord::AlignRight},
    {"qj", RTFWord::Justify},
    {"qd", RTFWord::Justify},
    // Breaks and characters. The drawer has one kind of break, so a line break ends its paragraph
    // there, and it draws a tab as a space.
    {"par", RTFWord::Paragraph},
    {"sect", RTFWord::Paragraph},
    {"page", RTFWord::Paragraph},
    {"row", RTFWord::Paragraph},
    {"line", RTFWord::LineBreak},
    {"tab", RTFWord::Tab},
    {"cell", RTFWord::Tab},
    {"~", RTFWord::NonBreakingSpace},
    {"_", RTFWord::NonBreakingHyphen},
    {"emspace", RTFWord::Space},
    {"enspace", RTFWord::Space},
    {"qmspace", RTFWord::Space},
    // The document.
    {"deff", RTFWord::DefaultFont},
    {"ansicpg", RTFWord::CodePage},
    // Destinations.
    {"fonttbl", RTFWord::FontTable},
    {"colortbl", RTFWord::ColourTable},
    {"field", RTFWord::Field},
    {"fldinst", RTFWord::FieldInstruction},
    {"fldrslt", RTFWord::FieldResult},
    {"*", RTFWord::Ignorable},
    // Word processors' destinations that hold no text of the document; their groups are dropped
    // whether or not they are marked as ignorable.
    {"shp", RTFWord::NoText},
    {"shpinst", RTFWord::NoText},
    {"shprslt", RTFWord::NoText},
    {"shptxt", RTFWord::NoText},
    {"object", RTFWord::NoText},
    {"objdata", RTFWord::NoText},
    {"objclass", RTFWord::NoText},
    {"sp", RTFWord::NoText},
    {"sn", RTFWord::NoText},
    {"sv", RTFWord::NoText},
    {"datastore", RTFWord::NoText},
    {"themedata", RTFWord::NoText},
    {"colorschememapping", RTFWord::NoText},
    {"latentstyles", RTFWord::NoText},
    {"listtable", RTFWord::NoText},
    {"listoverridetable", RTFWord::NoText},
    {"rsidtbl", RTFWord::NoText},
    {"generator", RTFWord::NoText},
    {"pgdsctbl", RTFWord::NoText},
    {"xmlnstbl", RTFWord::NoText},
    {"mmathpr", RTFWord::NoText},
    {"fldtype", RTFWord::NoText},
    {"nonshppict", RTFWord::NoText},
    {"bkmkstart", RTFWord::NoText},
    {"bkmkend", RTFWord::NoText},
    {"docvar", RTFWord::NoText},
    {"filetbl", RTFWord::NoText},
    {"revtbl", RTFWord::NoText},
    {"atnid", RTFWord::NoText},
    {"atnauthor", RTFWord::NoText},
    {"annotation", RTFWord::NoText},
    {"atnref", RTFWord::NoText},
    {"atndate", RTFWord::NoText},
    {"pn", RTFWord::NoText},
    {"pntxta", RTFWord::NoText},
    {"pntxtb", RTFWord::NoText},
    {"falt", RTFWord::NoText},
    {"panose", RTFWord::NoText},
    {"fname", RTFWord::NoText},
    {"ftnsepc", RTFWord::NoText},
    {"aftnsep", RTFWord::NoText},
    {"aftnsepc", RTFWord::NoText},
    {"aftncn", RTFWord::NoText},
    {"userprops", RTFWord::NoText},
    {"wgrffmtfilter", RTFWord::NoText},
    {"pgptbl", RTFWord::NoText},
    {"passwordhash", RTFWord::NoText},
    {"protusertbl", RTFWord::NoText},
    // Entries of the font and colour tables.
    {"fcharset", RTFWord::FontCharset},
    {"red", RTFWord::Red},
    {"green", RTFWord::Green},
    {"blue", RTFWord::Blue},
};

// The rows in the order of their words, for a binary search.
const std::vector<const ControlWordRow*>& RowsByWord() {
    // Built once, on the first lookup, as a function-local static. The pointers stay valid because
    // they point into kControlWords, a constant array with static storage.
    static const std::vector<const ControlWordRow*> rows = [] {
        std::vector<const ControlWordRow*> sorted;
        for (const ControlWordRow& row : kControlWords)
            sorted.push_back(&row);
        // strcmp orders these pure-ASCII words the same way QLatin1StringView::compare does in
        // LookupControlWord. The binary search needs both orders to agree; a word with characters
        // above 0x7F could break that.
        std::sort(sorted.begin(), sorted.end(),
                  [](const ControlWordRow* a, const ControlWordRow* b) { return std::strcmp(a->word, b->word) < 0; });
        return sorted;
    }();
    return rows;
}

} // namespace

RTFWord LookupControlWord(QStringView word) {
    const std::vector<const ControlWordRow*>& rows = RowsByWord();
    // lower_bound gives only the first row whose word is not less than the input. For "u" it lands
    // on "ul", which is why the exact comparison below is still needed.
    const auto it = std::lower_bound(rows.begin(), rows.end(), word, [](const ControlWordRow* row, QStringView w) {
        return QLatin1StringView(row->word).compare(w) < 0;
    });
    // The match is exact and case-sensitive, so "B" or "bold" give Unknown. An input past every
    // word in the table, such as "zz", gives the end iterator.
    if (it == rows.end() || QLatin1StringView((*it)->word) != word) return RTFWord::Unknown;
    return (*it)->meaning;
}

bool ApplyStyleWord(uint8_t& style, RTFWord word, bool hasParameter, int parameter) {
    uint8_t bit = 0;
    switch (word) {
    case RTFWord::Bold:
        bit = TRTFToken::Bold;
        break;
    case RTFWord::Italic:
        bit = TRTFToken::Italic;
        break;
    case RTFWord::Underline:
        bit = TRTFToken::Underline;
        break;
    case RTFWord::StrikeOut:
        bit = TRTFToken::StrikeOut;
        break;
    case RTFWord::UnderlineNone:
        style &= uint8_t(~TRTFToken::Underline);
        return true;
    default:
        return false;
    }
    // Only an explicit 0 clears the bit: \b sets bold, \b0 clears it, and \b2 sets it again.
    if (hasParameter && parameter == 0)
        style &= uint8_t(~bit);
    else
        style |= bit;
    return true;
}

int AlignmentOfWord(RTFWord word) {
    switch (word) {
    case RTFWord::AlignLeft:
        return 0;
    case RTFWord::AlignCentre:
        return 1;
    case RTFWord::AlignRight:
        return 2;
    case RTFWord::Justify:
        return 3;
    default:
        return -1;
    }
}

// There is no hasParameter here, so a bare \red gets whatever parameter the caller passes. The
// value is clamped before the switch: \red300 stores 255 and \green-5 stores 0.
bool ApplyColourWord(RTFColourComponents& colour, RTFWord word, int parameter) {
    const int value = std::clamp(parameter, 0, 255);
    switch (word) {
    case RTFWord::Red:
        colour.Red = value;
        return true;
    case RTFWord::Green:
        colour.Green = value;
        return true;
    case RTFWord::Blue:
        colour.Blue = value;
        return true;
    default:
        return false;
    }
}
