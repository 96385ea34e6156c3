#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// A small event-driven RTF tokenizer: groups, control words with optional numeric parameters,
// control symbols, character escapes, and a fixed list of destinations whose content is dropped.
// The drawer builds its own tokens from the three events. Text reaches OnText as Unicode; bytes and
// \'hh escapes are Windows-1252.
//
// The input is untrusted: every read is bounded by the bytes left, nesting is bounded by
// kMaxDepth, parameters are clamped to +-kMaxParameter, and malformed input raises
// RTFParseException.
class TRTFParser {
public:
    using TextHandler = std::function<void(TRTFParser& sender, const QString& text)>;
    // word is lower case; parameter is 0 when hasParameter is false.
    using ControlWordHandler =
        std::function<void(TRTFParser& sender, const QString& word, bool hasParameter, int parameter)>;
    // Called after every group opening and closing; Depth() is already the new depth.
    using GroupHandler = std::function<void(TRTFParser& sender)>;

    static constexpr int kMaxDepth = 1000;
    static constexpr int kMaxParameter = 2147483647;

    TextHandler OnText;
    ControlWordHandler OnControlWord;
    GroupHandler OnGroup;

    TRTFParser();

    // Fires the events for the whole text. Raises RTFParseException on unbalanced groups, groups
    // nested deeper than kMaxDepth, a bad or truncated escape.
    void Parse(QByteArrayView rtf);

    int Depth() const { return depth_; }
    // The character set (the font-table numbers: 0 ANSI, 2 symbol, 204 Cyrillic ...) in which
    // the following bytes are decoded. Text before the change is decoded in the old one.
    void SetCharset(int charset);
    int Charset() const { return charset_; }
    const QStringList& SkipList() const { return skipList_; }

private:
    // What a group restores when it closes.
    struct GroupState {
        bool skipping;
        int unicodeFallback;
    };

    void OpenGroup();
    void CloseGroup();
    void ReadControl();
    void Dispatch(const QString& word, bool hasParameter, int parameter);
    void EmitByte(unsigned char byte);
    void EmitChar(QChar c);
    void DecodeBytes();
    void Flush();
    int ReadHexDigit();

    QStringList skipList_;
    QByteArrayView input_;
    qsizetype pos_ = 0;
    int depth_ = 0;
    bool skipping_ = false;
    // Characters standing in for each \uN (\ucN), and those still to drop after the last \uN.
    int unicodeFallback_ = 1;
    int fallbackLeft_ = 0;
    std::vector<GroupState> saveStack_;
    QString pending_;
    // Bytes not yet decoded; a multi-byte character set needs them together.
    QByteArray pendingBytes_;
    int charset_ = 0;
};
