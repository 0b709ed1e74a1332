#pragma once

#include <QString>

// The words taken out of every chat line shown at the table. One pass per
// word in list order, each over the result of the one before; characters
// compare exactly, so "Shit" passes where "shit" is removed.
QString FiltWords(const QString& text);
