// Rendering topics with QTextDocument for the viewer, the plain-text print and link checks.
#include "TopicText.h"

#include <algorithm>

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>

namespace veltrano::help {

namespace {

bool IsBullet(QTextListFormat::Style style) {
    return style == QTextListFormat::ListDisc || style == QTextListFormat::ListCircle ||
           style == QTextListFormat::ListSquare;
}

QString TableText(QTextTable* table) {
    QString text;
    for (int row = 0; row < table->rows(); ++row) {
        QStringList cells;
        for (int column = 0; column < table->columns(); ++column) {
            const QTextTableCell cell = table->cellAt(row, column);
            if (cell.column() != column) {  // Qt spans trailing empty cells
                cells << QString();
                continue;
            }
            QTextCursor cursor = cell.firstCursorPosition();
            cursor.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
            cells << cursor.selectedText().replace(QChar::ParagraphSeparator, u' ').trimmed();
        }
        QString line = cells.join(QStringLiteral(" | "));
        while (line.endsWith(u' ')) line.chop(1);
        text += line + u'\n';
    }
    return text;
}

}  // namespace

QString TopicMarkdown(const HelpTopic& topic) {
    return QStringLiteral("# ") + topic.title + QStringLiteral("\n\n") + topic.markdown + u'\n';
}

QString TopicPlainText(const HelpTopic& topic) {
    QTextDocument document;
    document.setMarkdown(TopicMarkdown(topic));

    QString text;
    QTextList* previousList = nullptr;
    QTextTable* previousTable = nullptr;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (auto* table = QTextCursor(block).currentTable()) {
            if (table != previousTable) {
                if (!text.isEmpty()) text += u'\n';
                text += TableText(table);
                previousTable = table;
            }
            previousList = nullptr;
            continue;
        }
        previousTable = nullptr;
        const QString line = block.text();
        QTextList* list = block.textList();
        if (line.trimmed().isEmpty() && !list) continue;

        // A blank line between blocks, except between the items of one list.
        if (!text.isEmpty() && !(list && list == previousList)) text += u'\n';
        previousList = list;

        const int quoteLevel = block.blockFormat().intProperty(QTextFormat::BlockQuoteLevel);
        const QString quote = QString(QStringLiteral("> ")).repeated(quoteLevel);
        if (list) {
            const QTextListFormat format = list->format();
            const QString indent(2 * std::max(0, format.indent() - 1), u' ');
            const QString marker =
                IsBullet(format.style()) ? QStringLiteral("-") : list->itemText(block);
            text += quote + indent + marker + u' ' + line + u'\n';
            continue;
        }
        text += quote + line + u'\n';
        const int heading = block.blockFormat().headingLevel();
        if (heading == 1 || heading == 2)
            text += QString(line.size(), heading == 1 ? u'=' : u'-') + u'\n';
    }
    return text;
}

std::optional<std::int32_t> ContextOfLink(const QUrl& link) {
    if (link.scheme() == QLatin1String("topic")) return ParseContextNumber(link.path());
    if (link.scheme().isEmpty() && link.host().isEmpty() && link.path().isEmpty() && link.hasFragment())
        return ParseContextNumber(link.fragment());
    return std::nullopt;
}

TopicLinks LinksOf(const QString& markdown) {
    QTextDocument document;
    document.setMarkdown(markdown);
    TopicLinks links;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (!format.isAnchor() || format.anchorHref().isEmpty()) continue;
            const QString href = format.anchorHref();
            if (const auto context = ContextOfLink(QUrl(href))) {
                if (std::find(links.contexts.begin(), links.contexts.end(), *context) ==
                    links.contexts.end())
                    links.contexts.push_back(*context);
            } else if (!links.others.contains(href)) {
                links.others << href;
            }
        }
    }
    return links;
}

}  // namespace veltrano::help
