// The md4c callbacks, and entity decoding for the plain text and the page alike.
#include "MarkdownWalk.h"

#include <algorithm>
#include <iterator>
#include <string_view>

namespace veltrano::help::markdown {

namespace {

Visitor& Of(void* userdata) { return *static_cast<Visitor*>(userdata); }

int EnterBlock(MD_BLOCKTYPE type, void* detail, void* userdata) {
    return Of(userdata).EnterBlock(type, detail) ? 0 : 1;
}
int LeaveBlock(MD_BLOCKTYPE type, void* detail, void* userdata) {
    return Of(userdata).LeaveBlock(type, detail) ? 0 : 1;
}
int EnterSpan(MD_SPANTYPE type, void* detail, void* userdata) {
    return Of(userdata).EnterSpan(type, detail) ? 0 : 1;
}
int LeaveSpan(MD_SPANTYPE type, void* detail, void* userdata) {
    return Of(userdata).LeaveSpan(type, detail) ? 0 : 1;
}
int Text(MD_TEXTTYPE type, const MD_CHAR* text, MD_SIZE size, void* userdata) {
    return Of(userdata).Text(type, QByteArrayView(text, qsizetype(size))) ? 0 : 1;
}

struct NamedEntity {
    const char* name;
    char16_t code;
};
// The names a help text is likely to use; sorted by name for the binary search.
constexpr NamedEntity kNamedEntities[] = {
    {"Delta", 0x0394}, {"Omega", 0x03A9}, {"Phi", 0x03A6},    {"Sigma", 0x03A3},
    {"Theta", 0x0398}, {"alpha", 0x03B1}, {"amp", u'&'},      {"apos", u'\''},
    {"asymp", 0x2248}, {"beta", 0x03B2},  {"bull", 0x2022},   {"copy", 0x00A9},
    {"darr", 0x2193},  {"deg", 0x00B0},   {"delta", 0x03B4},  {"divide", 0x00F7},
    {"epsilon", 0x03B5}, {"eta", 0x03B7}, {"euro", 0x20AC},   {"frac12", 0x00BD},
    {"frac14", 0x00BC}, {"frac34", 0x00BE}, {"gamma", 0x03B3}, {"ge", 0x2265},
    {"gt", u'>'},      {"harr", 0x2194},  {"hellip", 0x2026}, {"infin", 0x221E},
    {"lambda", 0x03BB}, {"laquo", 0x00AB}, {"larr", 0x2190},  {"ldquo", 0x201C},
    {"le", 0x2264},    {"lsquo", 0x2018}, {"lt", u'<'},       {"mdash", 0x2014},
    {"micro", 0x00B5}, {"middot", 0x00B7}, {"minus", 0x2212}, {"mu", 0x03BC},
    {"nbsp", 0x00A0},  {"ndash", 0x2013}, {"ne", 0x2260},     {"omega", 0x03C9},
    {"para", 0x00B6},  {"phi", 0x03C6},   {"pi", 0x03C0},     {"plusmn", 0x00B1},
    {"pound", 0x00A3}, {"quot", u'"'},    {"raquo", 0x00BB},  {"rarr", 0x2192},
    {"rdquo", 0x201D}, {"reg", 0x00AE},   {"rho", 0x03C1},    {"rsquo", 0x2019},
    {"sect", 0x00A7},  {"sigma", 0x03C3}, {"sup2", 0x00B2},   {"sup3", 0x00B3},
    {"tau", 0x03C4},   {"theta", 0x03B8}, {"times", 0x00D7},  {"trade", 0x2122},
    {"uarr", 0x2191},  {"zeta", 0x03B6},
};

constexpr bool NamesSorted() {
    for (std::size_t i = 1; i < std::size(kNamedEntities); ++i) {
        const std::string_view a = kNamedEntities[i - 1].name, b = kNamedEntities[i].name;
        if (!(a < b)) return false;
    }
    return true;
}
static_assert(NamesSorted(), "the entity names are searched in order");

}  // namespace

unsigned ParserFlags(Html html) {
    unsigned flags = MD_DIALECT_GITHUB;
    if (html == Html::AsText) flags |= MD_FLAG_NOHTML;
    return flags;
}

bool Walk(const QByteArray& utf8, Visitor& visitor, Html html) {
    MD_PARSER parser{};
    parser.abi_version = 0;
    parser.flags = ParserFlags(html);
    parser.enter_block = &EnterBlock;
    parser.leave_block = &LeaveBlock;
    parser.enter_span = &EnterSpan;
    parser.leave_span = &LeaveSpan;
    parser.text = &Text;
    return md_parse(utf8.constData(), MD_SIZE(utf8.size()), &parser, &visitor) == 0;
}

QString DecodeEntity(QByteArrayView entity) {
    const QString asWritten = QString::fromUtf8(entity);
    if (entity.size() < 3 || entity.front() != '&' || entity.back() != ';') return asWritten;
    const QByteArrayView inner = entity.sliced(1, entity.size() - 2);
    if (inner.front() == '#') {
        bool ok = false;
        const QByteArrayView digits = inner.sliced(1);
        uint code = 0;
        if (!digits.isEmpty() && (digits.front() == 'x' || digits.front() == 'X'))
            code = digits.sliced(1).toByteArray().toUInt(&ok, 16);
        else
            code = digits.toByteArray().toUInt(&ok, 10);
        if (!ok) return asWritten;
        // As HTML reads them: nothing, a surrogate or beyond Unicode is the replacement sign.
        if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) code = 0xFFFD;
        const char32_t character = code;
        return QString::fromUcs4(&character, 1);
    }
    const std::string_view name(inner.data(), std::size_t(inner.size()));
    const auto* found = std::lower_bound(
        std::begin(kNamedEntities), std::end(kNamedEntities), name,
        [](const NamedEntity& e, std::string_view n) { return std::string_view(e.name) < n; });
    if (found != std::end(kNamedEntities) && name == found->name) return QString(QChar(found->code));
    return asWritten;
}

