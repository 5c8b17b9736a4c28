// A topic as plain text for --print: one pass over its Markdown, so printing takes time in
// proportion to the text. Headings are underlined, list items keep their markers, table
// cells are separated by " | " and a picture prints as its caption.
#include <vector>

#include "HelpLimits.h"
#include "MarkdownWalk.h"
#include "TopicText.h"

namespace veltrano::help {

namespace {

class PlainTextWriter final : public markdown::Visitor {
public:
    QString text;

    bool EnterBlock(MD_BLOCKTYPE type, const void* detail) override {
        FlushLine();
        switch (type) {
        case MD_BLOCK_QUOTE: containers_.emplace_back(Container::Quote); break;
        case MD_BLOCK_UL: {
            const auto* list = static_cast<const MD_BLOCK_UL_DETAIL*>(detail);
            containers_.emplace_back(Container::List, false, list->is_tight != 0);
            break;
        }
        case MD_BLOCK_OL: {
            const auto* list = static_cast<const MD_BLOCK_OL_DETAIL*>(detail);
            Container ordered(Container::List, true, list->is_tight != 0);
            ordered.next = list->start;
            ordered.delimiter = QChar::fromLatin1(list->mark_delimiter);
            containers_.push_back(ordered);
            break;
        }
        case MD_BLOCK_LI: EnterItem(*static_cast<const MD_BLOCK_LI_DETAIL*>(detail)); break;
        case MD_BLOCK_H: heading_ = int(static_cast<const MD_BLOCK_H_DETAIL*>(detail)->level); break;
        case MD_BLOCK_CODE: inCode_ = true; break;
        case MD_BLOCK_TABLE: rows_.clear(); break;
        case MD_BLOCK_TR: rows_.emplace_back(); break;
        case MD_BLOCK_TH:
        case MD_BLOCK_TD: inCell_ = true; break;
        default: break;
        }
        return true;
    }

    bool LeaveBlock(MD_BLOCKTYPE type, const void*) override {
        switch (type) {
        case MD_BLOCK_QUOTE:
        case MD_BLOCK_UL:
        case MD_BLOCK_OL:
            containers_.pop_back();
            blankPending_ = true;
            break;
        case MD_BLOCK_LI:
            FlushLine();
            // An item with nothing in it still shows its marker.
            if (!containers_.empty() && containers_.back().markerPending) EmitLine(QString());
            containers_.pop_back();
            if (!containers_.empty() && !containers_.back().tight) blankPending_ = true;
            break;
        case MD_BLOCK_P: EndLeaf(); break;
        case MD_BLOCK_H: {
            const QString title = line_;
            EndLeaf();
            if (heading_ == 1 || heading_ == 2) {
                EmitLine(QString(title.size(), heading_ == 1 ? u'=' : u'-'));
                blankPending_ = true;
            }
            heading_ = 0;
            break;
        }
        case MD_BLOCK_CODE: {
            inCode_ = false;
            StartLeaf();
            QString code = line_;
            line_.clear();
            if (code.endsWith(u'\n')) code.chop(1);
            for (const QString& codeLine : code.split(u'\n')) EmitLine(codeLine);
            blankPending_ = true;
            break;
        }
        case MD_BLOCK_TH:
        case MD_BLOCK_TD:
            inCell_ = false;
            if (!rows_.empty()) rows_.back() << line_.trimmed();
            line_.clear();
            break;
        case MD_BLOCK_TABLE:
            StartLeaf();
            for (const QStringList& row : rows_) {
                QString cells = row.join(QStringLiteral(" | "));
                while (cells.endsWith(u' ')) cells.chop(1);
                EmitLine(cells);
            }
            rows_.clear();
            blankPending_ = true;
            break;
        default: break;
        }
        return true;
    }

    bool EnterSpan(MD_SPANTYPE type, const void* detail) override {
        if (type == MD_SPAN_IMG) picture_.Enter(*static_cast<const MD_SPAN_IMG_DETAIL*>(detail));
        return true;
    }

