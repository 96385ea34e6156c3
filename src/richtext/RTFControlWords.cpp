#include "richtext/RTFControlWords.h"

#include "richtext/TRTFToken.h"

#include <QLatin1StringView>
#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr uint8_t kDrawer = uint8_t(RTFDialect::Drawer);
constexpr uint8_t kEditor = uint8_t(RTFDialect::Editor);
constexpr uint8_t kBoth = kDrawer | kEditor;

struct ControlWordRow {
    const char* word;
    RTFWord meaning;
    // The readers that act on the word.
    uint8_t dialects;
};

// Every control word the readers act on, by what it does.
constexpr ControlWordRow kControlWords[] = {
    // Character formatting.
    {"b", RTFWord::Bold, kBoth},
    {"i", RTFWord::Italic, kBoth},
    {"ul", RTFWord::Underline, kBoth},
    {"uld", RTFWord::Underline, kEditor},
    {"uldash", RTFWord::Underline, kEditor},
    {"uldashd", RTFWord::Underline, kEditor},
    {"uldashdd", RTFWord::Underline, kEditor},
    {"uldb", RTFWord::Underline, kEditor},
    {"ulhwave", RTFWord::Underline, kEditor},
    {"ulldash", RTFWord::Underline, kEditor},
    {"ulth", RTFWord::Underline, kEditor},
    {"ulthd", RTFWord::Underline, kEditor},
    {"ulthdash", RTFWord::Underline, kEditor},
    {"ulthdashd", RTFWord::Underline, kEditor},
    {"ulthdashdd", RTFWord::Underline, kEditor},
    {"ulthldash", RTFWord::Underline, kEditor},
    {"ululdbwave", RTFWord::Underline, kEditor},
    {"ulw", RTFWord::Underline, kEditor},
    {"ulwave", RTFWord::Underline, kEditor},
    {"ulnone", RTFWord::UnderlineNone, kBoth},
    {"strike", RTFWord::StrikeOut, kBoth},
    {"striked", RTFWord::StrikeOut, kEditor},
    {"plain", RTFWord::Plain, kBoth},
    {"f", RTFWord::Font, kBoth},
    {"fs", RTFWord::FontSize, kBoth},
    {"cf", RTFWord::Colour, kBoth},
    // Paragraph formatting. The drawer, as the program always drew, also takes the plain font at
    // "pard".
    {"pard", RTFWord::ParagraphDefaults, kBoth},
    {"ql", RTFWord::AlignLeft, kBoth},
    {"qc", RTFWord::AlignCentre, kBoth},
    {"qr", RTFWord::AlignRight, kBoth},
    {"qj", RTFWord::Justify, kBoth},
    {"qd", RTFWord::Justify, kEditor},
    // Breaks and characters. The drawer has one kind of break, so a line break ends its paragraph,
    // and it draws a tab as a space.
    {"par", RTFWord::Paragraph, kBoth},
    {"sect", RTFWord::Paragraph, kEditor},
    {"page", RTFWord::Paragraph, kEditor},
    {"row", RTFWord::Paragraph, kEditor},
    {"line", RTFWord::LineBreak, kBoth},
    {"tab", RTFWord::Tab, kBoth},
    {"cell", RTFWord::Tab, kEditor},
    {"~", RTFWord::NonBreakingSpace, kBoth},
    {"_", RTFWord::NonBreakingHyphen, kEditor},
    {"emspace", RTFWord::Space, kEditor},
    {"enspace", RTFWord::Space, kEditor},
    {"qmspace", RTFWord::Space, kEditor},
    // The document.
    {"deff", RTFWord::DefaultFont, kBoth},
    {"ansicpg", RTFWord::CodePage, kEditor},
    // Destinations.
    {"fonttbl", RTFWord::FontTable, kBoth},
    {"colortbl", RTFWord::ColourTable, kBoth},
    {"field", RTFWord::Field, kBoth},
    {"fldinst", RTFWord::FieldInstruction, kBoth},
    {"fldrslt", RTFWord::FieldResult, kEditor},
    {"*", RTFWord::Ignorable, kBoth},
    // Word processors' destinations that hold no text of the document; the editor drops their
    // groups whether or not they are marked as ignorable.
    {"shp", RTFWord::NoText, kEditor},
    {"shpinst", RTFWord::NoText, kEditor},
    {"shprslt", RTFWord::NoText, kEditor},
    {"shptxt", RTFWord::NoText, kEditor},
    {"object", RTFWord::NoText, kEditor},
    {"objdata", RTFWord::NoText, kEditor},
    {"objclass", RTFWord::NoText, kEditor},
    {"sp", RTFWord::NoText, kEditor},
    {"sn", RTFWord::NoText, kEditor},
    {"sv", RTFWord::NoText, kEditor},
    {"datastore", RTFWord::NoText, kEditor},
    {"themedata", RTFWord::NoText, kEditor},
    {"colorschememapping", RTFWord::NoText, kEditor},
    {"latentstyles", RTFWord::NoText, kEditor},
    {"listtable", RTFWord::NoText, kEditor},
    {"listoverridetable", RTFWord::NoText, kEditor},
    {"rsidtbl", RTFWord::NoText, kEditor},
    {"generator", RTFWord::NoText, kEditor},
    {"pgdsctbl", RTFWord::NoText, kEditor},
    {"xmlnstbl", RTFWord::NoText, kEditor},
    {"mmathpr", RTFWord::NoText, kEditor},
    {"fldtype", RTFWord::NoText, kEditor},
    {"nonshppict", RTFWord::NoText, kEditor},
    {"bkmkstart", RTFWord::NoText, kEditor},
    {"bkmkend", RTFWord::NoText, kEditor},
    {"docvar", RTFWord::NoText, kEditor},
    {"filetbl", RTFWord::NoText, kEditor},
    {"revtbl", RTFWord::NoText, kEditor},
    {"atnid", RTFWord::NoText, kEditor},
    {"atnauthor", RTFWord::NoText, kEditor},
    {"annotation", RTFWord::NoText, kEditor},
    {"atnref", RTFWord::NoText, kEditor},
    {"atndate", RTFWord::NoText, kEditor},
    {"pn", RTFWord::NoText, kEditor},
    {"pntxta", RTFWord::NoText, kEditor},
    {"pntxtb", RTFWord::NoText, kEditor},
    {"falt", RTFWord::NoText, kEditor},
    {"panose", RTFWord::NoText, kEditor},
    {"fname", RTFWord::NoText, kEditor},
    {"ftnsepc", RTFWord::NoText, kEditor},
    {"aftnsep", RTFWord::NoText, kEditor},
    {"aftnsepc", RTFWord::NoText, kEditor},
    {"aftncn", RTFWord::NoText, kEditor},
    {"userprops", RTFWord::NoText, kEditor},
    {"wgrffmtfilter", RTFWord::NoText, kEditor},
    {"pgptbl", RTFWord::NoText, kEditor},
    {"passwordhash", RTFWord::NoText, kEditor},
    {"protusertbl", RTFWord::NoText, kEditor},
    // Entries of the font and colour tables.
    {"fcharset", RTFWord::FontCharset, kBoth},
    {"red", RTFWord::Red, kBoth},
    {"green", RTFWord::Green, kBoth},
    {"blue", RTFWord::Blue, kBoth},
};

// The rows in the order of their words, for a binary search.
const std::vector<const ControlWordRow*>& RowsByWord() {
    static const std::vector<const ControlWordRow*> rows = [] {
        std::vector<const ControlWordRow*> sorted;
        for (const ControlWordRow& row : kControlWords)
            sorted.push_back(&row);
        std::sort(sorted.begin(), sorted.end(),
                  [](const ControlWordRow* a, const ControlWordRow* b) { return std::strcmp(a->word, b->word) < 0; });
        return sorted;
    }();
    return rows;
}

} // namespace

RTFWord LookupControlWord(QStringView word, RTFDialect dialect) {
    const std::vector<const ControlWordRow*>& rows = RowsByWord();
    const auto it = std::lower_bound(rows.begin(), rows.end(), word, [](const ControlWordRow* row, QStringView w) {
        return QLatin1StringView(row->word).compare(w) < 0;
    });
    if (it == rows.end() || QLatin1StringView((*it)->word) != word) return RTFWord::Unknown;
    return (*it)->dialects & uint8_t(dialect) ? (*it)->meaning : RTFWord::Unknown;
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
