// Writing a QTextDocument as the RTF that rich-text figures store and the drawer reads.
#include "platform/Win1252.h"
#include "richtext/RTFDocument.h"

#include <QFont>
#include <QHash>
#include <QTextBlock>
#include <QTextFragment>
#include <cmath>
#include <vector>

namespace {

// The Windows-1252 byte of each character above 0x7F that the code page has.
const QHash<char16_t, unsigned char>& Win1252Bytes() {
    static const QHash<char16_t, unsigned char> bytes = [] {
        QByteArray all(128, '\0');
        for (int i = 0; i < 128; ++i)
            all[i] = static_cast<char>(0x80 + i);
        const QString chars = FromWin1252(all);
        QHash<char16_t, unsigned char> map;
        for (int i = 0; i < chars.size(); ++i)
            map.insert(chars[i].unicode(), static_cast<unsigned char>(0x80 + i));
        return map;
    }();
    return bytes;
}

void AppendEscaped(QString& out, QStringView text) {
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            out += u'\\';
            out += c;
        } else if (u == '\t') {
            out += QLatin1String("\\tab ");
        } else if (u < 0x20 || (u >= 0xFDD0 && u <= 0xFDEF) || u == 0xFFFE || u == 0xFFFF ||
                   u == QChar::ObjectReplacementCharacter) {
            // Control characters and the document's own structure marks are no text.
        } else if (u < 0x80) {
            out += c;
        } else if (const auto it = Win1252Bytes().find(u); it != Win1252Bytes().end()) {
            out += QStringLiteral("\\'%1").arg(it.value(), 2, 16, QLatin1Char('0'));
        } else {
            // RTF numbers UTF-16 code units as signed 16-bit values.
            out += QStringLiteral("\\u%1?").arg(int(static_cast<int16_t>(u)));
        }
    }
}

QString FamilyOf(const QTextCharFormat& format, const QTextDocument& document) {
    const QStringList families = format.fontFamilies().toStringList();
    QString family = families.isEmpty() ? QString() : families.front();
    if (family.isEmpty()) family = document.defaultFont().family();
    // A font table entry ends at ";"; control characters are no part of a name.
    family.removeIf([](QChar c) { return c == u';' || c.unicode() < 0x20; });
    family = family.trimmed();
    return family.isEmpty() ? QStringLiteral("Arial") : family;
}

int HalfPointsOf(const QTextCharFormat& format, const QTextDocument& document) {
    double points = format.fontPointSize();
    if (points <= 0) points = document.defaultFont().pointSizeF();
    if (points <= 0) points = 12;
    return std::max(1, int(std::lrint(points * 2)));
}

QColor ColourOf(const QTextCharFormat& format) {
    const QBrush brush = format.foreground();
    return brush.style() == Qt::NoBrush ? QColor(Qt::black) : brush.color().toRgb();
}

const char* AlignmentWord(Qt::Alignment alignment) {
    const Qt::Alignment horizontal = alignment & Qt::AlignHorizontal_Mask;
    if (horizontal & Qt::AlignHCenter) return "\\qc";
    if (horizontal & Qt::AlignJustify) return "\\qj";
    if (horizontal & (Qt::AlignRight | Qt::AlignTrailing)) return "\\qr";
    return "\\ql";
}

class RTFWriter {
public:
    explicit RTFWriter(const QTextDocument& document) : document_(document) {}

    QString Write() {
        // The tables come first, so the body is written into its own string.
        QString body;
        bool firstBlock = true;
        for (QTextBlock block = document_.begin(); block.isValid(); block = block.next()) {
            const char* alignment = AlignmentWord(block.blockFormat().alignment());
            if (!firstBlock) body += QLatin1String("\\par\r\n");
            firstBlock = false;
            body += QLatin1String("\\pard");
            body += QLatin1String(alignment);
            if (block.length() <= 1) {
                body += Attributes(block.charFormat());
                continue;
            }
            paragraphHasRun_ = false;
            inForce_.clear();
            lastBlock_ = !block.next().isValid();
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment fragment = it.fragment();
                if (!fragment.isValid()) continue;
                auto next = it;
                ++next;
                const bool lastInBlock = next.atEnd();
                const QTextCharFormat format = fragment.charFormat();
                const QString attributes = Attributes(format);
                const QVariant field = format.property(kMergeFieldProperty);
                if (field.isValid() && !field.toString().isEmpty()) {
                    const QString name = field.toString();
                    const QString text = fragment.text();
                    const std::vector<TFieldRunPiece> pieces = SplitFieldRun(text, name);
                    for (const TFieldRunPiece& piece : pieces) {
                        if (piece.IsField) {
                            paragraphHasRun_ = true;
                            body += attributes;
                            inForce_ = attributes;
                            // A field name is one word of plain text: a tab in it would be a
                            // control word there, which reading drops.
                            QString written = name;
                            written.remove(u'\t');
                            body += QLatin1String(" {\\field{\\*\\fldinst ");
                            AppendEscaped(body, written);
                            body += QLatin1String("}{\\fldrslt <");
                            AppendEscaped(body, written);
                            body += QLatin1String(">}}");
                        } else {
                            AppendRun(body, alignment, attributes, text.mid(piece.Start, piece.Length),
                                      lastInBlock && &piece == &pieces.back());
                        }
                    }
                    continue;
                }
                AppendRun(body, alignment, attributes, fragment.text(), lastInBlock);
            }
        }

