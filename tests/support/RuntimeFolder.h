#pragma once

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>

// The hall link's per-user folder in a temporary place for the life of the
// object, so that a listener of the test never meets a running client's.
class RuntimeFolder {
public:
    RuntimeFolder()
    {
        if (const char* v = std::getenv("XDG_RUNTIME_DIR")) {
            m_hadValue = true;
            m_saved = v;
        }
        setenv("XDG_RUNTIME_DIR", QFile::encodeName(m_dir.path()).constData(), 1);
    }
    ~RuntimeFolder()
    {
        if (m_hadValue)
            setenv("XDG_RUNTIME_DIR", m_saved.constData(), 1);
        else
            unsetenv("XDG_RUNTIME_DIR");
    }
    RuntimeFolder(const RuntimeFolder&) = delete;
    RuntimeFolder& operator=(const RuntimeFolder&) = delete;

private:
    QTemporaryDir m_dir;
    QByteArray m_saved;
    bool m_hadValue = false;
};
