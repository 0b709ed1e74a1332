// The start-up baseline: a bare Qt Widgets window with the client's surface
// (1040x796, frameless, one picture-sized fill). Prints the wall-clock time
// of its first paint ("paint <ns since the epoch>") and, with --exit, ends
// there; otherwise it stays open for the memory and idle measurements.
#include <QApplication>
#include <QDateTime>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstring>
#include <ctime>

namespace {

class Bare final : public QWidget {
public:
    explicit Bare(bool exitOnPaint) : m_exit(exitOnPaint) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(0x1b, 0x5e, 0x20));
        if (m_painted)
            return;
        m_painted = true;
        timespec ts {};
        clock_gettime(CLOCK_REALTIME, &ts);
        std::printf("paint %lld\n", static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec);
        std::fflush(stdout);
        if (m_exit)
            QTimer::singleShot(0, qApp, &QApplication::quit);
    }

private:
    bool m_exit;
    bool m_painted = false;
};

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    Bare w(argc > 1 && std::strcmp(argv[1], "--exit") == 0);
    w.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    w.setWindowTitle(QStringLiteral("bare"));
    w.setGeometry(0, 0, 1040, 796);
    w.show();
    return app.exec();
}