        QString out = QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl");
        if (fonts_.isEmpty()) FontIndex(QStringLiteral("Arial"));
        for (qsizetype i = 0; i < fonts_.size(); ++i) {
            out += QStringLiteral("{\\f%1\\fnil\\fcharset0 ").arg(i);
            AppendEscaped(out, fonts_[i]);
            out += QLatin1String(";}");
        }
        out += QLatin1String("}\r\n{\\colortbl;");
        for (const QColor& colour : colours_)
            out += QStringLiteral("\\red%1\\green%2\\blue%3;").arg(colour.red()).arg(colour.green()).arg(colour.blue());
        out += QLatin1String("}\r\n");
        out += body;
        out += QLatin1String("}");
        return out;
    }

private:
    // A line break inside a paragraph becomes a paragraph end with the same alignment. A piece whose
    // characters are all left out gets no formatting of its own, unless its paragraph stays empty:
    // read back, a formatted nothing would be gone and the next save would differ. Formatting that
    // is already in force is not written again: pieces that differ only in what the file does not
    // keep read back as one, and the next save would differ as well.
    void AppendRun(QString& body, const char* alignment, const QString& attributes, const QString& text,
                   bool endsBlock) {
        const QStringList lines = text.split(QChar::LineSeparator);
        for (qsizetype i = 0; i < lines.size(); ++i) {
            QString escaped;
            AppendEscaped(escaped, lines[i]);
            // A line break that ends the text opens no paragraph: the reader keeps none after it.
            if (i > 0 && i + 1 == lines.size() && endsBlock && lastBlock_ && escaped.isEmpty()) break;
            if (i > 0) {
                body += QLatin1String("\\par\r\n\\pard");
                body += QLatin1String(alignment);
                paragraphHasRun_ = false;
                inForce_.clear();
            }
            if (escaped.isEmpty()) {
                const bool paragraphEnds = i + 1 < lines.size() || endsBlock;
                if (paragraphEnds && !paragraphHasRun_) {
                    body += attributes;
                    paragraphHasRun_ = true;
                    inForce_.clear(); // no delimiter follows, so the next piece writes its own
                }
                continue;
            }
            if (attributes != inForce_) {
                body += attributes;
                body += u' ';
                inForce_ = attributes;
            }
            body += escaped;
            paragraphHasRun_ = true;
        }
    }

    int FontIndex(const QString& family) {
        qsizetype index = fonts_.indexOf(family);
        if (index < 0) {
            index = fonts_.size();
            fonts_.push_back(family);
        }
        return int(index);
    }

    int ColourIndex(const QColor& colour) {
        const QRgb rgb = colour.rgb() & 0xFFFFFF;
        for (qsizetype i = 0; i < colours_.size(); ++i)
            if ((colours_[i].rgb() & 0xFFFFFF) == rgb) return int(i) + 1;
        colours_.push_back(colour);
        return int(colours_.size());
    }

    QString Attributes(const QTextCharFormat& format) {
        QString out = QStringLiteral("\\plain\\f%1\\fs%2\\cf%3")
                          .arg(FontIndex(FamilyOf(format, document_)))
                          .arg(HalfPointsOf(format, document_))
                          .arg(ColourIndex(ColourOf(format)));
        if (format.fontWeight() > QFont::Medium) out += QLatin1String("\\b");
        if (format.fontItalic()) out += QLatin1String("\\i");
        if (format.fontUnderline()) out += QLatin1String("\\ul");
        if (format.fontStrikeOut()) out += QLatin1String("\\strike");
        return out;
    }

    const QTextDocument& document_;
    bool paragraphHasRun_ = false; // the paragraph being written has formatting of its own
    bool lastBlock_ = false;       // the block being written is the document's last
    QString inForce_;              // the formatting text of the paragraph is written in, if any
    QStringList fonts_;
    QList<QColor> colours_;
};

} // namespace

QString WriteRTF(const QTextDocument& document) {
    return RTFWriter(document).Write();
}
