#include "social/chat/WordFilter.h"

namespace {

// Order matters: "婊子养的" goes before "婊子", which would leave "养的".
const char* const kWords[] = {
    "法轮功", "他妈的", "她妈的", "它妈的", "婊子养的", "婊子", "淫", "色情", "黄色", "shit", "fuck",
};

}  // namespace

QString FiltWords(const QString& text)
{
    QString out = text;
    for (const char* word : kWords)
        out.remove(QString::fromUtf8(word), Qt::CaseSensitive);
    return out;
}
