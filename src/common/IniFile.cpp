#include "common/IniFile.h"

#include "common/Gbk.h"
#include "platform/DebugLog.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>

#include <utility>
#include <vector>

// The file is handled as GBK bytes. The bytes that give a line its structure
// (LF, CR, "=", ";", "[", blanks) are all below 0x40, so none of them can be
// the trail byte of a double-byte character; "]" (0x5D) and the ASCII letters
// can, and the code that looks at those walks whole characters.

namespace {

using Lines = std::vector<QByteArray>;

bool isLeadByte(char c)
{
    auto b = static_cast<unsigned char>(c);
    return b >= 0x81 && b <= 0xFE;
}

qsizetype charLength(const QByteArray& bytes, qsizetype i)
{
    return isLeadByte(bytes[i]) && i + 1 < bytes.size() ? 2 : 1;
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

QByteArray trimmed(const QByteArray& bytes, bool (*isSpace)(char))
{
    qsizetype begin = 0;
    qsizetype end = bytes.size();
    while (begin < end && isSpace(bytes[begin]))
        ++begin;
    while (end > begin && isSpace(bytes[end - 1]))
        --end;
    return bytes.mid(begin, end - begin);
}

QByteArray trimmedBlanks(const QByteArray& bytes)
{
    return trimmed(bytes, isBlank);
}

char asciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Only single-byte letters fold: a trail byte that happens to be a letter
// belongs to a different character.
bool sameName(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size();) {
        qsizetype len = charLength(a, i);
        if (len == 2) {
            if (a[i] != b[i] || a[i + 1] != b[i + 1])
                return false;
        } else if (asciiLower(a[i]) != asciiLower(b[i])) {
            return false;
        }
        i += len;
    }
    return true;
}

// ASCII is the same in GBK; sparing the converter for it keeps the calls
// cheap, as the converter is set up anew for each character.
QByteArray toGbk(const QString& text)
{
    QByteArray out;
    for (qsizetype i = 0; i < text.size();) {
        const bool ascii = text[i].unicode() < 0x80;
        qsizetype end = i;
        while (end < text.size() && (text[end].unicode() < 0x80) == ascii)
            ++end;
        out += ascii ? text.mid(i, end - i).toLatin1() : gbk::encode(text.mid(i, end - i));
        i = end;
    }
    return out;
}

QString fromGbk(const QByteArray& bytes)
{
    for (char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return gbk::decode(bytes);
    }
    return QString::fromLatin1(bytes);
}

// A text as it goes into the file: on one line, in GBK, and ending at a zero
// character as the C strings of the Windows calls did.
QByteArray oneLineGbk(QString text, QChar alsoBlank = QChar())
{
    if (qsizetype zero = text.indexOf(QChar(0)); zero >= 0)
        text.truncate(zero);
    for (QChar& c : text) {
        if (c == u'\r' || c == u'\n' || (!alsoBlank.isNull() && c == alsoBlank))
            c = u' ';
    }
    return toGbk(text);
}

QByteArray sectionName(const QString& text)
{
    return trimmedBlanks(oneLineGbk(text, u']'));
}

// A key line must read back as a key of the same name, so it may neither
// start like a section header or a comment nor hold "=".
QByteArray keyName(const QString& text)
{
    QByteArray key = trimmedBlanks(oneLineGbk(text, u'='));
    while (!key.isEmpty() && (key[0] == '[' || key[0] == ';'))
        key = trimmedBlanks(key.mid(1));
    return key;
}

enum class LineKind { Other, Section, Key };

struct ParsedLine {
    LineKind kind = LineKind::Other;
    QByteArray name;
    QByteArray value;
};

// "[name]" is a section (text after the "]" is ignored), a line starting with
// ";" a comment, "name=value" a key, and any other non-blank line a key
// without a value.
ParsedLine parseLine(const QByteArray& line)
{
    QByteArray text = trimmedBlanks(line);
    if (text.isEmpty() || text[0] == ';')
        return {};
    if (text[0] == '[') {
        for (qsizetype i = 1; i < text.size(); i += charLength(text, i)) {
            if (text[i] == ']')
                return {LineKind::Section, trimmedBlanks(text.mid(1, i - 1)), {}};
        }
        return {};
    }
    qsizetype equals = text.indexOf('=');
    if (equals < 0)
        return {LineKind::Key, text, {}};
    return {LineKind::Key, trimmedBlanks(text.left(equals)), trimmedBlanks(text.mid(equals + 1))};
}

// A section's lines: its header and everything up to the next header.
struct Range {
    std::size_t header;
    std::size_t end;
};

// Whether a line may be a section header: its first non-blank byte is "[".
bool mayBeSection(const QByteArray& line)
{
    for (const char c : line) {
        if (!isBlank(c))
            return c == '[';
    }
    return false;
}

std::vector<Range> sectionsNamed(const Lines& lines, const QByteArray& name)
{
    std::vector<Range> found;
    bool inside = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Most lines are keys; only a header needs the whole parse.
        if (!mayBeSection(lines[i]))
            continue;
        ParsedLine parsed = parseLine(lines[i]);
        if (parsed.kind != LineKind::Section)
            continue;
        if (inside)
            found.back().end = i;
        inside = sameName(parsed.name, name);
        if (inside)
            found.push_back({i, lines.size()});
    }
    return found;
}

