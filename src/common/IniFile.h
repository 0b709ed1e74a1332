#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <utility>

// One settings or record file in the plain Windows INI format ("[section]"
// lines, "key=value" lines, ";" comment lines), stored in the GBK code page.
// Section and key names match without regard to ASCII case and without the
// blanks around them; the first section and the first key of a name win.
// A written key replaces the old value in place, a new key goes to the end of
// its section and a new section to the end of the file.
//
// Nothing is cached: every call opens, reads or rewrites and closes the file,
// so another program's change is seen at the next read. No call reports an
// error: a read of anything missing gives "", a write that cannot be made
// changes nothing. A rewrite goes to a temporary file in the same folder that
// then replaces the old one, so a failure never leaves a half-written file.
//
// No text can change the file's structure: CR and LF in any text, "=" in a key name, a leading "[" or ";" of a key name and "]" in a section name are written (and looked up) as spaces.
class classIniFile {
public:
    const QString& INIFileName() const { return m_path; }
    void setINIFileName(const QString& New_IniPath) { m_path = New_IniPath; }

    void WriteIniKey(const QString& strSection, const QString& strKey, const QString& strValue) const;
    // At most kMaxValueBytes bytes of the value (in GBK, never half a
    // character), without the spaces around it and without zero characters.
    QString GetIniKey(const QString& strSection, const QString& strKey) const;
    // The value's bytes as they stand in the file, without the blanks around
    // them and uncut: for a value that is not text in the file's code page.
    QByteArray GetIniKeyBytes(const QString& strSection, const QString& strKey) const;
    // Many keys of one section in one rewrite of the file, each as
    // WriteIniKey writes it, in order.
    void WriteIniKeys(const QString& strSection, const QList<std::pair<QString, QString>>& keys) const;
    // Many keys of one section in one read, each as GetIniKey reads it.
    QStringList GetIniKeys(const QString& strSection, const QStringList& keys) const;
    // Deletes the key (every line of that name) from the section reads look in.
    void DelIniKey(const QString& SectionName, const QString& KeyWord) const;
    // Deletes every section of that name with all its lines.
    void DelIniSec(const QString& SectionName) const;

    // The reading buffer of the Windows call the client was written against
    // held 1024 bytes, one of them for the terminating zero.
    static constexpr int kMaxValueBytes = 1023;
    // Far above any file the client writes; a larger file is neither read nor
    // rewritten, so a stray huge file cannot exhaust memory.
    static constexpr qint64 kMaxFileBytes = 16 * 1024 * 1024;

private:
    QString m_path;
};
