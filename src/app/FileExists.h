#pragma once

#include <QString>

// True when the folder holds a file of exactly that name (letter case
// counts), as a directory lookup of the path would return it.
bool Is_File_Exist(const QString& path, const QString& fileName);