std::vector<std::size_t> keysNamed(const Lines& lines, Range section, const QByteArray& key)
{
    std::vector<std::size_t> found;
    for (std::size_t i = section.header + 1; i < section.end; ++i) {
        ParsedLine parsed = parseLine(lines[i]);
        if (parsed.kind == LineKind::Key && sameName(parsed.name, key))
            found.push_back(i);
    }
    return found;
}

struct IniDocument {
    bool usable = false;
    bool exists = false;
    Lines lines;
};

IniDocument load(const QString& path)
{
    if (path.isEmpty())
        return {};
    QFileInfo info(path);
    if (!info.exists())
        return {true, false, {}};
    // Only a regular file: a FIFO would block the user-interface thread.
    QFile file(path);
    if (!info.isFile() || !file.open(QIODevice::ReadOnly)) {
        debuglog::line(QStringLiteral("ini: cannot read %1").arg(path));
        return {};
    }
    // Reading one byte more than the size shows a file that grew meanwhile.
    QByteArray content;
    if (info.size() <= classIniFile::kMaxFileBytes)
        content = file.read(info.size() + 1);
    if (info.size() > classIniFile::kMaxFileBytes || content.size() > classIniFile::kMaxFileBytes) {
        debuglog::line(QStringLiteral("ini: file too large, left alone: %1").arg(path));
        return {};
    }
    IniDocument doc {true, true, {}};
    for (QByteArray& line : content.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        doc.lines.push_back(std::move(line));
    }
    // What follows the final line break is not a line.
    if (content.isEmpty() || content.endsWith('\n'))
        doc.lines.pop_back();
    return doc;
}

// Writes every line with CR LF, the line end of the Windows calls. QSaveFile
// writes a temporary file beside the old one and renames it over it only once
// everything is written; in a folder that takes no new file it writes nothing.
void save(const QString& path, const Lines& lines)
{
    // The rename would replace a read-only file that the Windows calls could
    // not have written.
    if (QFileInfo info(path); info.exists() && !info.isWritable()) {
        debuglog::line(QStringLiteral("ini: read-only, left alone: %1").arg(path));
        return;
    }
    qsizetype size = 0;
    for (const QByteArray& line : lines)
        size += line.size() + 2;
    QByteArray content;
    content.reserve(size);
    for (const QByteArray& line : lines) {
        content += line;
        content += "\r\n";
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit())
        debuglog::line(QStringLiteral("ini: cannot write %1").arg(path));
}

// The value as the 1024-byte buffer of the Windows call returned it: at most
// 1023 bytes, here without a half character at the cut.
QString readValue(QByteArray value)
{
    qsizetype end = 0;
    while (end < value.size() && end + charLength(value, end) <= classIniFile::kMaxValueBytes)
        end += charLength(value, end);
    value.truncate(end);
    value.replace(QByteArray(1, '\0'), QByteArray());
    return fromGbk(trimmed(value, [](char c) { return c == ' '; }));
}

}

QString classIniFile::GetIniKey(const QString& strSection, const QString& strKey) const
{
    return readValue(GetIniKeyBytes(strSection, strKey));
}

QByteArray classIniFile::GetIniKeyBytes(const QString& strSection, const QString& strKey) const
{
    IniDocument doc = load(m_path);
    std::vector<Range> sections = sectionsNamed(doc.lines, sectionName(strSection));
    if (sections.empty())
        return {};
    std::vector<std::size_t> keys = keysNamed(doc.lines, sections.front(), keyName(strKey));
    if (keys.empty())
        return {};
    return parseLine(doc.lines[keys.front()]).value;
}

