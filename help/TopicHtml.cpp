// A topic as the HTML the viewer's page shows: one pass over its Markdown. A picture alone in
// its paragraph is a figure with its caption under it.
#include "MarkdownWalk.h"
#include "TopicText.h"

namespace veltrano::help {

namespace {

void AppendEscaped(QByteArray& out, QByteArrayView text) {
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c; break;
        }
    }
}

void AppendEscapedText(QByteArray& out, const QString& text) { AppendEscaped(out, QByteArrayView(text.toUtf8())); }

const char* AlignAttribute(MD_ALIGN align) {
    switch (align) {
    case MD_ALIGN_LEFT: return " align=\"left\"";
    case MD_ALIGN_CENTER: return " align=\"center\"";
    case MD_ALIGN_RIGHT: return " align=\"right\"";
    default: return "";
    }
}

class HtmlWriter final : public markdown::Visitor {
public:
    QByteArray html;

    bool EnterBlock(MD_BLOCKTYPE type, const void* detail) override {
        switch (type) {
        case MD_BLOCK_QUOTE: html += "<blockquote>\n"; break;
        case MD_BLOCK_UL: html += "<ul>\n"; break;
        case MD_BLOCK_OL: {
            const unsigned start = static_cast<const MD_BLOCK_OL_DETAIL*>(detail)->start;
            html += start == 1 ? QByteArray("<ol>\n") : "<ol start=\"" + QByteArray::number(start) + "\">\n";
            break;
        }
        case MD_BLOCK_LI: {
            html += "<li>";
            const auto* item = static_cast<const MD_BLOCK_LI_DETAIL*>(detail);
            if (item->is_task) html += item->task_mark == ' ' ? "\u2610 " : "\u2611 ";
            break;
        }
        case MD_BLOCK_HR: html += "<hr/>\n"; break;
        case MD_BLOCK_H:
            html += "<h" + QByteArray::number(static_cast<const MD_BLOCK_H_DETAIL*>(detail)->level) + '>';
            break;
        case MD_BLOCK_CODE: html += "<pre>"; break;
        case MD_BLOCK_P:
            paragraphStart_ = html.size();
            paragraphPictures_ = 0;
            paragraphHasText_ = false;
            html += "<p>";
            break;
        case MD_BLOCK_TABLE:
            html += "<table border=\"1\" cellspacing=\"0\" cellpadding=\"4\" style=\"border-collapse: collapse\">\n";
            break;
        case MD_BLOCK_THEAD: html += "<thead>\n"; break;
        case MD_BLOCK_TBODY: html += "<tbody>\n"; break;
        case MD_BLOCK_TR: html += "<tr>"; break;
        case MD_BLOCK_TH:
            html += QByteArray("<th") + AlignAttribute(static_cast<const MD_BLOCK_TD_DETAIL*>(detail)->align) + '>';
            break;
        case MD_BLOCK_TD:
            html += QByteArray("<td") + AlignAttribute(static_cast<const MD_BLOCK_TD_DETAIL*>(detail)->align) + '>';
            break;
        default: break;
        }
        return true;
    }

    bool LeaveBlock(MD_BLOCKTYPE type, const void* detail) override {
        switch (type) {
        case MD_BLOCK_QUOTE: html += "</blockquote>\n"; break;
        case MD_BLOCK_UL: html += "</ul>\n"; break;
        case MD_BLOCK_OL: html += "</ol>\n"; break;
        case MD_BLOCK_LI: html += "</li>\n"; break;
        case MD_BLOCK_H:
            html += "</h" + QByteArray::number(static_cast<const MD_BLOCK_H_DETAIL*>(detail)->level) + ">\n";
            break;
        case MD_BLOCK_CODE: html += "</pre>\n"; break;
        case MD_BLOCK_P:
            if (paragraphPictures_ == 1 && !paragraphHasText_) {
                // A figure: the picture centred, its caption under it.
                html.truncate(paragraphStart_);
                html += "<p align=\"center\">";
                AppendPicture();
                html += "<br/><i>";
                AppendEscapedText(html, picture_.Caption());
                html += "</i></p>\n";
            } else {
                html += "</p>\n";
            }
            break;
        case MD_BLOCK_TABLE: html += "</table>\n"; break;
        case MD_BLOCK_THEAD: html += "</thead>\n"; break;
        case MD_BLOCK_TBODY: html += "</tbody>\n"; break;
        case MD_BLOCK_TR: html += "</tr>\n"; break;
        case MD_BLOCK_TH: html += "</th>"; break;
        case MD_BLOCK_TD: html += "</td>"; break;
        default: break;
        }
        return true;
    }

    bool EnterSpan(MD_SPANTYPE type, const void* detail) override {
        switch (type) {
        case MD_SPAN_EM: html += "<i>"; break;
        case MD_SPAN_STRONG: html += "<b>"; break;
        case MD_SPAN_CODE: html += "<code>"; break;
        case MD_SPAN_DEL: html += "<s>"; break;
        case MD_SPAN_U: html += "<u>"; break;
        case MD_SPAN_A:
            html += "<a href=\"";
            AppendEscapedText(html, markdown::AttributeText(static_cast<const MD_SPAN_A_DETAIL*>(detail)->href));
            html += "\">";
            break;
        case MD_SPAN_IMG: picture_.Enter(*static_cast<const MD_SPAN_IMG_DETAIL*>(detail)); break;
        default: break;
        }
        return true;
    }

    bool LeaveSpan(MD_SPANTYPE type, const void*) override {
        switch (type) {
        case MD_SPAN_EM: html += "</i>"; break;
        case MD_SPAN_STRONG: html += "</b>"; break;
        case MD_SPAN_CODE: html += "</code>"; break;
        case MD_SPAN_DEL: html += "</s>"; break;
        case MD_SPAN_U: html += "</u>"; break;
        case MD_SPAN_A: html += "</a>"; break;
        case MD_SPAN_IMG:
            if (picture_.Leave()) {
                ++paragraphPictures_;
                AppendPicture();
            }
            break;
        default: break;
        }
        return true;
    }

    bool Text(MD_TEXTTYPE type, QByteArrayView text) override {
        if (picture_.Take(type, text)) return true;
        switch (type) {
        case MD_TEXT_NULLCHAR: html += "\xEF\xBF\xBD"; break;
        case MD_TEXT_BR: html += "<br/>\n"; break;
        case MD_TEXT_SOFTBR: html += '\n'; break;
        case MD_TEXT_ENTITY: AppendEscapedText(html, markdown::DecodeEntity(text)); break;
        default: AppendEscaped(html, text); break;
        }
        if (!paragraphHasText_ && type != MD_TEXT_BR && type != MD_TEXT_SOFTBR && !text.trimmed().isEmpty())
            paragraphHasText_ = true;
        return true;
    }

private:
    void AppendPicture() {
        html += "<img src=\"";
        AppendEscapedText(html, picture_.Name());
        html += "\" alt=\"";
        AppendEscapedText(html, picture_.Caption());
        html += "\"/>";
    }

    qsizetype paragraphStart_ = 0;
    int paragraphPictures_ = 0;
    bool paragraphHasText_ = false;
    markdown::PictureSpan picture_;
};

}  // namespace

QString MarkdownHtml(const QString& markdown) {
    HtmlWriter writer;
    markdown::Walk(markdown.toUtf8(), writer);
    return QString::fromUtf8(writer.html);
}


}  // namespace veltrano::help