void AppendPlainPiece(QString& to, MD_TEXTTYPE type, QByteArrayView text) {
    switch (type) {
    case MD_TEXT_ENTITY: to += DecodeEntity(text); break;
    case MD_TEXT_NULLCHAR: to += QChar(QChar::ReplacementCharacter); break;
    case MD_TEXT_BR:
    case MD_TEXT_SOFTBR: to += u' '; break;
    default: to += QString::fromUtf8(text); break;
    }
}

QString AttributeText(const MD_ATTRIBUTE& attribute) {
    QString text;
    for (unsigned i = 0; attribute.substr_offsets && attribute.substr_offsets[i] < attribute.size; ++i) {
        const MD_OFFSET begin = attribute.substr_offsets[i];
        const MD_OFFSET end = attribute.substr_offsets[i + 1];
        const QByteArrayView part(attribute.text + begin, qsizetype(end - begin));
        switch (attribute.substr_types[i]) {
        case MD_TEXT_ENTITY: text += DecodeEntity(part); break;
        case MD_TEXT_NULLCHAR: text += QChar(QChar::ReplacementCharacter); break;
        default: text += QString::fromUtf8(part); break;
        }
    }
    return text;
}

void PictureSpan::Enter(const MD_SPAN_IMG_DETAIL& detail) {
    if (depth_++ > 0) return;
    name_ = AttributeText(detail.src);
    caption_.clear();
}

bool PictureSpan::Leave() {
    if (depth_ == 0 || --depth_ > 0) return false;
    caption_ = caption_.simplified();
    return true;
}

bool PictureSpan::Take(MD_TEXTTYPE type, QByteArrayView text) {
    if (depth_ == 0) return false;
    AppendPlainPiece(caption_, type, text);
    return true;
}

}  // namespace veltrano::help::markdown
