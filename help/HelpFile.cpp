// Reading and writing the help file format.
#include "HelpFile.h"

#include <limits>
#include <set>

#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace veltrano::help {

std::optional<std::int32_t> ParseContextNumber(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) return std::nullopt;
    for (qsizetype i = 0; i < trimmed.size(); ++i) {
        const QChar c = trimmed.at(i);
        if (!(c.isDigit() && c.unicode() < 128) && !(i == 0 && c == u'-')) return std::nullopt;
    }
    bool ok = false;
    const qlonglong value = trimmed.toLongLong(&ok);
    if (!ok || value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

const HelpTopic* HelpFile::Find(std::int32_t context) const {
    for (const HelpTopic& topic : topics_)
        if (topic.context == context) return &topic;
    return nullptr;
}

HelpFile::Loaded HelpFile::Parse(const QString& text) {
    Loaded result;
    QStringList lines = text.split(u'\n');
    for (QString& line : lines)
        if (line.endsWith(u'\r')) line.chop(1);
    if (lines.isEmpty() || lines.first() != QLatin1String(kFirstLine)) {
        result.error = QStringLiteral("not a Veltrano help file (its first line is not \"%1\")")
                           .arg(QLatin1String(kFirstLine));
        return result;
    }

    std::vector<HelpTopic> topics;
    std::set<std::int32_t> seen;
    QStringList body;
    auto closeTopic = [&] {
        if (topics.empty()) return;
        while (!body.isEmpty() && body.last().trimmed().isEmpty()) body.removeLast();
        while (!body.isEmpty() && body.first().trimmed().isEmpty()) body.removeFirst();
        topics.back().markdown = body.join(u'\n');
        body.clear();
    };

    for (qsizetype n = 1; n < lines.size(); ++n) {
        const QString& line = lines.at(n);
        if (!line.startsWith(QLatin1String(kTopicMark))) {
            if (topics.empty() && !line.trimmed().isEmpty()) {
                result.error = QStringLiteral("line %1: text before the first topic").arg(n + 1);
                return result;
            }
            body.append(line);
            continue;
        }
        closeTopic();
        const QString rest = line.mid(qsizetype(qstrlen(kTopicMark))).trimmed();
        const qsizetype blank = rest.indexOf(u' ');
        const auto context = ParseContextNumber(blank < 0 ? rest : rest.left(blank));
        const QString title = blank < 0 ? QString() : rest.mid(blank + 1).trimmed();
        if (!context) {
            result.error = QStringLiteral("line %1: the topic has no valid context number").arg(n + 1);
            return result;
        }
        if (title.isEmpty()) {
            result.error = QStringLiteral("line %1: topic %2 has no title").arg(n + 1).arg(*context);
            return result;
        }
        if (!seen.insert(*context).second) {
            result.error = QStringLiteral("line %1: context number %2 appears twice").arg(n + 1).arg(*context);
            return result;
        }
        topics.push_back(HelpTopic{*context, title, {}});
    }
    closeTopic();
    if (topics.empty()) {
        result.error = QStringLiteral("the help file holds no topics");
        return result;
    }
    result.file.topics_ = std::move(topics);
    return result;
}

HelpFile::Loaded HelpFile::Load(const QString& path) {
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        Loaded result;
        result.error = QStringLiteral("%1 cannot be opened: %2")
                           .arg(path, QFileInfo::exists(path) ? file.errorString()
                                                               : QStringLiteral("no such file"));
        return result;
    }
    if (file.size() > kMaxBytes) {
        Loaded result;
        result.error = QStringLiteral("%1 is too large to be a help file").arg(path);
        return result;
    }
    Loaded result = Parse(QString::fromUtf8(file.read(kMaxBytes)));
    if (!result.ok()) result.error = path + QStringLiteral(": ") + result.error;
    return result;
}

QString HelpFile::Serialize(const std::vector<HelpTopic>& topics) {
    QString text = QLatin1String(kFirstLine) + u'\n';
    for (const HelpTopic& topic : topics) {
        text += QLatin1String(kTopicMark) + QString::number(topic.context) + u' ' +
                topic.title.simplified() + u'\n';
        text += topic.markdown;
        if (!topic.markdown.endsWith(u'\n')) text += u'\n';
    }
    return text;
}

}  // namespace veltrano::help