namespace {

// One key written into the lines as WriteIniKey writes it.
void putKey(Lines& lines, const QByteArray& section, const QByteArray& key, const QByteArray& value)
{
    std::vector<Range> sections = sectionsNamed(lines, section);
    if (sections.empty()) {
        lines.push_back('[' + section + ']');
        lines.push_back(key + '=' + value);
    } else if (std::vector<std::size_t> keys = keysNamed(lines, sections.front(), key); !keys.empty()) {
        // The name keeps the spelling it has in the file.
        lines[keys.front()] = parseLine(lines[keys.front()]).name + '=' + value;
    } else {
        // After the section's last non-blank line, so that the blank lines
        // before the next section stay where they are.
        std::size_t at = sections.front().end;
        while (at > sections.front().header + 1 && trimmedBlanks(lines[at - 1]).isEmpty())
            --at;
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), key + '=' + value);
    }
}

// A name as sameName compares it: single-byte letters folded.
QByteArray foldedName(const QByteArray& name)
{
    QByteArray out = name;
    for (qsizetype i = 0; i < out.size();) {
        const qsizetype len = charLength(out, i);
        if (len == 1)
            out[i] = asciiLower(out[i]);
        i += len;
    }
    return out;
}

}  // namespace

void classIniFile::WriteIniKey(const QString& strSection, const QString& strKey, const QString& strValue) const
{
    WriteIniKeys(strSection, {{strKey, strValue}});
}

void classIniFile::WriteIniKeys(const QString& strSection, const QList<std::pair<QString, QString>>& keys) const
{
    IniDocument doc = load(m_path);
    if (!doc.usable)
        return;
    const QByteArray section = sectionName(strSection);
    if (sectionsNamed(doc.lines, section).empty() && !keys.isEmpty()) {
        // A new section always changes the file.
        Lines& lines = doc.lines;
        // A new section goes to the end whole; a name given twice keeps its
        // first line and takes the last value.
        lines.push_back('[' + section + ']');
        QHash<QByteArray, std::size_t> at;
        for (const auto& [key, value] : keys) {
            const QByteArray name = keyName(key);
            const QByteArray folded = foldedName(name);
            if (const auto it = at.constFind(folded); it != at.cend()) {
                lines[*it] = parseLine(lines[*it]).name + '=' + oneLineGbk(value);
            } else {
                at.insert(folded, lines.size());
                lines.push_back(name + '=' + oneLineGbk(value));
            }
        }
        save(m_path, lines);
        return;
    }
    Lines lines = doc.lines;
    for (const auto& [key, value] : keys)
        putKey(lines, section, keyName(key), oneLineGbk(value));
    if (!doc.exists || lines != doc.lines)
        save(m_path, lines);
}

QStringList classIniFile::GetIniKeys(const QString& strSection, const QStringList& keys) const
{
    QStringList values;
    values.reserve(keys.size());
    IniDocument doc = load(m_path);
    std::vector<Range> sections = sectionsNamed(doc.lines, sectionName(strSection));
    QHash<QByteArray, QByteArray> first;
    if (!sections.empty()) {
        for (std::size_t i = sections.front().header + 1; i < sections.front().end; ++i) {
            ParsedLine parsed = parseLine(doc.lines[i]);
            if (parsed.kind == LineKind::Key && !first.contains(foldedName(parsed.name)))
                first.insert(foldedName(parsed.name), parsed.value);
        }
    }
    for (const QString& key : keys) {
        const auto it = first.constFind(foldedName(keyName(key)));
        values << (it == first.cend() ? QString() : readValue(*it));
    }
    return values;
}

void classIniFile::DelIniKey(const QString& SectionName, const QString& KeyWord) const
{
    IniDocument doc = load(m_path);
    std::vector<Range> sections = sectionsNamed(doc.lines, sectionName(SectionName));
    if (sections.empty())
        return;
    std::vector<std::size_t> keys = keysNamed(doc.lines, sections.front(), keyName(KeyWord));
    if (keys.empty())
        return;
    for (auto it = keys.rbegin(); it != keys.rend(); ++it)
        doc.lines.erase(doc.lines.begin() + static_cast<std::ptrdiff_t>(*it));
    save(m_path, doc.lines);
}

void classIniFile::DelIniSec(const QString& SectionName) const
{
    IniDocument doc = load(m_path);
    std::vector<Range> sections = sectionsNamed(doc.lines, sectionName(SectionName));
    if (sections.empty())
        return;
    for (auto it = sections.rbegin(); it != sections.rend(); ++it)
        doc.lines.erase(doc.lines.begin() + static_cast<std::ptrdiff_t>(it->header),
                        doc.lines.begin() + static_cast<std::ptrdiff_t>(it->end));
    save(m_path, doc.lines);
}
