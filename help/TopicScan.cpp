// The scan of a topic: references and limits.
#include "TopicScan.h"

#include <vector>

#include "HelpLimits.h"
#include "TopicParts.h"

namespace veltrano::help {

namespace {

using namespace veltrano::help::limits;

constexpr char kLimitNote[] = " (a limit of the help format)";

class Scanner final : public markdown::Visitor {
public:
    TopicScan scan;

    bool EnterBlock(MD_BLOCKTYPE type, const void* detail) override {
        switch (type) {
        case MD_BLOCK_QUOTE:
        case MD_BLOCK_UL:
        case MD_BLOCK_OL:
            if (++depth_ > kMaxDepth)
                return Stop(QStringLiteral("lists and quotes nest more than %1 deep").arg(kMaxDepth));
            if (type != MD_BLOCK_QUOTE) items_.push_back(0);
            break;
        case MD_BLOCK_LI:
            if (!items_.empty() && ++items_.back() > kMaxListItems)
                return Stop(QStringLiteral("a list has more than %1 items").arg(kMaxListItems));
            if (++allItems_ > kMaxListItemsPerTopic)
                return Stop(QStringLiteral("the lists have more than %1 items").arg(kMaxListItemsPerTopic));
            break;
        case MD_BLOCK_TABLE: {
            const auto* table = static_cast<const MD_BLOCK_TABLE_DETAIL*>(detail);
            const qint64 rows = qint64(table->head_row_count) + table->body_row_count;
            if (rows > kMaxTableRows)
                return Stop(QStringLiteral("a table has more than %1 rows").arg(kMaxTableRows));
            cells_ += rows * table->col_count;
            if (cells_ > kMaxTableCells)
                return Stop(QStringLiteral("the tables have more than %1 cells").arg(kMaxTableCells));
            break;
        }
        default: break;
        }
        return true;
    }

    bool LeaveBlock(MD_BLOCKTYPE type, const void*) override {
        if (type == MD_BLOCK_QUOTE || type == MD_BLOCK_UL || type == MD_BLOCK_OL) --depth_;
        if ((type == MD_BLOCK_UL || type == MD_BLOCK_OL) && !items_.empty()) items_.pop_back();
        return true;
    }

    bool EnterSpan(MD_SPANTYPE type, const void* detail) override {
        if (type == MD_SPAN_A) {
            const QString href = markdown::AttributeText(static_cast<const MD_SPAN_A_DETAIL*>(detail)->href);
            if (!scan.links.contains(href)) scan.links << href;
        } else if (type == MD_SPAN_IMG) {
            if (int(scan.pictures.size()) >= kMaxPicturesPerTopic)
                return Stop(QStringLiteral("more than %1 pictures").arg(kMaxPicturesPerTopic));
            scan.pictures.push_back(
                {markdown::AttributeText(static_cast<const MD_SPAN_IMG_DETAIL*>(detail)->src), {}});
            ++inPicture_;
        }
        return true;
    }

    bool LeaveSpan(MD_SPANTYPE type, const void*) override {
        if (type == MD_SPAN_IMG) --inPicture_;
        return true;
    }

    bool Text(MD_TEXTTYPE type, QByteArrayView text) override {
        if (type == MD_TEXT_HTML && scan.rawHtml.isEmpty()) scan.rawHtml = QString::fromUtf8(text).trimmed();
        if (inPicture_ > 0 && !scan.pictures.empty())
            markdown::AppendPlainPiece(scan.pictures.back().caption, type, text);
        return true;
    }

private:
    bool Stop(const QString& problem) {
        scan.problem = problem + QLatin1String(kLimitNote);
        return false;
    }

    int depth_ = 0;
    int inPicture_ = 0;
    qint64 cells_ = 0;
    int allItems_ = 0;
    std::vector<int> items_;  // items so far of each list open
};

}  // namespace

// Each part is read as the page reads it, one after the other, the limits counted over all.
TopicScan ScanMarkdown(const QString& text, markdown::Html html) {
    Scanner scanner;
    const TopicParts split = SplitAnswers(text);
    if (!split.ok()) {
        scanner.scan.problem = split.problem;
        return std::move(scanner.scan);
    }
    for (const TopicPart& part : split.parts)
        if (!markdown::Walk(part.markdown.toUtf8(), scanner, html)) break;
    return std::move(scanner.scan);
}

QString TopicLimitProblem(const HelpTopic& topic) {
    if (topic.markdown.toUtf8().size() > kMaxTopicBytes)
        return QStringLiteral("its text is larger than %1 KiB").arg(kMaxTopicBytes / 1024) + QLatin1String(kLimitNote);
    return ScanMarkdown(topic.markdown, markdown::Html::AsText).problem;
}

}  // namespace veltrano::help
