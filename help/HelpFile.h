// The help file Veltrano.hlp: a text file of topics keyed by context numbers, bodies in Markdown.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <QString>

namespace veltrano::help {

struct HelpTopic {
    std::int32_t context = 0;
    QString title;
    QString markdown;  // the body, without the title
};

// The file is UTF-8 text. Its first line is HelpFile::kFirstLine; every topic starts with a
// line "::topic <context> <title>" and its body runs to the next such line or the end.
class HelpFile {
public:
    static constexpr const char* kFirstLine = "Veltrano help 1";
    static constexpr const char* kTopicMark = "::topic ";
    // Larger files are refused rather than read into memory.
    static constexpr qint64 kMaxBytes = 16 * 1024 * 1024;

    // An empty text names the reason the file could not be read; the topics are then empty.
    struct Loaded;
    static Loaded Load(const QString& path);
    static Loaded Parse(const QString& text);

    // The file's text for these topics, in the order given.
    static QString Serialize(const std::vector<HelpTopic>& topics);

    const std::vector<HelpTopic>& Topics() const { return topics_; }
    const HelpTopic* Find(std::int32_t context) const;

private:
    std::vector<HelpTopic> topics_;
};

struct HelpFile::Loaded {
    HelpFile file;
    QString error;  // empty when the file was read
    bool ok() const { return error.isEmpty(); }
};

// A context number written in decimal, within the 32-bit range, blanks around it allowed.
std::optional<std::int32_t> ParseContextNumber(const QString& text);

}  // namespace veltrano::help