    bool LeaveSpan(MD_SPANTYPE type, const void*) override {
        if (type == MD_SPAN_IMG && picture_.Leave()) {
            const QString& caption = picture_.Caption();
            Append(QStringLiteral("[Picture: ") + (caption.isEmpty() ? picture_.Name() : caption) + u']');
        }
        return true;
    }

    bool Text(MD_TEXTTYPE type, QByteArrayView chunk) override {
        if (picture_.Take(type, chunk)) return true;
        if (type == MD_TEXT_BR && !inCell_) {
            FlushLine(true);
        } else {
            QString piece;
            markdown::AppendPlainPiece(piece, type, chunk);
            Append(piece);
        }
        return true;
    }

    void Finish() { FlushLine(); }

private:
    struct Container {
        enum Kind { Quote, List, Item };
        explicit Container(Kind k, bool isOrdered = false, bool isTight = false)
            : kind(k), ordered(isOrdered), tight(isTight) {}
        Kind kind;
        bool ordered;
        bool tight;
        unsigned next = 1;          // a list's next number
        unsigned items = 0;         // a list's items so far
        QChar delimiter = u'.';
        QString marker;             // an item's "- " or "3. "
        bool markerPending = false; // an item's first line is still to come
    };

    void EnterItem(const MD_BLOCK_LI_DETAIL& item) {
        Container entry(Container::Item);
        if (!containers_.empty() && containers_.back().kind == Container::List) {
            Container& list = containers_.back();
            entry.marker = list.ordered ? QString::number(list.next) + list.delimiter + u' '
                                        : QStringLiteral("- ");
            // The items of a tight list follow one another; the first is parted from what
            // comes before the list.
            if (list.tight && list.items > 0) blankPending_ = false;
            ++list.next;
            ++list.items;
        } else {
            entry.marker = QStringLiteral("- ");
        }
        if (item.is_task) entry.marker += (item.task_mark == ' ' ? QStringLiteral("[ ] ") : QStringLiteral("[x] "));
        entry.markerPending = true;
        containers_.push_back(entry);
    }

    void Append(const QString& piece) {
        if (line_.isEmpty() && !inCode_ && !inCell_) StartLeaf();
        line_ += piece;
    }

    // The blank line that parts a new block from the one before it.
    void StartLeaf() {
        if (blankPending_ && !text.isEmpty()) text += u'\n';
        blankPending_ = false;
    }

    void EndLeaf() {
        FlushLine();
        blankPending_ = true;
    }

    // The line so far; hardBreak keeps the lines of one paragraph together.
    void FlushLine(bool hardBreak = false) {
        if (line_.isEmpty() && !hardBreak) return;
        if (inCode_ || inCell_) return;
        EmitLine(line_);
        line_.clear();
    }

    void EmitLine(const QString& content) {
        // The nesting a readable file may have; deeper levels add no more indent, so the
        // text printed stays in proportion to the text read.
        int levels = 0;
        for (Container& container : containers_) {
            if (container.kind == Container::List) continue;
            if (++levels > limits::kMaxDepth) break;
            if (container.kind == Container::Quote) {
                text += QStringLiteral("> ");
            } else if (container.markerPending) {
                text += container.marker;
                container.markerPending = false;
            } else {
                text += QString(container.marker.size(), u' ');
            }
        }
        text += content;
        text += u'\n';
    }

    std::vector<Container> containers_;
    QString line_;
    bool blankPending_ = false;
    bool inCode_ = false;
    bool inCell_ = false;
    int heading_ = 0;
    std::vector<QStringList> rows_;
    markdown::PictureSpan picture_;
};

}  // namespace

QString MarkdownPlainText(const QString& markdown) {
    PlainTextWriter writer;
    markdown::Walk(markdown.toUtf8(), writer);
    writer.Finish();
    return writer.text;
}


}  // namespace veltrano::help
