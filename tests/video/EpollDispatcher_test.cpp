#include "EpollDispatcher.h"
#include "RelayHub.h"
#include "video/RelayTransport.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Waits for what the loop does in answer; generous, never a measure.
constexpr int kAnswerMs = 10000;

// A thread whose event loop is the relay's, and a way to run work on it.
class LoopThread {
public:
    LoopThread()
    {
        m_thread.setEventDispatcher(new EpollDispatcher);
        m_thread.start();
        m_context.moveToThread(&m_thread);
    }
    ~LoopThread()
    {
        run([this] { m_owned.clear(); });
        m_thread.quit();
        m_thread.wait();
    }
    // Runs `work` on the loop's thread and waits for it.
    void run(const std::function<void()>& work)
    {
        QMetaObject::invokeMethod(&m_context, work, Qt::BlockingQueuedConnection);
    }
    // Keeps an object made on the loop's thread until the loop ends.
    void keep(std::shared_ptr<QObject> o) { m_owned.push_back(std::move(o)); }

private:
    QThread m_thread;
    QObject m_context;
    std::vector<std::shared_ptr<QObject>> m_owned;
};

struct SocketPair {
    SocketPair() { EXPECT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0, fd), 0); }
    ~SocketPair()
    {
        ::close(fd[0]);
        ::close(fd[1]);
    }
    int fd[2] = {-1, -1};
};

}  // namespace

// Timers of every kind fire on the relay's loop: once, again and again, at
// once; stopped ones do not; what is posted, a deferred delete among it, is
// delivered.
TEST(EpollDispatcher, FiresTimersAndDeliversWhatIsPosted)
{
    LoopThread loop;
    std::atomic<int> once {0}, repeated {0}, atOnce {0}, stopped {0};
    std::atomic<bool> deleted {false};
    loop.run([&] {
        auto owner = std::make_shared<QObject>();
        loop.keep(owner);
        QTimer::singleShot(30, owner.get(), [&] { ++once; });
        QTimer::singleShot(0, owner.get(), [&] { ++atOnce; });
        auto* every = new QTimer(owner.get());
        QObject::connect(every, &QTimer::timeout, [&] { ++repeated; });
        every->start(5);
        auto* never = new QTimer(owner.get());
        QObject::connect(never, &QTimer::timeout, [&] { ++stopped; });
        never->start(20);
        never->stop();
        auto* doomed = new QObject;
        QObject::connect(doomed, &QObject::destroyed, [&] { deleted = true; });
        doomed->deleteLater();
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return once == 1 && atOnce == 1 && repeated >= 5 && deleted; }, kAnswerMs));
    QTest::qWait(100);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(atOnce, 1);
    EXPECT_EQ(stopped, 0);
}

// Thousands of sockets ready at once are all served, in turns of a bounded
// number each, so that the relay's timers and what is posted to it have
// their turn between them.
TEST(EpollDispatcher, ServesEveryReadySocketABoundedNumberATurn)
{
    constexpr int kFlood = 1000;
    LoopThread loop;
    std::vector<std::unique_ptr<SocketPair>> flood;
    for (int i = 0; i < kFlood; ++i)
        flood.push_back(std::make_unique<SocketPair>());
    std::atomic<int> served {0};
    std::atomic<int> mostInATurn {0};
    std::atomic<int> turns {0};
    loop.run([&] {
        auto counter = std::make_shared<QObject>();
        loop.keep(counter);
        int atTurnStart = 0;
        QObject::connect(QThread::currentThread()->eventDispatcher(), &QAbstractEventDispatcher::awake, counter.get(),
            [&, atTurnStart]() mutable {
                mostInATurn = std::max(mostInATurn.load(), served.load() - atTurnStart);
                atTurnStart = served.load();
                ++turns;
            });
        for (auto& pair : flood) {
            auto* n = new QSocketNotifier(pair->fd[0], QSocketNotifier::Read);
            loop.keep(std::shared_ptr<QObject>(n));
            QObject::connect(n, &QSocketNotifier::activated, [&, n, fd = pair->fd[0]] {
                char byte = 0;
                EXPECT_EQ(::read(fd, &byte, 1), 1);
                n->setEnabled(false);
                ++served;
            });
        }
        for (auto& pair : flood)
            EXPECT_EQ(::write(pair->fd[1], "x", 1), 1);
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return served == kFlood; }, kAnswerMs)) << served << " of " << kFlood;
    // One more turn closes the count of the last.
    loop.run([] {});
    EXPECT_LE(mostInATurn, EpollDispatcher::kEventsPerTurn);
    EXPECT_GE(turns, kFlood / EpollDispatcher::kEventsPerTurn);
}

// The relay runs on this loop as it does in the relay program: two clients
// log in, are paired and exchange frames.
TEST(EpollDispatcher, CarriesTheRelay)
{
    LoopThread loop;
    quint16 port = 0;
    loop.run([&] {
        auto hub = std::make_shared<RelayHub>();
        ASSERT_TRUE(hub->listen(QHostAddress::LocalHost, 0));
        port = hub->port();
        loop.keep(hub);
    });
    ASSERT_NE(port, 0);
    struct Client {
        explicit Client(quint16 port, const QString& name)
        {
            t.SetRelay("127.0.0.1", port, 3);
            t.FrameArrival = [this](int, const QByteArray& data) { frames.push_back(data); };
            t.LoginServer(name);
        }
        RelayTransport t;
        std::vector<QByteArray> frames;
    };
    Client ann(port, "ann");
    Client bob(port, "bob");
    ann.t.ConnectUser(1, "bob");
    bob.t.ConnectUser(2, "ann");
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return ann.t.ChannelState(1).value_or(0) >= 10 && bob.t.ChannelState(2).value_or(0) >= 10; },
        kAnswerMs));
    const QByteArray frame(20000, 'f');
    ann.t.SendFrame(1, frame);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !bob.frames.empty(); }, kAnswerMs));
    EXPECT_EQ(bob.frames.front(), frame);
}
