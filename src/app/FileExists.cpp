/*
 * Looks for a file name among a folder's entries, hidden and system files included, and compares
 * the name case-sensitively.
 */
#include "app/FileExists.h"

#include <QDir>

bool Is_File_Exist(const QString& path, const QString& fileName)
{
    if (fileName.isEmpty() || fileName.contains(QLatin1Char('/')))
        return false;
    const QStringList names = QDir(path).entryList({fileName}, QDir::Files | QDir::Hidden | QDir::System,
        QDir::NoSort);
    // The exact comparison keeps letter case counting, whatever the name filter matched.
    return names.contains(fileName, Qt::CaseSensitive);
}
