// One pass over a topic's Markdown with md4c, the parser behind Qt's own Markdown reader: the
// home of the help format's dialect, used alike to check, print and show a topic.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <md4c.h>

namespace veltrano::help::markdown {

// Raw HTML in a topic is shown as the text it is; the builder looks for it with Recognized
// to refuse it.
enum class Html { AsText, Recognized };

// GitHub's dialect: tables, strikethrough, task lists and bare web addresses as links.
unsigned ParserFlags(Html html);

// Receives the parse in document order; a callback returns false to stop the walk.
class Visitor {
public:
    virtual ~Visitor() = default;
    virtual bool EnterBlock(MD_BLOCKTYPE type, const void* detail) = 0;
    virtual bool LeaveBlock(MD_BLOCKTYPE type, const void* detail) = 0;
    virtual bool EnterSpan(MD_SPANTYPE type, const void* detail) = 0;
    virtual bool LeaveSpan(MD_SPANTYPE type, const void* detail) = 0;
    virtual bool Text(MD_TEXTTYPE type, QByteArrayView text) = 0;
};

// Walks UTF-8 Markdown; false when a callback stopped it (or md4c failed).
bool Walk(const QByteArray& utf8, Visitor& visitor, Html html = Html::AsText);

// The text an entity stands for ("&amp;" is "&", "&#916;" is "Δ"); an unknown name stays as
// written, so that the page and the print show the same.
QString DecodeEntity(QByteArrayView entity);
// Appends a piece of text as plain characters: entities decoded, a NUL as the replacement
// sign, line breaks as blanks (as in a picture's caption).
void AppendPlainPiece(QString& to, MD_TEXTTYPE type, QByteArrayView text);
// The text of an attribute (a link target, a picture name) with its entities decoded.
QString AttributeText(const MD_ATTRIBUTE& attribute);

// A picture met in a walk: its file name and its caption, the plain text of its description.
// A picture inside a description is part of the outer picture's caption.
class PictureSpan {
public:
    // An MD_SPAN_IMG opens; the outermost one names the picture and starts its caption.
    void Enter(const MD_SPAN_IMG_DETAIL& detail);
    // An MD_SPAN_IMG closes; true when the outermost one does, its caption then simplified.
    bool Leave();
    // Text inside a picture goes to its caption: true when it was taken.
    bool Take(MD_TEXTTYPE type, QByteArrayView text);

    // The picture being read, or the last one read.
    const QString& Name() const { return name_; }
    const QString& Caption() const { return caption_; }

private:
    int depth_ = 0;
    QString name_, caption_;
};

}  // namespace veltrano::help::markdown
